// Effective transport coefficients of the current block: eddy viscosity and conductivity added
// to the molecular ones, for the turbulence model in force. Called by the run every pass.
#pragma once

namespace solver {

void CALC_EFFTRANS();

}  // namespace solver
