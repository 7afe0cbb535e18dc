// The stage after the heat solve, per block: the new temperatures, the face heat fluxes of the
// fluid lines and of the solid bodies with their wall temperatures, the body report lines and
// the energy-balance print with the block's heat residual.
#pragma once

namespace solver::heat {

// th of the current block from the solved th_r8; a steady run with radiation moves a cell by at
// most 1000 K per step.
void Update_T_Limited();
void Solv_HeatBodies();

}  // namespace solver::heat
