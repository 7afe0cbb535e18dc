// Measuring services of the run: the wall clock, the profiling timers of "-prof" (reported in
// "prof.txt" at the end), the memory reports on standard output and the NaN test.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace solver {

// Timer ids toggled by the run and its steps.
enum TimerId : int {
  kTimerMain = 1,
  kTimerCg13 = 2,
  kTimerDynamics = 3,
  kTimerBicgstab = 4,
  kTimerHeat = 5,
  kTimerDynExpl = 6,
  kTimerDynImpl = 7,
  kTimerDynProj = 8,
  kTimerCoefTrans = 9,
  kTimerRad = 10,
  kTimerPrepStep = 11,
  kTimerPostStep = 12,
  kTimerTurb = 13,
};

struct TimerTable {
  static constexpr int kCount = 100;
  bool created = false;
  std::array<bool, kCount + 1> running{};
  std::array<double, kCount + 1> start{};
  std::array<double, kCount + 1> total{};
};

TimerTable& timers();
void reset_timers();

double Get_WallClock();
void Init_Timers();
// Starts a stopped timer, stops a running one (adding its interval); nothing without "-prof".
void Toggle_Timer(int id);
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
