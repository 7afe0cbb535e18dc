// The monitor-data file that the modeller's run watcher re-reads while the solver runs: one
// pass record per pass (residual maxima or the model time, then temperature, pressure and
// speed at every probe and the domain minima and maxima) (the 32-byte set-up progress
// records are state/progress_record.hpp). Also the extremes lines on standard output and, with "-outprobe", "probes.dat".
#pragma once

#include <array>
#include <cstdint>

namespace solver {

enum ExtremeSlot : int { kPMin = 0, kPMax, kVMin, kVMax, kTMin, kTMax, kNtMin, kNtMax };

struct MonitorExtremes {
  std::array<float, 8> value{};
  std::array<std::array<std::int32_t, 4>, 8> where{};  // i, j, k, block
  std::array<float, 8> saved{};
  double P_totRef = 0.0;
};

MonitorExtremes& monitor_extremes();
void reset_monitor();

// Writes the pass record (every pass, after the end test).
void Write_Monitor();
// Smallest and largest pressure, speed and temperature over the active blocks.
void Monitor_Extremes();

}  // namespace solver
