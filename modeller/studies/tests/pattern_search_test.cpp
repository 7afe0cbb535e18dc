// The optimisation's search and start sample on analytic functions: the pattern search finds a
// quadratic's minimum in its box (also with unusable regions, whole-number parameters and the
// rating limit), the search thread hands every point over and stops at once, and the start
// sample holds the faces' centres and spread points inside the bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "modeller/studies/global_map.hpp"
#include "modeller/studies/pattern_search.hpp"

namespace modeller::pattern_search_test {

namespace {

double Bowl(const std::vector<double>& x) { return (x[0] - 0.3) * (x[0] - 0.3) + 2 * (x[1] + 0.2) * (x[1] + 0.2); }

PatternSearchInputs BowlInputs() {
  PatternSearchInputs in;
  in.start = {0.0, 0.0};
  in.steps = {0.5, 0.5};
  in.lower = {-1, -1};
  in.upper = {1, 1};
  in.integer = {0, 0};
  in.threshold = 1e-4;
  return in;
}

}  // namespace

TEST(PatternSearch, FindsTheMinimumOfABowlInsideItsBox) {
  struct Row {
    const char* what;
    double lower0;
    double expect0;
  };
  // The free minimum, and one against the box's wall.
  const Row rows[] = {{"inside", -1, 0.3}, {"at the wall", 0.6, 0.6}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    PatternSearchInputs in = BowlInputs();
    in.lower[0] = row.lower0;
    in.start[0] = std::max(in.start[0], row.lower0);
    int rated = 0;
    std::set<std::vector<double>> seen;
    const PatternSearchEnd end = RunPatternSearch(in, [&](const std::vector<double>& x) -> std::optional<PointRating> {
      ++rated;
      EXPECT_TRUE(seen.insert(x).second) << "rated twice: " << x[0] << ", " << x[1];
      EXPECT_GE(x[0], in.lower[0]);
      EXPECT_LE(x[1], in.upper[1]);
      return PointRating{Bowl(x), true};
    });
    EXPECT_NEAR(end.base[0], row.expect0, 1e-3);
    EXPECT_NEAR(end.base[1], -0.2, 1e-3);
    EXPECT_EQ(end.evaluations, rated);
    EXPECT_LT(rated, 1000);
    EXPECT_FALSE(end.stopped);
  }
}

// Points beyond x = 0.1 give no usable result: the search retries with halved steps and ends
// at the best usable point.
TEST(PatternSearch, UnusablePointsAreAvoided) {
  const PatternSearchEnd end = RunPatternSearch(BowlInputs(), [](const std::vector<double>& x) -> std::optional<PointRating> {
    if (x[0] > 0.1) return PointRating{123.0, false};
    return PointRating{Bowl(x), true};
  });
  EXPECT_LE(end.base[0], 0.1);
  EXPECT_NEAR(end.base[0], 0.1, 2e-3);
  EXPECT_NEAR(end.base[1], -0.2, 1e-3);
}

TEST(PatternSearch, WholeNumbersAndTheRatingLimit) {
  PatternSearchInputs in;
  in.start = {4.5};
  in.steps = {1.75};  // 0.5 * max(4.5 - 1, 8 - 4.5)
  in.lower = {1};
  in.upper = {8};
  in.integer = {1};
  std::vector<double> seen;
  RunPatternSearch(in, [&](const std::vector<double>& x) -> std::optional<PointRating> {
    seen.push_back(x[0]);
    return PointRating{std::fabs(x[0] - 2.0), true};
  });
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0], 5.0);  // rounded start
  EXPECT_EQ(seen[1], 7.0);  // step 2
  for (double v : seen) EXPECT_EQ(v, std::floor(v));
  EXPECT_EQ(std::set<double>(seen.begin(), seen.end()).size(), seen.size()) << "a point rated twice";
  // A rating that gets better at every new point, with no step threshold: the rating limit
  // ends the search, and the rater is asked no more.
  PatternSearchInputs endless = BowlInputs();
  endless.threshold = 0;
  endless.limit = 40;
  int n = 0;
  const auto end = RunPatternSearch(endless, [&](const std::vector<double>&) -> std::optional<PointRating> {
    return PointRating{static_cast<double>(-(++n)), true};
  });
  EXPECT_EQ(end.evaluations, 40);
  EXPECT_EQ(n, 40);
  // A start step equal to the end threshold (a bound as the start: half the range, and a
  // precision of one half) is already at its end, so the search ends long before its limit.
  PatternSearchInputs edge;
  edge.start = {50};
  edge.lower = {1};
  edge.upper = {50};
  edge.steps = {24.5};
  edge.integer = {0};
  edge.threshold = 0.5 * 49;
  const auto ended = RunPatternSearch(edge, [](const std::vector<double>& x) -> std::optional<PointRating> {
    return PointRating{1.5 + 0.01 / x[0], true};
  });
  EXPECT_LT(ended.evaluations, 20);
}

// The best point on the upper bound, the search starting there: every step up is projected
// back onto the start, which is never rated again; each shrinking round rates one new point
// below, and the search ends when the step falls to the threshold (0.5 / 4^5 < 1e-3).
TEST(PatternSearch, APointOnABoundIsRatedOnceAndTheStepEndsTheSearch) {
  PatternSearchInputs in;
  in.start = {1.0};
  in.steps = {0.5};
  in.lower = {0.0};
  in.upper = {1.0};
  in.integer = {0};
  in.threshold = 1e-3;
  std::vector<double> rated;
  const PatternSearchEnd end = RunPatternSearch(in, [&](const std::vector<double>& x) -> std::optional<PointRating> {
    rated.push_back(x[0]);
    return PointRating{-x[0], true};
  });
  EXPECT_EQ(end.base[0], 1.0);
  EXPECT_EQ(std::count(rated.begin(), rated.end(), 1.0), 1);
  EXPECT_EQ(std::set<double>(rated.begin(), rated.end()).size(), rated.size());
  // The start and one point below it for each of the steps 0.5, 0.125, ..., 0.5 / 4^5.
  EXPECT_EQ(end.evaluations, 7);
  EXPECT_EQ(static_cast<int>(rated.size()), end.evaluations);
}

// Through the thread: every point handed over and rated from this thread gives the same search
// as the direct one; one search in the program at a time; a stop while it waits ends it.
TEST(SearchThreadHandOver, SameSearchAndAStopWithoutAThreadLeft) {
  const PatternSearchEnd direct = RunPatternSearch(
      BowlInputs(), [](const std::vector<double>& x) -> std::optional<PointRating> { return PointRating{Bowl(x), true}; });
  SearchThread search;
  ASSERT_TRUE(search.Start(BowlInputs()));
  SearchThread second;
  EXPECT_FALSE(second.Start(BowlInputs()));
  std::vector<double> x;
  int rated = 0;
  while (search.NextPoint(x)) {
    search.Rate(Bowl(x), true);
    ++rated;
  }
  EXPECT_EQ(rated, direct.evaluations);
  EXPECT_EQ(search.End().base, direct.base);
  search.Stop();
  EXPECT_FALSE(search.Running());

  ASSERT_TRUE(second.Start(BowlInputs()));  // the slot is free again
  for (int k = 0; k < 5 && second.NextPoint(x); ++k) second.Rate(Bowl(x), true);
  second.Stop();  // the thread waits for a rating: woken, it rates nothing more
  EXPECT_FALSE(second.Running());
  EXPECT_TRUE(second.End().stopped);
  EXPECT_FALSE(second.NextPoint(x));
}

TEST(GlobalMapSampler, FacesCentresThenSpreadPoints) {
  const auto sample = [] {
    CGlobalMapSampler sampler(true);
    sampler.SetDimensionCount(2);
    sampler.SetBounds(0, 1.0, 5.0);
    sampler.SetBounds(1, 0.0, 8.0);
    sampler.SetInteger(1, true);
    EXPECT_TRUE(sampler.Generate(10));
    std::vector<std::vector<double>> points;
    for (int p = 0; p < sampler.PointCount(); ++p) points.push_back({sampler.GetValue(p, 0), sampler.GetValue(p, 1)});
    return points;
  };
  const auto points = sample();
  ASSERT_EQ(points.size(), 10u);
  const std::vector<std::vector<double>> faces = {{1, 4}, {5, 4}, {3, 0}, {3, 8}};
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(points[k], faces[k]) << k;
  std::set<std::vector<double>> distinct(points.begin(), points.end());
  EXPECT_EQ(distinct.size(), 10u);
  for (std::size_t k = 4; k < 10; ++k) {
    EXPECT_GT(points[k][0], 1.0);
    EXPECT_LT(points[k][0], 5.0);
    EXPECT_GE(points[k][1], 0.0);
    EXPECT_LE(points[k][1], 8.0);
    EXPECT_EQ(points[k][1], std::floor(points[k][1]));
  }
  EXPECT_EQ(sample(), points);  // the same map on every build
  CGlobalMapSampler unset(false);
  unset.SetDimensionCount(2);
  unset.SetBounds(0, 0, 1);
  EXPECT_FALSE(unset.Generate(3));
}

}  // namespace modeller::pattern_search_test
