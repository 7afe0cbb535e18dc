// PLACEHOLDER: the flow step is not built.
#include "flow/flow_step.hpp"

#include "core/placeholder_notice.hpp"
#include "state/control_table.hpp"
#include "state/grid_block.hpp"

namespace solver {

// A skipped step changes nothing: the residuals of p, u, v, w of the block are 0.
void Solv_Dynamics(MainWorkArrays&) {
  Placeholder_Notice("Solv_Dynamics", "flow step not built; velocities and pressures stay as they are");
  for (std::int32_t e = 1; e <= 4; ++e)
    for (std::int32_t row = 1; row <= 2; ++row) Store_MaxRHS(e, row, grid().CurBlock, 0.0, 0, 0, 0);
}

}  // namespace solver
