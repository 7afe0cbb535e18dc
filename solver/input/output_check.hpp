// The start-up check of the run's output files: a missing or read-only folder, or a name that
// is taken by something other than a regular file, stops the run before any solving instead of
// at the first write, after the whole run.
#pragma once

namespace solver {

// For the result file (when the task asks for result frames) and the output field file (when
// it asks for field files), and their temporary names: the label with code 1, " Error I/O:" with
// the reason, a line naming the file, and the stop with code 101. The listing is checked where
// it is opened (code 35) and the monitor-data file where it is created (the run goes on).
void Check_OutputFiles();

}  // namespace solver
