#include <gtest/gtest.h>

#include <vector>

#include "common/model-base/coord_list.hpp"

using namespace common;

namespace {
struct SpanWant {
  int first, first_shift, last, last_shift;
};
void ExpectSpans(const std::vector<TCellSpan>& got, const std::vector<SpanWant>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].first, want[i].first) << "span " << i;
    EXPECT_EQ(got[i].first_shift, want[i].first_shift) << "span " << i;
    EXPECT_EQ(got[i].last, want[i].last) << "span " << i;
    EXPECT_EQ(got[i].last_shift, want[i].last_shift) << "span " << i;
    EXPECT_EQ(got[i].lower_mark, -1);
    EXPECT_EQ(got[i].upper_mark, 1);
  }
}
const std::vector<double> kUnitGrid = {0, 1, 2, 3, 4};
}  // namespace

TEST(CoordList, SnapValueTakesTheNearestWithinTolerance) {
  const std::vector<double> coords = {0, 1, 2};
  const TCoordList list(coords);
  struct Case {
    double offset, value, tol;
    bool found;
    double result;
  } cases[] = {
      {0.1, 0.85, 0.2, true, 0.9},    // 0.95 snaps to 1
      {0.0, 0.5, 0.6, true, 0.0},     // halfway: the first coordinate wins
      {0.0, 1.5, 0.5, false, 1.5},    // exactly tol away is not close enough
      {-1.0, 3.05, 0.1, true, 3.0},   // 2.05 snaps to 2
  };
  for (const Case& c : cases) {
    double v = c.value;
    EXPECT_EQ(list.SnapValue(c.offset, v, c.tol), c.found) << c.value;
    EXPECT_DOUBLE_EQ(v, c.result) << c.value;
  }
}

TEST(CoordList, SnapListToListFindsTheClosestPair) {
  const std::vector<double> mine = {0, 1, 2}, theirs = {0.45, 1.7};
  double shift = 0.5;
  EXPECT_TRUE(TCoordList(mine).SnapListToList(TCoordList(theirs), shift, 0.2));
  EXPECT_DOUBLE_EQ(shift, 1 - 0.45);
  shift = 0.15;  // 0.6 and 1.85: nearest gaps 0.4 and 0.15
  EXPECT_FALSE(TCoordList(mine).SnapListToList(TCoordList(theirs), shift, 0.1));
  EXPECT_DOUBLE_EQ(shift, 0.15);
}

TEST(CoordList, SnapToGridPicksTheNearerGrid) {
  struct Case {
    double step, ref1, ref2, position, result;
  } cases[] = {
      {1, 0, 0.3, 2.2, 2.0},    // 0.2 from the first grid against 0.5 from the second
      {1, 0, 0.3, 2.6, 2.7},
      {1, 0, 0.5, 0.25, 0.5},   // a tie goes to the second grid
      {0, 0, 0.3, 2.2, 2.2},    // no grid
  };
  for (const Case& c : cases) {
    double p = c.position;
    SnapToGrid(c.step, c.ref1, c.ref2, p);
    EXPECT_NEAR(p, c.result, 1e-12) << c.position;
  }
}

TEST(CellLineWalk, StaircasesAlongGridLines) {
  const std::vector<double> x = {0, 1, 2, 3}, y = {0, 1, 2, 3};
  struct Case {
    int i0, i1, j0, j1, start, end;
    int first;
    std::vector<int> runs;
  } cases[] = {
      {0, 0, 0, 3, 0, 0, 1, {3}},
      {2, 0, 1, 1, 0, 0, 0, {-2}},
      {0, 2, 0, 2, 0, 1, 0, {1, 1, 1, 1}},        // the diagonal: alternating steps
      {3, 0, 3, 2, 1, 0, 1, {-1, -3}},            // one y step: the end gives it up
      {3, 1, 0, 3, 1, 1, 1, {1, -1, 1, -1, 1}},
  };
  for (const Case& c : cases) {
    int first = 99;
    std::vector<int> runs = {42};
    CellLineWalk(c.i0, c.i1, c.j0, c.j1, c.start, c.end, x, y, first, runs);
    EXPECT_EQ(first, c.first) << c.i0 << "," << c.j0 << " -> " << c.i1 << "," << c.j1;
    EXPECT_EQ(runs, c.runs) << c.i0 << "," << c.j0 << " -> " << c.i1 << "," << c.j1;
  }
}

TEST(CellLineWalk, UnevenGridFollowsTheLine) {
  // The line from (0,0) to (10,1) on x lines 0, 1, 8, 10 crosses y = 0.5 at x = 5: the y step
  // comes after the wide x step 1 -> 8 (from (1,0) the point (8,0) is 8/sqrt(101) off the line
  // against 9/sqrt(101) for (1,1)), and before the last x step.
  const std::vector<double> x = {0, 1, 8, 10}, y = {0, 1};
  int first = -1;
  std::vector<int> runs;
  CellLineWalk(0, 3, 0, 1, 0, 0, x, y, first, runs);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(runs, (std::vector<int>{2, 1, 1}));
}

TEST(CellLineWalk, IndexesOutsideTheGridGiveNoRuns) {
  const std::vector<double> x = {0, 1}, y = {0, 1};
  int first = 5;
  std::vector<int> runs = {1};
  CellLineWalk(0, 4, 0, 1, 0, 0, x, y, first, runs);
  EXPECT_EQ(first, -1);
  EXPECT_TRUE(runs.empty());
}

TEST(CoordList, EllipseSpans) {
  const std::vector<double> three = {0, 1, 2};
  std::vector<TCellSpan> spans;
  TCoordList(three).EllipseCellSpans(TCoordList(kUnitGrid), spans);
  ASSERT_NO_FATAL_FAILURE(ExpectSpans(spans, {{0, 0, 4, 0}, {0, 0, 4, 0}}));

  // The circle in the 4 x 4 square: half-heights 0, sqrt 3, 2, sqrt 3, 0 at the five lines.
  TCoordList(kUnitGrid).EllipseCellSpans(TCoordList(kUnitGrid), spans);
  ASSERT_NO_FATAL_FAILURE(ExpectSpans(spans, {{1, -1, 2, -1}, {0, 0, 4, 0}, {0, 0, 3, 1}, {1, 1, 2, 1}}));
}

TEST(CoordList, DiagonalSpansOnEitherSide) {
  const std::vector<double> g = {0, 1, 2, 3};
  std::vector<TCellSpan> spans;
  TCoordList(g).DiagonalCellSpans(0, 1, TCoordList(g), spans);  // (0,0) to (3,3), cells below
  ASSERT_NO_FATAL_FAILURE(ExpectSpans(spans, {{0, 0, 0, -1}, {0, 0, 1, -1}, {0, 0, 2, -1}}));
  TCoordList(g).DiagonalCellSpans(0, -1, TCoordList(g), spans);  // (3,0) to (0,3), cells above
  ASSERT_NO_FATAL_FAILURE(ExpectSpans(spans, {{3, -1, 3, 0}, {2, -1, 3, 0}, {1, -1, 3, 0}}));
}
