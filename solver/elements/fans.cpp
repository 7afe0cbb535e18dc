#include "elements/fans.hpp"

#include "blocks/grid_block.hpp"

namespace solver {
namespace {
FanStore fan_store;
}

FanStore& fans() { return fan_store; }

void AllocateFans() { Allocate_Kind(fan_store, "Sbr AllocateFans", Kind_Sizes(grid().MaxN_FAN), RamStop::ErrorStop42); }

}  // namespace solver
