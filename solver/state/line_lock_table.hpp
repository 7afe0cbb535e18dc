// The run's one line-lock table: it orders the lines of the pipelined triangular sweeps of every
// block. Init_Locks sizes it once at start-up for the largest block, so that no solve allocates
// locks inside the iteration loop; Free_Locks releases it at the end of the run.
#pragma once

#include "numkit/line_locks.hpp"

namespace solver {

linear::LineLocks& line_locks();
// The table for blocks of up to nj x nk lines: start-up has sized it, so a solve finds it ready;
// it grows here only when start-up did not size it (a solve called on its own, as in tests).
linear::LineLocks& line_locks_covering(int nj, int nk);
void Init_Locks();
void Free_Locks();

}  // namespace solver
