#include "modeller/monitor-charts/chart_navigation.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace modeller;

namespace {

// A 200 x 200 plot over iterations 0 to 100 and residuals 1e-3 to 1, at its reset.
ChartNavigation ResetSteady() {
  ChartNavigation nav(true);
  nav.SetPlot({50, 20, 250, 220});
  nav.Follow({0, 100}, {-3, 0}, -3);
  nav.UpdateScrollBars();
  return nav;
}

// One wheel notch at (100, 120): the anchor at a quarter of the width and half the height.
ChartNavigation Zoomed() {
  ChartNavigation nav = ResetSteady();
  EXPECT_TRUE(nav.Wheel(100, 120, 120, true));
  return nav;
}

TEST(ChartNavigation, MapsValuesToPixelsAndStartsAtTheFullRange) {
  const ChartNavigation nav = ResetSteady();
  EXPECT_EQ(nav.XPixel(25), 100);
  EXPECT_EQ(nav.XPixel(33), 50 + 66);
  EXPECT_EQ(nav.YPixel(-1.5), 120);
  EXPECT_EQ(nav.YPixel(-3), 220);
  EXPECT_EQ(nav.Thumb(), (PlotRect{50, 20, 250, 220}));
  // The page covers the range: both bars are off.
  EXPECT_EQ(nav.Horizontal(), (ScrollBarState{200, 200, 0, false}));
  EXPECT_EQ(nav.Vertical(), (ScrollBarState{200, 200, 0, false}));
}

TEST(ChartNavigation, ZeroSpansAreWidenedBeforeAnyMapping) {
  ChartNavigation nav(true);
  nav.SetPlot({0, 0, 100, 100});
  nav.Follow({0, 0}, {-2, -2}, -2);  // one record at iteration 0, equal residuals
  EXPECT_EQ(nav.VisibleX(), (ValueRange{0, 1}));
  EXPECT_EQ(nav.VisibleY(), (ValueRange{-2, -1}));
  EXPECT_EQ(nav.XPixel(0), 0);
  EXPECT_EQ(nav.YPixel(-2), 100);
  // A reset level above the data's top (every residual below the precision) shows it all.
  nav.Reset();
  nav.Follow({0, 10}, {-5, -4}, -3);
  EXPECT_EQ(nav.VisibleY(), (ValueRange{-5, -4}));
}

TEST(ChartNavigation, AWheelNotchZoomsInAroundTheCursorAndFreezesTheRange) {
  ChartNavigation nav = Zoomed();
  // x in whole iterations: U = int(e^-0.08 x 75) = 69, hi = 25 + 69, lo = 94 - int(69 / 0.75).
  EXPECT_EQ(nav.VisibleX(), (ValueRange{2, 94}));
  const double f = std::exp(-4 / 50.0);
  EXPECT_DOUBLE_EQ(nav.VisibleY().lo, -1.5 - 1.5 * f);
  EXPECT_DOUBLE_EQ(nav.VisibleY().hi, -1.5 + 1.5 * f);
  EXPECT_EQ(nav.Thumb(), (PlotRect{54, 28, 238, 213}));
  EXPECT_EQ(nav.Horizontal(), (ScrollBarState{200, 184, 4, true}));
  EXPECT_EQ(nav.Vertical(), (ScrollBarState{200, 185, 8, true}));
  // New data no longer moves the view.
  nav.Follow({0, 200}, {-4, 0}, -3);
  EXPECT_EQ(nav.VisibleX(), (ValueRange{2, 94}));
  EXPECT_FALSE(nav.ResetPending());
  // Reset follows the data again.
  nav.Reset();
  nav.Follow({0, 200}, {-4, 0}, -3);
  EXPECT_EQ(nav.VisibleX(), (ValueRange{0, 200}));
  EXPECT_EQ(nav.VisibleY(), (ValueRange{-3, 0}));
  EXPECT_EQ(nav.Thumb().bottom, 220 - 50);  // the thumb's bottom at the precision level
}

TEST(ChartNavigation, ReverseWheelZoomsOutOnAForwardNotch) {
  ChartNavigation nav = Zoomed();
  const double span = nav.VisibleY().Span();
  nav.reverseWheel = true;
  ASSERT_TRUE(nav.Wheel(150, 120, 120, true));
  EXPECT_GT(nav.VisibleY().Span(), span);
  EXPECT_FALSE(nav.Wheel(150, 120, 120, false));  // outside the client
  nav.disabled = true;
  EXPECT_FALSE(nav.Wheel(150, 120, 120, true));
}

TEST(ChartNavigation, ScrollingByLinePageAndBox) {
  ChartNavigation nav = Zoomed();  // thumb 28..213 in 20..220, 54..238 in 50..250
  nav.Scroll(true, ChartScrollCode::kPageUp);  // 8 pixels from the edge, 185 high: nothing
  EXPECT_EQ(nav.Thumb().top, 28);
  nav.Scroll(true, ChartScrollCode::kLineUp);
  EXPECT_EQ(nav.Thumb().top, 27);
  EXPECT_DOUBLE_EQ(nav.VisibleY().hi, -3 + 3.0 * (220 - 27) / 200);
  nav.Scroll(false, ChartScrollCode::kThumb, 200 - 184);  // the box's last position: nothing
  EXPECT_EQ(nav.Thumb().left, 54);
  nav.Scroll(false, ChartScrollCode::kThumb, 200 - 185);
  EXPECT_EQ(nav.Thumb().left, 65);
  EXPECT_EQ(nav.VisibleX().lo, 15 * 100 / 200);  // integer iterations
  nav.Scroll(false, ChartScrollCode::kLineDown);
  EXPECT_EQ(nav.Thumb().left, 66);
}

TEST(ChartNavigation, ZoomLimitsAndZoomOutToTheFullRange) {
  ChartNavigation nav = ResetSteady();
  ASSERT_TRUE(nav.Press(100, 120));
  nav.Drag(100 + 1000, 120 - 1000);  // far beyond a hundredth of y and two iterations of x
  EXPECT_EQ(nav.VisibleX(), (ValueRange{0, 100}));
  EXPECT_EQ(nav.VisibleY(), (ValueRange{-3, 0}));
  nav.Drag(100 + 50, 120 - 50);  // e^-1 of the ranges at the press: taken
  EXPECT_LT(nav.VisibleY().Span(), 3.0 / 2);
  EXPECT_GE(nav.VisibleY().Span(), 3.0 / 100);
  EXPECT_GE(nav.VisibleX().Span(), 2);
  EXPECT_LT(nav.VisibleX().Span(), 50);
  nav.Drag(100 - 1000, 120 + 1000);  // zoom out: never beyond the full range
  EXPECT_EQ(nav.VisibleX(), (ValueRange{0, 100}));
  EXPECT_EQ(nav.VisibleY(), (ValueRange{-3, 0}));
  EXPECT_EQ(nav.Thumb(), nav.Plot());
  EXPECT_FALSE(nav.Horizontal().enabled);
  EXPECT_FALSE(nav.Vertical().enabled);
}

TEST(ChartNavigation, APressOutsideThePlotStartsNoDragButTheWheelActs) {
  ChartNavigation nav = ResetSteady();
  EXPECT_FALSE(nav.Press(10, 10));
  nav.Drag(100, 100);
  EXPECT_EQ(nav.VisibleY(), (ValueRange{-3, 0}));
  EXPECT_TRUE(nav.Wheel(10, 120, 120, true));
  EXPECT_LT(nav.VisibleY().Span(), 3);
}

TEST(ChartNavigation, PanMovesTheContentWithTheMouseAndStopsAtTheEdge) {
  ChartNavigation nav = Zoomed();
  nav.SetPan();
  ASSERT_TRUE(nav.Press(150, 120));
  nav.Drag(150, 119);  // below the threshold of 200 / 186 + 1 pixels: accumulates
  EXPECT_EQ(nav.Thumb().top, 28);
  nav.Drag(150, 100);  // up by 20: the thumb moves down by 18, held at the plot's bottom
  EXPECT_EQ(nav.Thumb(), (PlotRect{54, 35, 238, 220}));
  EXPECT_DOUBLE_EQ(nav.VisibleY().lo, -3);
  EXPECT_DOUBLE_EQ(nav.VisibleY().hi, -3 + 3.0 * 185 / 200);
}

TEST(ChartNavigation, AResizeKeepsTheZoomedPart) {
  ChartNavigation nav = Zoomed();
  nav.Resized();
  nav.SetPlot({50, 20, 450, 420});
  nav.UpdateScrollBars();
  EXPECT_EQ(nav.Thumb(), (PlotRect{58, 36, 426, 406}));
  EXPECT_EQ(nav.VisibleX(), (ValueRange{2, 94}));
}

}  // namespace
