// Shared by the benchmarks: wall times in milliseconds, and the mean of repeated runs.
#pragma once

#include <chrono>

namespace common::testing {

using BenchClock = std::chrono::steady_clock;

inline double Ms(BenchClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The mean time of `repeats` runs of step(i), i counting from 0.
template <class Step>
double MeanMs(int repeats, Step step) {
  const auto t0 = BenchClock::now();
  for (int i = 0; i < repeats; ++i) step(i);
  return Ms(BenchClock::now() - t0) / repeats;
}

}  // namespace common::testing
