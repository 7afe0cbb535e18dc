// Measuring services of the run: the wall clock, the report of the profiling timers of "-prof"
// ("prof.txt" at the end), the memory reports on standard output and the NaN test.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "state/profile_timers.hpp"

namespace solver {

double Get_WallClock();
// Writes "prof.txt" in the working folder (with "-prof"). A file that cannot be written is
// reported and skipped: the run still ends with its closing line.
void Report_Timers();

// Free physical memory in MB (131072 when it cannot be found).
void Get_AvailMemory(double& megabytes);
// Resident memory of this process in MB (0 when it cannot be found).
double Used_MemoryMB();
// Estimated memory of the run in MB from the pool sizes and the element counts, or from the
// multigrid cell count when the multigrid path is on.
double Required_MemoryMB(bool multigrid_on, std::int64_t multigrid_cells);
void Report_Memory();
// "Used memory:" line, printed in the first pass only.
void Report_UsedMemory();

bool Is_NaN(double x);

}  // namespace solver
