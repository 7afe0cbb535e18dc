#include "numkit/team_regions.hpp"

#include <gtest/gtest.h>
#include <omp.h>

#include <atomic>
#include <vector>

namespace lin = solver::linear;

namespace {

struct RegionCase {
  int threads;    // the default team
  bool parallel;  // the region's condition
  bool in_region; // whether the body should run inside a region
};

// A team of one (by default or by condition) runs the body outside any region, so a pass on a
// small model makes no runtime barrier calls; a larger team still runs it in a region on every
// thread, and the work-sharing loop of the body covers each index once either way.
TEST(TeamRegions, OneThreadRunsOutsideARegionAndEveryIndexOnce) {
  const int saved = omp_get_max_threads();
  for (const RegionCase c : {RegionCase{1, true, false}, RegionCase{2, false, false}, RegionCase{2, true, true},
                             RegionCase{3, true, true}}) {
    omp_set_num_threads(c.threads);
    std::vector<int> visits(50, 0);
    std::atomic<int> bodies{0}, inside{0};
    lin::parallel_region(c.parallel, [&] {
      ++bodies;
      if (omp_in_parallel()) ++inside;
#pragma omp for schedule(static)
      for (int i = 0; i < 50; ++i) ++visits[static_cast<std::size_t>(i)];
    });
    const int team = c.in_region ? c.threads : 1;
    EXPECT_EQ(bodies.load(), team) << c.threads << ' ' << c.parallel;
    EXPECT_EQ(inside.load(), c.in_region ? team : 0) << c.threads << ' ' << c.parallel;
    EXPECT_EQ(visits, std::vector<int>(50, 1)) << c.threads << ' ' << c.parallel;

    std::vector<int> order;
    std::vector<int> seen(50, 0);
    std::atomic<int> in_team{0};
    lin::parallel_for(c.parallel, 3, 52, [&](int i) {
      ++seen[static_cast<std::size_t>(i - 3)];
      if (omp_in_parallel()) ++in_team;
      else order.push_back(i);
    });
    EXPECT_EQ(seen, std::vector<int>(50, 1)) << c.threads << ' ' << c.parallel;
    EXPECT_EQ(in_team.load(), c.in_region ? 50 : 0) << c.threads << ' ' << c.parallel;
    if (!c.in_region) {
      ASSERT_EQ(order.size(), 50u);
      for (std::size_t n = 0; n < order.size(); ++n) EXPECT_EQ(order[n], 3 + static_cast<int>(n));
    }
  }
  // An explicit team of one overrides a larger default.
  omp_set_num_threads(4);
  bool outside = true;
  lin::parallel_for(true, 0, 9, [&](int) { outside = outside && !omp_in_parallel(); }, 1);
  EXPECT_TRUE(outside);
  omp_set_num_threads(saved);
}

// Called from inside a region of two threads with a one-thread default for nested regions, the
// body gets a region of its own per thread (as the plain pragma gave it): each thread's
// work-sharing loop covers all indices for that thread, not half of them.
TEST(TeamRegions, InsideARegionTheBodyKeepsItsOwnTeam) {
  const int saved = omp_get_max_threads();
  std::vector<int> visits(20, 0);
#pragma omp parallel num_threads(2)
  {
    lin::parallel_region(false, [&] {
#pragma omp for schedule(static)
      for (int i = 0; i < 20; ++i) {
#pragma omp atomic
        ++visits[static_cast<std::size_t>(i)];
      }
    });
  }
  EXPECT_EQ(visits, std::vector<int>(20, 2));
  omp_set_num_threads(saved);
}

}  // namespace
