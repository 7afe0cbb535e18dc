#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "numkit/line_locks.hpp"

namespace lin = solver::linear;

namespace {

using Clock = std::chrono::steady_clock;

// Lines of very different cost: the first line of every third plane sleeps (its reader has to
// fall asleep too, past its spin), the lines of other planes busy-wait a little, the rest run
// at once. A reader that did not wait, or stopped waiting too early, would overtake.
void take_time(int j, int k) {
  if (k % 3 == 1 && j <= 1) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  } else if (k % 3 == 2) {
    const auto until = Clock::now() + std::chrono::microseconds(5);
    while (Clock::now() < until) {
    }
  }
}

struct Case {
  int nj, nk, threads;
  lin::Sweep sweep;
  int reach;  // the line waited for in the plane before: j + reach, kept inside 1..nj
};

// Runs one sweep (pipelined_sweep, or blocked_sweep when `blocked`, for which reach must be 0)
// and checks, as each line starts, that the line it waits for in the plane before and the line
// before it in its own plane are done; then that every line ran once.
void check_sweep(lin::LineLocks& progress, const Case& c, bool blocked = false) {
  const int nj = c.nj, nk = c.nk;
  const bool forward = c.sweep == lin::Sweep::forward;
  const auto at = [&](int j, int k) { return static_cast<std::size_t>(j + (nj + 2) * k); };
  std::vector<std::atomic<int>> runs(static_cast<std::size_t>((nj + 2) * (nk + 2)));
  std::atomic<int> early{0};
  const auto wait_j = [&](int j) { return std::clamp(j + c.reach, 1, nj); };
  const auto done = [&](int j, int k) { return runs[at(j, k)].load(std::memory_order_acquire) > 0; };
  const auto line = [&](int j, int k) {
    const int before = forward ? k - 1 : k + 1;
    if (before >= 1 && before <= nk && !done(wait_j(j), before)) ++early;
    const int previous = forward ? j - 1 : j + 1;
    if (previous >= 1 && previous <= nj && !done(previous, k)) ++early;
    take_time(j, k);
    runs[at(j, k)].fetch_add(1, std::memory_order_release);
  };
#pragma omp parallel num_threads(c.threads)
  {
    if (blocked) lin::blocked_sweep(progress, nj, nk, c.sweep, line);
    else lin::pipelined_sweep(progress, nj, nk, c.sweep, wait_j, line);
  }
  EXPECT_EQ(early.load(), 0) << nj << "x" << nk << " threads " << c.threads << " reach " << c.reach;
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j) ASSERT_EQ(runs[at(j, k)].load(), 1) << "line " << j << ", " << k;
}

}  // namespace

// The sweeps of the kernels in one table: forward and backward, waiting for the same line, the
// next and the previous, one-line and one-plane blocks, more threads than planes. The table
// serves blocks smaller than its size and is back at 0 after each sweep, ready for the next.
TEST(PipelinedSweep, EveryLineRunsOnceAfterTheLinesItNeeds) {
  using lin::Sweep;
  const Case cases[] = {{7, 20, 2, Sweep::forward, 1},  {7, 20, 2, Sweep::backward, -1}, {9, 17, 3, Sweep::forward, 0},
                        {9, 17, 3, Sweep::backward, 0}, {5, 24, 8, Sweep::forward, 1},   {5, 24, 8, Sweep::backward, -1},
                        {1, 12, 4, Sweep::forward, 1},  {6, 1, 8, Sweep::backward, 0},   {4, 3, 8, Sweep::forward, 0}};
  lin::LineLocks progress(9, 24);
  for (int pass = 0; pass < 2; ++pass)
    for (const Case& c : cases) {
      check_sweep(progress, c);
      for (int k = 1; k <= 24; ++k) ASSERT_EQ(progress.done(k), 0) << "plane " << k << " left over";
    }
}

// The same checks for the sweep in runs of lines kept by each thread (lines that need the same
// line of the plane before): forward and backward, runs of one line, more threads than lines
// or than planes, a team of one beside idle threads (one line), one plane, and the table
// back at 0 after each sweep.
TEST(BlockedSweep, EveryLineRunsOnceAfterTheLinesItNeeds) {
  using lin::Sweep;
  const Case cases[] = {{9, 17, 3, Sweep::forward, 0},  {9, 17, 3, Sweep::backward, 0}, {18, 24, 4, Sweep::forward, 0},
                        {18, 24, 4, Sweep::backward, 0}, {4, 24, 4, Sweep::forward, 0},  {3, 20, 8, Sweep::backward, 0},
                        {1, 12, 4, Sweep::forward, 0},   {6, 1, 8, Sweep::backward, 0},  {7, 2, 8, Sweep::forward, 0}};
  lin::LineLocks progress(18, 24);
  for (int pass = 0; pass < 2; ++pass)
    for (const Case& c : cases) {
      check_sweep(progress, c, true);
      for (int k = 1; k <= 24; ++k) ASSERT_EQ(progress.done(k), 0) << "plane " << k << " left over";
    }
}

TEST(LineLocks, GrowsToCoverTheLargestBlockAndNeverShrinks) {
  lin::LineLocks table;
  EXPECT_FALSE(table.covers(1, 1));
  table.resize(8, 5);
  EXPECT_TRUE(table.covers(8, 5));
  EXPECT_TRUE(table.covers(3, 2));
  EXPECT_FALSE(table.covers(8, 6));
  table.resize(4, 9);  // a block with more planes but fewer lines
  EXPECT_TRUE(table.covers(8, 9));
}
