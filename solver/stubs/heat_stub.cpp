// PLACEHOLDER: see heat_stub.hpp.
#include "stubs/heat_stub.hpp"

#include "blocks/grid_block.hpp"
#include "elements/control_table.hpp"
#include "stubs/placeholder_notice.hpp"

namespace solver {

// A skipped step changes nothing: its residual is 0.
void Solv_Heat() {
  Placeholder_Notice("Solv_Heat", "heat step not built; temperatures stay as they are");
  for (std::int32_t ib = 1; ib <= grid().NBlocks; ++ib)
    for (std::int32_t row = 1; row <= 2; ++row) Store_MaxRHS(5, row, ib, 0.0, 0, 0, 0);
}

}  // namespace solver
