#include "elements/element_lists.hpp"

#include <algorithm>

#include "state/grid_block.hpp"
#include "state/kind_allocator.hpp"

namespace solver {
namespace {

ElementLists lists;

template <typename Entry>
void create_list(StoreArray<Entry, 2>& list, long largest) {
  const long blocks = grid().NBlocks > 0 ? grid().NBlocks : 0;
  try {
    list = StoreArray<Entry, 2>{};
    list.create({0L, 1L}, {(largest > 0 ? largest : 0) + 1, blocks}, Entry{});
  } catch (const StoreAllocationFailure&) {
    Stop_StoreAllocation(RamStop::Plain);
  }
}

}  // namespace

ElementLists& element_lists() { return lists; }

void AllocateVolElems() { create_list(lists.VolElemList, grid().MaxN_VOLEL); }
void AllocateFaceElems() { create_list(lists.FaceElemList, grid().MaxN_FACEEL); }
void AllocateTriElems() { create_list(lists.TriElemList, std::max(grid().MaxN_TRIEL, grid().MaxN_TRICELL)); }

}  // namespace solver
