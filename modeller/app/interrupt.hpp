// A request to end the program (interrupt, termination, hang-up) while a script waits for a
// solver: the signal only sets a flag; the waits give up, the run ends as after a failure, and
// the solver is killed and reaped and the run folder removed before the program exits.
#pragma once

namespace modeller {

void InstallInterruptHandlers();
bool InterruptRequested();

}  // namespace modeller
