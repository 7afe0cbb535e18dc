// PLACEHOLDER: the wall distance is not built.
#include "turbulence/wall_distance.hpp"

#include "errors/placeholder_notice.hpp"

namespace solver {

void CALCDISTANCE() { Placeholder_Notice("CALCDISTANCE", "wall distances not built"); }

}  // namespace solver
