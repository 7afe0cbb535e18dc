#include "elements/openings.hpp"

#include "state/grid_block.hpp"

namespace solver {
namespace {
OpenStore open_store;
}

OpenStore& opens() { return open_store; }

void AllocateOpens() {
  Allocate_Kind(open_store, "Sbr AllocateOpens", Kind_Sizes(grid().MaxN_OPEN), RamStop::ErrorStop42);
}

}  // namespace solver
