#include <gtest/gtest.h>

#include "modeller/forms/frame/graph_scale.hpp"

namespace modeller {
namespace graph_scale_test {

// A plot 101 x 101 pixels: one unit per pixel over a range of 100.
constexpr GraphRect kPlot{20, 15, 121, 116};

TEST(GraphScale, RangesFollowThePointsAndWidenASingleValue) {
  struct Case {
    const char* name;
    std::vector<GraphPoint> points;
    double minX, maxX, minY, maxY;
  };
  const Case cases[] = {
      {"no points", {}, 0, 1, 0, 1},
      {"one point (2, 5)", {{2, 5}}, 0, 4, 0, 10},
      {"all y = -3", {{1, -3}, {4, -3}}, 1, 4, -6, 0},
      {"y all zero", {{-1, 0}, {1, 0}}, -1, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GraphScale s;
    s.Fit(c.points, kPlot);
    EXPECT_EQ(s.minX, c.minX);
    EXPECT_EQ(s.maxX, c.maxX);
    EXPECT_EQ(s.minY, c.minY);
    EXPECT_EQ(s.maxY, c.maxY);
    EXPECT_DOUBLE_EQ(s.stepX, 0.01 * (c.maxX - c.minX));
  }
}

TEST(GraphScale, PixelsAndDataMapBothWays) {
  GraphScale s;
  s.Fit({{0, 0}, {100, 200}}, kPlot);
  EXPECT_EQ(s.PixelX(0), 20);
  EXPECT_EQ(s.PixelX(100), 120);
  EXPECT_EQ(s.PixelY(0), 115);  // the bottom row is the plot's last
  EXPECT_EQ(s.PixelY(200), 15);
  EXPECT_EQ(s.PixelY(100), 65);
  EXPECT_DOUBLE_EQ(s.DataX(70), 50);
  EXPECT_DOUBLE_EQ(s.DataY(65), 100);
  EXPECT_EQ(PlotArea({0, 0, 300, 200}, 14).left, 34);
  EXPECT_EQ(PlotArea({0, 0, 300, 200}, 14).bottom, 200 - 42 - 15);
}

TEST(GraphScale, AClickThreePixelsAwayHitsAndFourDoesNot) {
  GraphScale s;
  const std::vector<GraphPoint> points{{0, 0}, {50, 50}, {100, 100}};
  s.Fit(points, kPlot);
  const int cx = s.PixelX(50), cy = s.PixelY(50);
  EXPECT_EQ(s.HitTest(points, cx + 3, cy), 1);
  EXPECT_EQ(s.HitTest(points, cx, cy - 3), 1);
  EXPECT_EQ(s.HitTest(points, cx + 4, cy), -1);
  EXPECT_EQ(s.HitTest(points, cx + 3, cy + 3), -1);  // squared distance 18
  EXPECT_EQ(s.HitTest({}, cx, cy), -1);
}

TEST(GraphScale, DraggingBeyondThePlotGrowsTheRangeByOnePercentOfItself) {
  GraphScale s;
  s.Fit({{0, 0}, {100, 10}}, kPlot);
  EXPECT_EQ(OverSide(kPlot.right + 20, kPlot.left, kPlot.right), 1);
  EXPECT_EQ(OverSide(kPlot.right + 9, kPlot.left, kPlot.right), 0);
  EXPECT_EQ(OverSide(kPlot.left - 11, kPlot.left, kPlot.right), -1);
  EXPECT_EQ(OverSide(kPlot.left - 10, kPlot.left, kPlot.right), 0);
  EXPECT_DOUBLE_EQ(s.ExtendX(1), 101);
  EXPECT_DOUBLE_EQ(s.ExtendX(1), 101 + 1.01);
  EXPECT_EQ(s.PixelX(s.maxX), kPlot.right - 1);  // the point stays on the right edge
  EXPECT_DOUBLE_EQ(s.ExtendY(1), -0.1);
  EXPECT_DOUBLE_EQ(s.ExtendY(-1), 10 + 0.101);
}

}  // namespace graph_scale_test
}  // namespace modeller
