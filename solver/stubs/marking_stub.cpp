// PLACEHOLDER: see marking_stub.hpp. Without the marking every cell is fluid.
#include "stubs/marking_stub.hpp"

#include "stubs/placeholder_notice.hpp"

namespace solver {

void Build_ZonalCells() {
  Placeholder_Notice("Build_ZonalCells", "zonal cell links not built; blocks do not exchange values");
}
void Zonal_Exchange() {}
void Zonal_ExchangeFaces() {}

}  // namespace solver
