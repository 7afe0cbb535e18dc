#include "run/properties_step.hpp"

#include <cstdint>

#include "numkit/team_regions.hpp"
#include "numkit/team_size.hpp"
#include "properties/conductivity.hpp"
#include "properties/element_coefficients.hpp"
#include "properties/fluid_properties.hpp"
#include "run/block_loop.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "turbulence/effective_transport.hpp"

namespace solver {

void Update_Properties() {
  // The step's kernels take the team the load leaves, as the solves do: on all of the threads
  // beside busy programs each of their regions waited for the thread that was off its processor
  // (the 25,000-cell enclosure's properties 0.2 s on one thread, 1.1 to 1.5 s on two and four).
  std::int64_t cells = 0;
  for (std::int32_t ib = 1; ib <= grid().NBlocks; ++ib)
    cells += static_cast<std::int64_t>(grid().Ni[ib]) * grid().Nj[ib] * grid().Nk[ib];
  const linear::SolveTeam team(cells >= linear::min_parallel_cells());
  For_Blocks(true, [] {
    Calc_FluidProps();
    Calc_ResistCoef();
    if (!task().Only_Dyn) Calc_Conductivity();
    CALC_EFFTRANS();
  });
}

}  // namespace solver
