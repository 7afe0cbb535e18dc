// Denormal results flushed to zero and denormal operands read as zero, on the main thread and
// on every OpenMP thread, for the whole run.
#pragma once

namespace solver {

void Set_FlushToZero();
// True when this process runs threads besides the calling one (an OpenMP pool among them), or
// when that cannot be read.
bool Runs_OtherThreads();
// True when the calling thread flushes denormals (tests).
bool Flushes_Denormals();

}  // namespace solver
