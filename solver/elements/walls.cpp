#include "elements/walls.hpp"

#include "elements/table_lookup.hpp"
#include "state/grid_block.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {
WallStore wall_store;
}

WallStore& walls() { return wall_store; }

void AllocateWalls() {
  Allocate_Kind(wall_store, "Sbr AllocateWalls", Kind_Sizes(grid().MaxN_WALL), RamStop::ErrorStop42);
}

double Wall_Prop(double T, std::int32_t n, std::int32_t ib, double modelTime) {
  const double x = wall_store.depType_WALL(n, ib) != 0 ? modelTime : T + task().T_level;
  return Interp_Table(wall_store.alfa_WALL, wall_store.Nalfa_WALL(n, ib), n, ib, x);
}

double Wall_Prop(double T, std::int32_t n, std::int32_t ib) { return Wall_Prop(T, n, ib, run_state().ModelTime); }

}  // namespace solver
