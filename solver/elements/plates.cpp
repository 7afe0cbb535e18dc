#include "elements/plates.hpp"

#include "state/grid_block.hpp"

namespace solver {
namespace {
PlateStore plate_store;
}

PlateStore& plates() { return plate_store; }

void AllocatePlates() {
  Allocate_Kind(plate_store, "Sbr AllocatePlates", Kind_Sizes(grid().MaxN_PLATE), RamStop::ErrorStop42);
}

}  // namespace solver
