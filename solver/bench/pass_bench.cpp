// Benchmark of the fixed cost of a pass (not a test): the laminar Poiseuille channel of the
// tests (fan, opening, two walls) on 40 x 25 x 2 = 2,000 cells, run through the program entry
// for a given number of passes on a given number of threads. It prints the run's wall time
// and the heap allocations of the whole run. The cost of one pass is the difference of two
// runs of different lengths divided by the difference of their passes; run it under
// `strace -f -c` and `/usr/bin/time` for counts that a busy machine does not change. A third
// argument sets the cells along the channel (the same 0.2 m long): the costs of a pass at a
// few lengths, extrapolated to none, give the part of a pass that does not grow with the cells.
//
//   pass_bench [passes (500)] [threads (1)] [cells along the channel (40)]
#include <omp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/bench_usage.hpp"
#include "testing/allocation_count.hpp"
#include "testing/flow_case.hpp"

int main(int argc, char** argv) {
  using namespace solver::testing;
  solver::bench::Check_BenchArgs(argc, argv, "pass_bench [passes (500)] [threads (1)] [cells along the channel (40)]");
  const int passes = argc > 1 ? std::atoi(argv[1]) : 500;
  const int threads = argc > 2 ? std::atoi(argv[2]) : 1;
  const int along = argc > 3 ? std::max(2, std::atoi(argv[3])) : 40;
  omp_set_num_threads(threads < 1 ? 1 : threads);
  FlowCase c({0.2, 0.02, 0.008}, {along, 25, 2});
  c.fluid(1.2, 3e-5);
  c.side(kSideXLow, fan_velocity(0.05)).side(kSideXHigh, opening(0.0));
  c.side(kSideYLow, wall()).side(kSideYHigh, wall());
  c.side(kSideZLow, symmetry()).side(kSideZHigh, symmetry());
  c.task().V_scale = 0.05;
  c.task().MIter = passes;
  c.task().implPredict = false;
  allocation_count::counting = true;
  const auto t0 = std::chrono::steady_clock::now();
  const FlowResult r = c.run();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  allocation_count::counting = false;
  std::printf("cells %d passes %d threads %d status %d: %.3f s, %.3f ms a pass, %ld allocations\n", along * 50, passes, threads, r.status,
              seconds, 1e3 * seconds / passes, allocation_count::allocations.load());
  return r.status;
}
