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

}  // namespace solver::linear
