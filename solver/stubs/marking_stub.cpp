// PLACEHOLDER: see marking_stub.hpp. Without the marking every cell is fluid.
#include "stubs/marking_stub.hpp"

#include "blocks/run_trackers.hpp"
#include "stubs/placeholder_notice.hpp"

namespace solver {

void Build_Area() { Placeholder_Notice("Build_Area", "cell marking not built; every cell counts as fluid"); }
void Mark_BlockBounds() {}
void Zonal_Interfaces(std::int32_t) {
  Placeholder_Notice("Zonal_Interfaces", "zonal interfaces not built; blocks do not exchange values");
}
void Build_ZonalCells() {}
void Set_FaceCodes() {}
void Check_ClosedRegions() {
  trackers().NRegions = 1;
  Alloc_ClosedRegions();
}
void Zonal_Exchange() {}
void Zonal_ExchangeFaces() {}

}  // namespace solver
