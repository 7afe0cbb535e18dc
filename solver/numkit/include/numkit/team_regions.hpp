// Entering an OpenMP parallel region costs system calls even when its team has one thread (the
// runtime wakes the team's barrier at the region's end and at every barrier inside it), which
// on a small model is a large part of a pass. These helpers run the body straight on the
// calling thread whenever the team would have one thread, and in a region otherwise. Either
// way every index is computed by the same operations, so results do not change.
#pragma once

#include <omp.h>

#include <atomic>
#include <cstdint>
#include <type_traits>

namespace solver::linear {

// Grids smaller than this many cells run the kernels on the calling thread alone: for them the
// cost of waking a team exceeds the work. Every step of a pass takes the same size, so a model
// either runs its whole pass in teams or none of it: a step that alone took a team on a small
// model kept the other threads spinning between its regions for nothing (the heat step at
// 8,000 cells on four threads: the same seconds, twice the processor time, slower beside other
// work). With every step's team following the load, a team pays from some 16,000 cells: the
// enclosure of 16,000 cells ran 19 % faster on two threads and 43 % on four, that of 25,000
// 23 % and 50 %, and beside a busy program on each processor as fast as on one; that of 4,000
// gained nothing on two and 19 % on four for 2.6 times the processor time. The results are the
// same either way; tests set it to 0 to drive the parallel paths on small grids.
constexpr std::int64_t kMinParallelCells = 16000;
inline std::int64_t& min_parallel_cells() {
  static std::int64_t cells = kMinParallelCells;
  return cells;
}

// Whether a block of ni x nj x nk cells takes teams: its own cells count, not the layer of
// outside cells around them, which on a thin block triples the count (the laminar plate's 5,088
// cells counted some 17,000 with it, and its properties and time steps spun a second thread
// every pass while the rest of the pass ran on one).
inline bool block_takes_teams(std::int64_t ni, std::int64_t nj, std::int64_t nk) {
  return ni * nj * nk >= min_parallel_cells();
}

// How many regions these helpers entered with a team of more than one thread: a model below
// the threshold must enter none (a test counts them over its steps). One relaxed add a region,
// nothing beside the region's own start.
inline std::atomic<std::int64_t>& regions_in_teams() {
  static std::atomic<std::int64_t> regions{0};
  return regions;
}

// The thread count a region with `num_threads(threads)` (0: the current default) would get.
inline int region_team(int threads = 0) { return threads > 0 ? threads : omp_get_max_threads(); }

// body(i) for i = first..last, statically shared among a team of `threads` (0: the default)
// when `parallel` holds and the team has more than one thread; in order on this thread otherwise.
template <class Index, class Body>
void parallel_for(bool parallel, Index first, std::type_identity_t<Index> last, Body&& body, int threads = 0) {
  const int team = region_team(threads);
  if (parallel && team > 1) {
    regions_in_teams().fetch_add(1, std::memory_order_relaxed);
#pragma omp parallel for schedule(static) num_threads(team)
    for (Index i = first; i <= last; ++i) body(i);
    return;
  }
  for (Index i = first; i <= last; ++i) body(i);
}

// body() by every thread of a region when `parallel` holds and the team has more than one
// thread. Otherwise it runs on this thread outside any region, where its work-sharing loops
// (static schedule only) and barriers act as those of a team of one; inside an enclosing region
// it still gets a region of its own, so its constructs bind to that region as before.
template <class Body>
void parallel_region(bool parallel, Body&& body) {
  if (!(parallel && region_team() > 1) && !omp_in_parallel()) {
    body();
    return;
  }
  if (parallel && region_team() > 1) regions_in_teams().fetch_add(1, std::memory_order_relaxed);
#pragma omp parallel if (parallel)
  body();
}

}  // namespace solver::linear
