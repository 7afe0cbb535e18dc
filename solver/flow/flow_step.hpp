// The flow step of the current block: predictor, block system and pressure equation, with the
// momentum kernels and the linear solvers. Called by the run every pass unless only heat is
// solved; it records the residuals of p, u, v and w of the block in the control table.
#pragma once

namespace solver {

struct MainWorkArrays;

void Solv_Dynamics(MainWorkArrays& work);

}  // namespace solver
