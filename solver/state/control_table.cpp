#include "state/control_table.hpp"

#include <algorithm>
#include <cmath>

#include "core/run_module.hpp"
#include "state/grid_block.hpp"
#include "state/kind_allocator.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {
RunModule<ControlTable> control_table;
}

ControlTable& control() { return control_table; }

void AllocateControl() {
  control_table = ControlTable{};
  ControlTable& t = control_table;
  const long blocks = grid().NBlocks > 0 ? grid().NBlocks : 0;
  try {
    t.MaxRHS.create({kNumEquations, 2L, blocks}, 0.0);
    for (auto* f : {&t.MaxRHS_I, &t.MaxRHS_J, &t.MaxRHS_K}) f->create({kNumEquations, 2L, blocks}, 0);
  } catch (const StoreAllocationFailure&) {
    Stop_StoreAllocation(RamStop::Plain);
  }
  if (!task().Only_Dyn)
    for (long ib = 1; ib <= blocks; ++ib) t.MaxRHS(5, 1, ib) = 1.0;
  t.MinHeatStep = 1e-5;
}

void Store_MaxRHS(std::int32_t e, std::int32_t c, std::int32_t ib, double value, std::int32_t i, std::int32_t j,
                  std::int32_t k) {
  ControlTable& t = control_table;
  t.MaxRHS(e, c, ib) = value;
  t.MaxRHS_I(e, c, ib) = i;
  t.MaxRHS_J(e, c, ib) = j;
  t.MaxRHS_K(e, c, ib) = k;
  if (ib == 1 || value > t.MaxRHS_Model[e]) {
    t.MaxRHS_Model[e] = value;
    t.MaxRHS_Block[e] = ib;
    t.MaxRHS_CellI[e] = i;
    t.MaxRHS_CellJ[e] = j;
    t.MaxRHS_CellK[e] = k;
  }
}

double Flow_ResidualMax() {
  const ControlTable& c = control();
  double R = 0.0;
  if (c.MaxRHS.size() == 0) return R;
  for (std::int32_t ib = 1; ib <= grid().NBlocks; ++ib)
    for (int stage = 1; stage <= 2; ++stage)
      for (int e = 1; e <= 4; ++e) R = std::max(R, std::fabs(c.MaxRHS(e, stage, ib)));
  return R;
}

}  // namespace solver
