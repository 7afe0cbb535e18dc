// The heat step: assembly and solution of the energy equation over the fluid and solid cells of
// every active block with its sources, then the inner heat iterations of solids and porous
// bodies. Called by the run every pass when heat is solved; it records the temperature
// residual of every block in the control table.
#pragma once

namespace solver {

void Solv_Heat();

}  // namespace solver
