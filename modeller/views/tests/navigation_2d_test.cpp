#include <gtest/gtest.h>

#include <cmath>

#include "modeller/views/navigation_2d.hpp"

namespace modeller {
namespace {

C2DDrawContext Wide() {
  C2DDrawContext c;
  c.SetClientRect(21, 21, 421, 321);
  c.SetModelRect({0, 0, 2, 1});
  return c;
}

TEST(Navigation2D, WheelZoomsByWholeNotchesAboutTheCursor) {
  struct Case {
    int delta;
    bool invert;
    double zoom;
  } cases[] = {{120, false, std::pow(2.0, -0.1)}, {-240, false, std::pow(2.0, 0.2)}, {120, true, std::pow(2.0, 0.1)},
               {60, false, 1.0}, {-119, false, 1.0}};
  for (const Case& c : cases) {
    C2DDrawContext ctx = Wide();
    const common::TPoint2D under{ctx.ToWorldX(100), ctx.ToWorldY(200)};
    WheelZoom2D(ctx, c.delta, c.invert, 100, 200);
    EXPECT_DOUBLE_EQ(ctx.Zoom(), c.zoom) << c.delta;
    EXPECT_NEAR(ctx.ToWorldX(100), under.x, 1e-12);
    EXPECT_NEAR(ctx.ToWorldY(200), under.y, 1e-12);
  }
}

TEST(Navigation2D, ZoomDragOfFiftyPixelsDoublesTheExtentAndPanKeepsTheGrabbedPoint) {
  C2DDrawContext ctx = Wide();
  const double width = ctx.WindowRect().xmax - ctx.WindowRect().xmin;
  const common::TPoint2D start{ctx.ToWorldX(150), ctx.ToWorldY(120)};
  ZoomDrag2D(ctx, 1.0, start, 150, 120, 170);
  EXPECT_NEAR(ctx.WindowRect().xmax - ctx.WindowRect().xmin, 2 * width, 1e-12);
  EXPECT_NEAR(ctx.ToWorldX(150), start.x, 1e-12);
  ZoomDrag2D(ctx, 1.0, start, 150, 120, 70);  // up: half the extent, measured from the start
  EXPECT_NEAR(ctx.WindowRect().xmax - ctx.WindowRect().xmin, width / 2, 1e-12);
  PanDrag2D(ctx, start, 300, 250);
  EXPECT_EQ(ctx.ToDeviceX(start.x), 300);
  EXPECT_EQ(ctx.ToDeviceY(start.y), 250);
}

TEST(Navigation2D, SnapStepsCoverEightPixels) {
  struct Case {
    double step, min_step, shown;
  } cases[] = {
      {0.01, 0.001, 0.01},     // already wide enough
      {0.001, 0.008, 0.01},    // times ten covers it, half does not
      {0.001, 0.004, 0.005},   // times ten, then halved
      {0.0001, 0.03, 0.05},    // times a thousand, then halved
      {0.0, 0.01, 0.0},        // no step: left alone
  };
  for (const Case& c : cases) EXPECT_NEAR(SnapScreenStep(c.step, c.min_step), c.shown, 1e-15) << c.step;
  const std::vector<double> lattice = SnapLattice(0.05, 0.1, 0.12, 0.5);
  ASSERT_EQ(lattice.size(), 4u);
  EXPECT_NEAR(lattice.front(), 0.15, 1e-12);
  EXPECT_NEAR(lattice.back(), 0.45, 1e-12);
  EXPECT_TRUE(SnapLattice(0, 1e-12, 0, 1).empty());
}

TEST(Navigation2D, FloorTileLabels) {
  struct Case {
    double x, y, s;
    const char* label;
  } cases[] = {
      {27.5, 3.2, 1, "AB4"}, {3.9, 0.1, 1, "D1"},      {-27.5, -3.2, 1, "AB4"}, {1.3, 0.6, 0.5, "C2"},
      {25.9, 0, 1, "Z1"},    {26, 0, 1, "AA1"},        {701.5, 9, 1, "ZZ10"},   {702, 9, 1, "A10"},
  };
  for (const Case& c : cases) {
    std::string label;
    ASSERT_TRUE(FloorTileLabel(c.x, c.y, c.s, label));
    EXPECT_EQ(label, c.label) << c.x << " " << c.y;
  }
  std::string label;
  EXPECT_FALSE(FloorTileLabel(1, 1, 0, label));  // no tiles: the object's own tip instead
  EXPECT_FALSE(FloorTileLabel(1, 1, -1, label));
  EXPECT_FALSE(FloorTileLabel(1e300, 1, 1e-300, label));
  EXPECT_TRUE(label.empty());
}

}  // namespace
}  // namespace modeller
