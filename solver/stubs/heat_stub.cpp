// PLACEHOLDER: see heat_stub.hpp.
#include "stubs/heat_stub.hpp"

#include "stubs/placeholder_notice.hpp"

namespace solver {

void Solv_Heat() { Placeholder_Notice("Solv_Heat", "heat step not built; temperatures stay as they are"); }

}  // namespace solver
