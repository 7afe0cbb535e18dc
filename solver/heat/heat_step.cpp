// PLACEHOLDER: the heat equation is not built.
#include "heat/heat_step.hpp"

#include "core/placeholder_notice.hpp"
#include "state/control_table.hpp"
#include "state/grid_block.hpp"


namespace solver {

// A skipped step changes nothing: its residual is 0.
void Solv_Heat() {
  Placeholder_Notice("Solv_Heat", "heat step not built; temperatures stay as they are");
  for (std::int32_t ib = 1; ib <= grid().NBlocks; ++ib)
    for (std::int32_t row = 1; row <= 2; ++row) Store_MaxRHS(5, row, ib, 0.0, 0, 0, 0);
}

}  // namespace solver
