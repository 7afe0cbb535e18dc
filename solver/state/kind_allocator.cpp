#include "state/kind_allocator.hpp"

#include "errors/error_stop.hpp"
#include "state/grid_block.hpp"

namespace solver {

void Stop_StoreAllocation(RamStop stop) {
  if (stop == RamStop::ErrorStop42) Error_Stop(42);
  Stop_NotEnoughRam();
}

KindSizes Kind_Sizes(long maxN) { return {maxN, grid().MaxTableSize, grid().NBlocks}; }

void Set_AllocatorLabel(std::string_view label) { Set_Label(label); }

}  // namespace solver
