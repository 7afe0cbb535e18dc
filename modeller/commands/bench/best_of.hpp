// Timing for the commands' benchmarks: milliseconds since a moment, and the best of several runs.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

namespace modeller::bench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// The best of `rounds` runs of `timed`, each after its own `prepare` (not timed).
inline double Best(int rounds, const std::function<void()>& prepare, const std::function<void()>& timed) {
  double best = 1e300;
  for (int r = 0; r < rounds; ++r) {
    prepare();
    const Clock::time_point start = Clock::now();
    timed();
    best = std::min(best, Ms(start));
  }
  return best;
}

}  // namespace modeller::bench
