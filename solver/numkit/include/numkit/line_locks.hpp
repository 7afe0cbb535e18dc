// The table that orders the lines of the pipelined triangular sweeps: per plane, the number of
// its lines finished so far in the running sweep. A thread that needs a line of the plane
// before its own waits on that plane's counter: a short spin, then a sleep in the kernel
// (C++20 atomic wait) until the owner of the plane reports the line done. A sleeping waiter
// costs nothing, so on a machine busy with other work the waiters leave the processors to the
// threads they wait for instead of competing with them (the solves also shrink their team to
// the free processors: see team_size.hpp). Every counter is back at 0 when a sweep ends, so the
// table needs no preparation between sweeps. The class keeps the name of the lock table it
// replaced.
#pragma once

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace solver::linear {

class LineLocks {
 public:
  LineLocks() = default;
  LineLocks(int nj, int nk) { resize(nj, nk); }

  // Makes the table cover blocks of up to nj x nk interior lines (it only grows). Not while a
  // sweep runs.
  void resize(int nj, int nk) {
    if (covers(nj, nk)) return;
    nj_ = std::max(nj, nj_);
    nk_ = std::max(nk, nk_);
    planes_ = std::make_unique<Plane[]>(static_cast<std::size_t>(nk_) + 1);
  }
  bool covers(int nj, int nk) const { return planes_ && nj <= nj_ && nk <= nk_; }

  // Plane k has its first `lines` lines (in sweep order) done.
  void publish(int k, int lines) {
    Plane& p = at(k);
    const auto done = static_cast<std::uint32_t>(lines);
    // Sequentially consistent store and load: either the waiter sees the new count or this
    // thread sees the waiter's wish; a release store could pass the load and lose the wake-up.
    p.done.store(done, std::memory_order_seq_cst);
    const std::uint32_t wanted = p.wanted.load(std::memory_order_seq_cst);
    if (wanted != 0 && done >= wanted) p.done.notify_all();
  }

  // Returns once plane k has at least `lines` lines done; the lines' values are then visible.
  void wait_for(int k, int lines) {
    Plane& p = at(k);
    const auto needed = static_cast<std::uint32_t>(lines);
    if (p.done.load(std::memory_order_acquire) >= needed) return;
    // Waits are short while every thread has a processor of its own; the spin keeps them off
    // the kernel's sleep and wake path. Bounded in time, as a pause lasts from a few to a
    // hundred nanoseconds depending on the processor.
    const auto spin_end = std::chrono::steady_clock::now() + kSpin;
    do {
      for (int n = 0; n < 16; ++n) pause();
      if (p.done.load(std::memory_order_acquire) >= needed) return;
    } while (std::chrono::steady_clock::now() < spin_end);
    p.wanted.store(needed, std::memory_order_seq_cst);
    for (std::uint32_t done = p.done.load(std::memory_order_seq_cst); done < needed;
         done = p.done.load(std::memory_order_seq_cst))
      p.done.wait(done, std::memory_order_seq_cst);
    p.wanted.store(0, std::memory_order_relaxed);
  }

  // Plane k back to no line done: only once no thread reads or writes it in this sweep.
  void clear(int k) { at(k).done.store(0, std::memory_order_relaxed); }

  // Lines done of plane k; for checks between sweeps.
  int done(int k) const { return static_cast<int>(at(k).done.load(std::memory_order_acquire)); }

 private:
  static constexpr std::chrono::microseconds kSpin{30};

  // One cache line per plane: the owner writes it, one other thread reads it.
  struct alignas(64) Plane {
    std::atomic<std::uint32_t> done{0};    // lines finished, in sweep order
    std::atomic<std::uint32_t> wanted{0};  // count a sleeping reader waits for (0: none)
  };

  static void pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
  Plane& at(int k) {
    assert(k >= 1 && k <= nk_);
    return planes_[static_cast<std::size_t>(k)];
  }
  const Plane& at(int k) const {
    assert(k >= 1 && k <= nk_);
    return planes_[static_cast<std::size_t>(k)];
  }

  int nj_ = 0, nk_ = 0;
  std::unique_ptr<Plane[]> planes_;
};

enum class Sweep { forward, backward };

// One triangular sweep over the interior lines (j, k), pipelined over the planes; every thread
// of the enclosing parallel region calls it. The planes are dealt to the threads in turn in
// sweep order (forward: k = 1, 2, ..., j rising; backward: k = nk, nk - 1, ..., j falling).
// Line (j, k) runs once line (`wait_j(j)`, k -+ 1) of the plane before is done, so every line
// sees the same values whatever the number of threads. Ends at a barrier, so that another
// sweep may follow and read what this one wrote.
template <class WaitJ, class Line>
void pipelined_sweep(LineLocks& progress, int nj, int nk, Sweep sweep, WaitJ wait_j, Line line) {
  const int threads = omp_get_num_threads();
  const int me = omp_get_thread_num();
  const bool forward = sweep == Sweep::forward;
  const int step = forward ? 1 : -1;
  const auto j_of = [&](int n) { return forward ? n : nj + 1 - n; };  // n-th line in sweep order
  const auto n_of = j_of;                                              // and back
  if (threads == 1) {
    for (int m = 1; m <= nk; ++m)
      for (int n = 1; n <= nj; ++n) line(j_of(n), forward ? m : nk + 1 - m);
    return;
  }
  assert(progress.covers(nj, nk));
  for (int m = 1 + me; m <= nk; m += threads) {  // m-th plane in sweep order
    const int k = forward ? m : nk + 1 - m;
    const int before = k - step;
    const bool first = m == 1;
    for (int n = 1; n <= nj; ++n) {
      const int j = j_of(n);
      if (!first) progress.wait_for(before, n_of(wait_j(j)));
      line(j, k);
      progress.publish(k, n);
    }
    // This thread is the only reader of the plane before, and the last plane has none: both
    // go back to 0 here, which leaves the whole table at 0 when the sweep ends.
    if (!first) {
      progress.wait_for(before, nj);
      progress.clear(before);
    }
    if (m == nk) progress.clear(k);
  }
#pragma omp barrier
}

// One triangular sweep whose lines need, of the plane before, only the same line (with the
// lines before them in their own plane); every thread of the enclosing parallel region calls
// it. Each thread keeps one run of lines (in sweep order) in every plane and takes the planes in
// sweep order; it starts its run of a plane once the thread with the run before has finished
// its run of that plane. A thread so waits once a plane instead of once a line, and finds the
// same line of the plane before in its own cache, where pipelined_sweep waited on (and fetched
// from) another thread for every line: at 35 x 35 lines a plane its line waits and transfers
// cost more than the lines' work. Every line sees the same values whatever the number of
// threads. Ends at a barrier, as pipelined_sweep.
template <class Line>
void blocked_sweep(LineLocks& progress, int nj, int nk, Sweep sweep, Line line) {
  const int threads = omp_get_num_threads();
  const int me = omp_get_thread_num();
  const bool forward = sweep == Sweep::forward;
  const auto j_of = [&](int n) { return forward ? n : nj + 1 - n; };  // n-th line in sweep order
  if (threads == 1) {
    for (int m = 1; m <= nk; ++m)
      for (int n = 1; n <= nj; ++n) line(j_of(n), forward ? m : nk + 1 - m);
    return;
  }
  // No run without a line; thread t reports its planes in the table's entry t + 1, which
  // must be a plane's.
  const int team = std::min({threads, nj, nk + 1});
  assert(progress.covers(nj, nk));
  if (me < team) {
    const int first = me * nj / team + 1, last = (me + 1) * nj / team;
    for (int m = 1; m <= nk; ++m) {
      if (me > 0) progress.wait_for(me, m);
      const int k = forward ? m : nk + 1 - m;  // m-th plane in sweep order
      for (int n = first; n <= last; ++n) line(j_of(n), k);
      if (me + 1 < team) progress.publish(me + 1, m);
    }
    // This thread is the only reader of its entry, and its writer has reported every plane:
    // back to 0, which leaves the whole table at 0 when the sweep ends.
    if (me > 0) progress.clear(me);
  }
#pragma omp barrier
}

}  // namespace solver::linear
