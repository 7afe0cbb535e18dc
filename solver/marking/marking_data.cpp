#include "marking/marking_data.hpp"

#include <new>

#include "errors/error_stop.hpp"
#include "state/grid_block.hpp"

namespace solver {
namespace {
MarkingData data;
}

MarkingData& marking() { return data; }

void reset_marking() { data = MarkingData{}; }

void Allocate_MarkingData() {
  const long n = grid().NBlocks > 0 ? grid().NBlocks : 0;
  try {
    data.BlkSideOverlap.assign(1, n, SideFlags{});
    data.BlkSideOnParent.assign(1, n, SideFlags{});
    data.groups.assign(1, n);
    data.RegionOfCell.assign(1, n);
    // Probe steps are taken anew from this model's cell widths at the first search.
    data.dxMin = data.dyMin = data.dzMin = 0.0;
  } catch (const std::bad_alloc&) {
    Error_Stop(42);
  }
}

}  // namespace solver
