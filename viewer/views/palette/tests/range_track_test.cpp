#include <gtest/gtest.h>

#include "views/palette/range_track.hpp"

namespace viewer {
namespace {

// A track of rows 10..109: 99 rows a unit over 0..1, value v at row 109 - round(99 v).
CRangeTrack Track() {
  CRangeTrack t;
  t.SetTrack(10, 110);
  t.SetLimits(0, 1);
  return t;
}

TEST(RangeTrack, ValuesOutsideTheirSideOfTheLimitsGoToTheEnds) {
  struct Case {
    double low, high, want_low, want_high;
  };
  const Case cases[] = {
      {0.2, 0.8, 0.2, 0.8},  {1.0, 0.8, 0.0, 0.8},  {-0.5, 0.8, 0.0, 0.8},
      {0.2, 0.0, 0.2, 1.0},  {0.2, 1.5, 0.2, 1.0},
  };
  for (const Case& c : cases) {
    CRangeTrack t = Track();
    t.SetValues(c.low, c.high);
    EXPECT_NEAR(t.low(), c.want_low, 0.006) << c.low << " " << c.high;
    EXPECT_NEAR(t.high(), c.want_high, 0.006) << c.low << " " << c.high;
    EXPECT_LT(t.upper_row(), t.lower_row());
    EXPECT_EQ(t.lower_row(), t.RowOf(t.low()));
  }
}

TEST(RangeTrack, ValuesOnOneRowPartByARowAndFollowTheRows) {
  CRangeTrack t = Track();
  t.SetValues(0.5, 0.501);
  EXPECT_EQ(t.lower_row(), t.RowOf(0.5));
  EXPECT_EQ(t.upper_row(), t.lower_row() - 1);
  EXPECT_EQ(t.high(), t.ValueOf(t.upper_row()));
  // At the top the lower one moves down instead.
  t.SetValues(0.999, 1.0);
  EXPECT_EQ(t.upper_row(), 10);
  EXPECT_EQ(t.lower_row(), 11);
  EXPECT_LT(t.low(), t.high());
}

TEST(RangeTrack, DragsMoveTheirHandleOrTheWholeBandAndStayInTheTrack) {
  CRangeTrack t = Track();
  t.SetValues(0.25, 0.75);
  const int upper = t.upper_row(), lower = t.lower_row();
  t.BeginDrag(t.Zone(upper - 2, 10, 109), upper - 2);
  ASSERT_EQ(t.dragging(), CRangeTrack::kUpper);
  t.DragTo(upper + 500);  // not past the lower handle
  EXPECT_EQ(t.upper_row(), lower - 1);
  t.EndDrag();
  t.SetValues(0.25, 0.75);
  t.BeginDrag(t.Zone(lower + 2, 10, 109), lower + 2);
  ASSERT_EQ(t.dragging(), CRangeTrack::kLower);
  t.DragTo(lower + 2 + 10);
  EXPECT_EQ(t.lower_row(), lower + 10);
  EXPECT_NEAR(t.low(), (109.0 - (lower + 10)) / 99, 1e-12);  // the value of its row
  t.CancelDrag();  // the press's values come back
  EXPECT_NEAR(t.low(), 0.25, 0.006);
  // The band: kept whole, stopped at the top.
  t.BeginDrag(t.Zone((upper + lower) / 2, 10, 109), (upper + lower) / 2);
  ASSERT_EQ(t.dragging(), CRangeTrack::kBand);
  t.DragTo(-1000);
  EXPECT_EQ(t.upper_row(), 10);
  EXPECT_EQ(t.lower_row() - t.upper_row(), lower - upper);
  EXPECT_EQ(t.high(), 1.0);
  EXPECT_EQ(t.Zone(5, 10, 109), CRangeTrack::kNone);
}

TEST(RangeTrack, AZeroWidthRangePutsTheHandlesAtTheEndsWithoutDividingByZero) {
  CRangeTrack t = Track();
  t.SetLimits(300, 300);
  t.SetValues(300, 300);
  EXPECT_EQ(t.low(), 300);
  EXPECT_EQ(t.high(), 300);
  EXPECT_EQ(t.upper_row(), 10);
  EXPECT_EQ(t.lower_row(), 109);
  EXPECT_EQ(t.ValueOf(50), 300);
  t.BeginDrag(CRangeTrack::kUpper, 10);
  t.DragTo(60);
  EXPECT_EQ(t.high(), 300);
  EXPECT_EQ(t.upper_row(), 10);
}

TEST(RangeTrack, KeysMoveAHandleOrTheBandByTheirStepClampedAsADragIs) {
  CRangeTrack t = Track();
  t.SetValues(0.2, 0.8);
  EXPECT_EQ(t.KeyStep(false, false), 3);
  EXPECT_EQ(t.KeyStep(true, false), 6);
  EXPECT_EQ(t.KeyStep(true, true), 1);  // Shift first
  const int lower = t.lower_row(), upper = t.upper_row();
  t.MoveBy(CRangeTrack::kLower, -3);  // Page Up
  EXPECT_EQ(t.lower_row(), lower - 3);
  EXPECT_EQ(t.upper_row(), upper);
  EXPECT_DOUBLE_EQ(t.low(), t.ValueOf(lower - 3));
  t.MoveBy(CRangeTrack::kUpper, 6);  // Ctrl+End
  EXPECT_EQ(t.upper_row(), upper + 6);
  // The band keeps its height against the track's top; a handle stops a row from the other.
  const int height = t.lower_row() - t.upper_row();
  t.MoveBy(CRangeTrack::kBand, -500);
  EXPECT_EQ(t.upper_row(), t.top());
  EXPECT_EQ(t.lower_row() - t.upper_row(), height);
  EXPECT_DOUBLE_EQ(t.high(), 1);
  t.MoveBy(CRangeTrack::kLower, -500);
  EXPECT_EQ(t.lower_row(), t.upper_row() + 1);
  // Not during a drag: no step, and a move leaves the drag alone.
  t.BeginDrag(CRangeTrack::kBand, 50);
  EXPECT_EQ(t.KeyStep(false, false), 0);
  const int before = t.lower_row();
  t.MoveBy(CRangeTrack::kLower, 3);
  EXPECT_EQ(t.lower_row(), before);
  EXPECT_EQ(t.dragging(), CRangeTrack::kBand);
}

}  // namespace
}  // namespace viewer
