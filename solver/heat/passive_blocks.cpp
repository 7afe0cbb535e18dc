#include "heat/passive_blocks.hpp"

#include "errors/error_stop.hpp"
#include "heat/heat_step.hpp"
#include "heat/passive_grid.hpp"
#include "heat/passive_transfer.hpp"
#include "properties/thermal_elements.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver {

void Solv_PassiveBlocks() {
  Set_Label("Sbr Solv_PassiveBlocks");
  GridBlock& g = grid();
  TaskParams& t = task();
  if (g.NBlocks == g.MainBlock) return;  // the last block is active: no passive block to solve

  Pair_PassiveTwins();
  for (std::int32_t b = 2; b <= g.NBlocks; ++b) {
    if (!Has_PassiveRecord(b)) continue;
    Make_Current(b);
    Interp_FromBlock1(b);
    Transfer_SolidWalls(1, IntField(IntArray::idCell, b), Field(DoubleArray::th, b));
    if (!t.Only_Dyn) Update_ThermElems();
  }

  t.SolvePass = 2;
  t.HeatOnlyNow = false;
  Solv_Heat();

  for (std::int32_t b = 2; b <= g.NBlocks; ++b) {
    if (!Has_PassiveRecord(b)) continue;
    Make_Current(b);
    Interp_NearSolidTh(1, Field(DoubleArray::th, b));
    Interp_BoundTw(1);
  }
}

}  // namespace solver
