// PLACEHOLDER: the wall distance is not built.
#include "turbulence/wall_distance.hpp"

#include "core/placeholder_notice.hpp"

namespace solver {

void CALCDISTANCE() { Placeholder_Notice("CALCDISTANCE", "wall distances not built"); }

}  // namespace solver
