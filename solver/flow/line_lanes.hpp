// The coefficient lines of the line sweeps that solve several grid lines at once: per thread, for
// each of kTdmaLanes lanes the four arrays of one line's tridiagonal rows.
#pragma once

#include "linear/tridiagonal.hpp"

namespace solver::flow {

// Sizes the lanes for `threads` threads and lines of up to `cells` cells (positions -1 to
// cells + 1). Grows only, so a run's later passes allocate nothing; called outside the sweeps'
// parallel regions.
void Size_LineLanes(int threads, int cells);

// The calling thread's lane (0..kTdmaLanes - 1): its four arrays, element m at [m].
TdmaSystem Line_Lane(int lane);

// Whether the sweeps solve lines of equal length together (the default) or each on its own, as
// the tests that compare the two set it.
void Set_LinesTogether(bool together);
bool LinesTogether();

}  // namespace solver::flow
