#include "elements/fans.hpp"

#include "state/grid_block.hpp"

namespace solver {
namespace {
FanStore fan_store;
}

FanStore& fans() { return fan_store; }

void AllocateFans() { Allocate_Kind(fan_store, "Sbr AllocateFans", Kind_Sizes(grid().MaxN_FAN), RamStop::ErrorStop42); }

std::int32_t Failed_EnclosureFanCount() {
  const GridBlock& g = grid();
  std::int32_t count = 0;
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib)
    for (std::int32_t n = 1; n <= g.N_FAN[ib]; ++n)
      if (fans().isEncl_FAN(n, ib) && fans().failed_FAN(n, ib)) ++count;
  return count;
}

}  // namespace solver
