// Progress report after every pass: residual statistics lines in the listing, one residual
// line per active block on standard output, and with "-hist" one line per pass in the
// history file.
#pragma once

namespace solver {

void Print_StepStat();
// Closes the history file and forgets the listing header (tests run many starts).
void reset_step_statistics();

}  // namespace solver
