// One OpenMP lock per grid line (j, k), j = 0..nj+1, k = 0..nk+1: the table that orders the
// lines of the pipelined triangular sweeps. All locks are free between sweeps.
#pragma once

#include <omp.h>

#include <cassert>
#include <cstddef>
#include <thread>
#include <vector>

namespace solver::linear {

class LineLocks {
 public:
  LineLocks() = default;
  LineLocks(int nj, int nk) { resize(nj, nk); }
  ~LineLocks() { destroy(); }
  LineLocks(const LineLocks&) = delete;
  LineLocks& operator=(const LineLocks&) = delete;

  // Makes the table cover at least nj x nk interior lines; all locks come out free.
  void resize(int nj, int nk) {
    if (nj <= nj_ && nk <= nk_ && !locks_.empty()) return;
    destroy();
    nj_ = nj;
    nk_ = nk;
    locks_.resize(static_cast<std::size_t>(nj + 2) * static_cast<std::size_t>(nk + 2));
    for (auto& lock : locks_) omp_init_lock(&lock);
  }
  bool covers(int nj, int nk) const { return !locks_.empty() && nj <= nj_ && nk <= nk_; }

  void set(int j, int k) { omp_set_lock(&at(j, k)); }
  void unset(int j, int k) { omp_unset_lock(&at(j, k)); }
  // Waits until line (j, k) is released (a free line passes at once). The wait yields the
  // processor between tries, so that a pipeline on a busy machine does not spin against the
  // very thread it waits for.
  void wait(int j, int k) {
    omp_lock_t& lock = at(j, k);
    while (!omp_test_lock(&lock)) std::this_thread::yield();
    omp_unset_lock(&lock);
  }

 private:
  omp_lock_t& at(int j, int k) {
    assert(j >= 0 && j <= nj_ + 1 && k >= 0 && k <= nk_ + 1);
    return locks_[static_cast<std::size_t>(j) + static_cast<std::size_t>(nj_ + 2) * static_cast<std::size_t>(k)];
  }
  void destroy() {
    for (auto& lock : locks_) omp_destroy_lock(&lock);
    locks_.clear();
  }

  int nj_ = 0, nk_ = 0;
  std::vector<omp_lock_t> locks_;
};

enum class Sweep { forward, backward };

// One triangular sweep over the interior lines (j, k), pipelined over the planes; every thread
// of the enclosing parallel region calls it. The planes are dealt to the threads in turn in
// sweep order (forward: k = 1, 2, ..., j rising; backward: k = nk, nk - 1, ..., j falling).
// A thread first locks all its lines, so the ownership is the same in both halves, as lock
// ownership needs; then it runs `line(j, k)` on each of them once line (`wait_j(j)`, k -+ 1) of
// the plane before has been released, and releases its own. Ends at a barrier, so that another
// sweep may follow.
template <class WaitJ, class Line>
void pipelined_sweep(LineLocks& locks, int nj, int nk, Sweep sweep, WaitJ wait_j, Line line) {
  const int threads = omp_get_num_threads();
  const int me = omp_get_thread_num();
  const bool forward = sweep == Sweep::forward;
  const int k_before = forward ? -1 : 1;
  const auto for_own_lines = [&](auto&& body) {
    if (forward) {
      for (int k = 1 + me; k <= nk; k += threads)
        for (int j = 1; j <= nj; ++j) body(j, k);
    } else {
      for (int k = nk - me; k >= 1; k -= threads)
        for (int j = nj; j >= 1; --j) body(j, k);
    }
  };
  for_own_lines([&](int j, int k) { locks.set(j, k); });
#pragma omp barrier
  for_own_lines([&](int j, int k) {
    locks.wait(wait_j(j), k + k_before);
    line(j, k);
    locks.unset(j, k);
  });
#pragma omp barrier
}

}  // namespace solver::linear
