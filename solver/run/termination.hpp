// When the run ends and what its closing line says: the end test after every pass (user stop,
// divergence, convergence and the steady solution states, the iteration limit, the transient
// criteria and time limit) and the test before the first pass.
#pragma once

#include <cstdint>

namespace solver {

enum StopResult : std::int32_t { kGoOn = 0, kStoppedByUser = 1, kLimitReached = 2, kConverged = 3 };

// After a pass; sets run_state().ClosingText when it ends the run.
std::int32_t Check_StopCrit();
// Before the first pass; prints its own closing lines.
std::int32_t Check_StopTime();

// Largest absolute first-row residual of p, u, v, w, T over all blocks; NaN when any is NaN.
double Max_Delta();

}  // namespace solver
