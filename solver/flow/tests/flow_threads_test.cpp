// The flow step's results do not depend on the thread count: plane-parallel kernels write
// disjoint entries and the solvers reduce in a fixed order. Slow on a loaded machine (thread
// teams on a tiny grid wait for each other), so it runs apart from the quick tests.
#include <gtest/gtest.h>

#include <omp.h>

#include <array>
#include <string>
#include <vector>

#include "numkit/ic13_kernels.hpp"
#include "numkit/team_size.hpp"
#include "testing/capture.hpp"
#include "testing/flow_case.hpp"

namespace solver::testing {
namespace {

constexpr double kDuctH = 0.02, kDuctU = 0.05, kDuctRho = 1.2, kDuctMu = 3e-5, kDuctW = 0.008;

}  // namespace
}  // namespace solver::testing

namespace solver::testing {
namespace {

// The kernels split planes among threads and the solvers reduce in a fixed order: the fields
// after 20 iterations are the same to the last bit for 1, 2 and 8 threads (the block is made to
// count as large enough for thread teams, and the teams do not follow the machine's load). The
// sweeps hand their planes to whichever thread is free, so a plane's thread changes from run to
// run; the channel with a solid block has planes of unequal work and lines that start behind the
// body (a second line start in every sweep).
TEST(ChannelFlow, FieldsAreBitIdenticalForAnyThreadCount) {
  struct Case {
    const char* name;
    std::array<int, 3> cells;
    bool solid;
  };
  const Case cases[] = {{"plain channel", {10, 4, 2}, false}, {"channel with a solid block", {24, 8, 6}, true}};
  const std::int64_t saved_cells = linear::min_parallel_cells();
  const bool saved_follow = linear::team_follows_load();
  const int saved_threads = omp_get_max_threads();
  linear::min_parallel_cells() = 0;
  linear::team_follows_load() = false;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<FlowResult> results;
    for (int threads : {1, 2, 8}) {
      omp_set_num_threads(threads);
      FlowCase c({0.1, kDuctH, kDuctW}, k.cells);
      c.fluid(kDuctRho, kDuctMu);
      c.side(kSideXLow, fan_velocity(kDuctU)).side(kSideXHigh, opening(0.0));
      c.side(kSideYLow, wall()).side(kSideYHigh, wall());
      c.side(kSideZLow, symmetry()).side(kSideZHigh, symmetry());
      if (k.solid) c.solid({0.04, 0.0, 0.0}, {0.055, 0.01, 0.004});
      c.task().V_scale = kDuctU;
      c.task().MIter = 20;
      c.task().implPredict = true;
      c.task().CurNum_0 = c.task().CurNum_1 = 0.5;
      results.push_back(c.run());
      ASSERT_EQ(results.back().status, 0) << console_tail(results.back().out);
    }
    for (std::size_t n = 1; n < results.size(); ++n) {
      EXPECT_EQ(results[n].u, results[0].u) << n;
      EXPECT_EQ(results[n].v, results[0].v) << n;
      EXPECT_EQ(results[n].w, results[0].w) << n;
      EXPECT_EQ(results[n].p, results[0].p) << n;
    }
  }
  omp_set_num_threads(saved_threads);
  linear::min_parallel_cells() = saved_cells;
  linear::team_follows_load() = saved_follow;
}

}  // namespace
}  // namespace solver::testing
