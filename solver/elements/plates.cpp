#include "elements/plates.hpp"

#include "core/run_module.hpp"
#include "state/grid_block.hpp"

namespace solver {
namespace {
RunModule<PlateStore> plate_store;
}

PlateStore& plates() { return plate_store; }

void AllocatePlates() {
  Allocate_Kind(plate_store.get(), "Sbr AllocatePlates", Kind_Sizes(grid().MaxN_PLATE), RamStop::ErrorStop42);
}

}  // namespace solver
