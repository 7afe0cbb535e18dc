#include "elements/openings.hpp"

#include "core/run_module.hpp"
#include "state/grid_block.hpp"

namespace solver {
namespace {
RunModule<OpenStore> open_store;
}

OpenStore& opens() { return open_store; }

void AllocateOpens() {
  Allocate_Kind(open_store.get(), "Sbr AllocateOpens", Kind_Sizes(grid().MaxN_OPEN), RamStop::ErrorStop42);
}

}  // namespace solver
