#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "modeller/views/draw_context_2d.hpp"

namespace modeller {
namespace {

using common::TBox3D;
using common::TRect2D;

C2DDrawContext Context(DeviceRect client, TRect2D model, double zoom = 1.0) {
  C2DDrawContext c;
  c.SetClientRect(client.left, client.top, client.right, client.bottom);
  c.SetModelRect(model);
  c.SetZoom(zoom);
  return c;
}

TBox3D Box(double x0, double y0, double x1, double y1) {
  TBox3D b;
  b.SetCorners({x0, y0, 0}, {x1, y1, 1});
  return b;
}

// The window's corners land on the first and last pixel of the drawing rectangle, whatever its
// place, aspect and the model's, zoom and centre.
TEST(DrawContext2D, WindowCornersLandOnTheEdgePixels) {
  struct Case {
    DeviceRect client;
    TRect2D model;
    double zoom, cx, cy;
  } cases[] = {
      {{0, 0, 101, 101}, {0, 0, 10, 10}, 1.0, 0, 0},
      {{20, 20, 221, 121}, {-3, 1, 5, 2}, 1.0, 0, 0},
      {{21, 21, 400, 700}, {0, 0, 0.2, 0.05}, 2.5, 0.3, -0.7},
      {{0, 0, 100, 100}, {-1, -1, 1, 1}, 0.25, -1, 1},
  };
  for (const Case& c : cases) {
    C2DDrawContext ctx = Context(c.client, c.model, c.zoom);
    ctx.SetCentre(c.cx, c.cy);
    ctx.UpdateMapping(false, false);
    const TRect2D w = ctx.WindowRect();
    SCOPED_TRACE(::testing::Message() << "client " << c.client.left << "," << c.client.top);
    EXPECT_EQ(ctx.ToDeviceX(w.xmin), c.client.left);
    EXPECT_EQ(ctx.ToDeviceY(w.ymin), c.client.bottom - 1);
    EXPECT_EQ(ctx.ToDeviceX(w.xmax), c.client.right - 1);
    EXPECT_EQ(ctx.ToDeviceY(w.ymax), c.client.top);
    EXPECT_DOUBLE_EQ(ctx.ToWorldX(c.client.left), w.xmin);
    EXPECT_DOUBLE_EQ(ctx.ToWorldY(c.client.top), w.ymax);
  }
}

TEST(DrawContext2D, KnownBoxesMapToKnownPixelRectangles) {
  // 100 pixels for 10 world units both ways: 10 pixels a unit, y up, origin at pixel (0, 100).
  const C2DDrawContext ctx = Context({0, 0, 101, 101}, {0, 0, 10, 10});
  struct Case {
    TBox3D box;
    DeviceRect pixels;
  } cases[] = {
      {Box(2, 3, 5, 7), {20, 30, 51, 71}},
      {Box(5, 7, 2, 3), {20, 30, 51, 71}},  // corners in the other order
      {Box(0, 0, 10, 10), {0, 0, 101, 101}},
      {Box(4, 4, 4, 4), {40, 60, 41, 61}},  // a point covers its one pixel
      {Box(0.04, 0, 0.06, 0.1), {0, 99, 2, 101}},  // 0.06 rounds to the next pixel
  };
  for (const Case& c : cases) EXPECT_EQ(ctx.BoxToDevice(c.box), c.pixels) << c.box.xmin << " " << c.box.ymin;
}

TEST(DrawContext2D, WorldToDeviceToWorldReturnsThePoint) {
  const C2DDrawContext ctx = Context({21, 21, 317, 240}, {-0.3, 0.1, 0.5, 0.4}, 1.7);
  const common::TPoint2D s = ctx.Scale();
  for (double x = -0.4; x <= 0.6; x += 0.037)
    for (double y = 0.0; y <= 0.5; y += 0.041) {
      // Within half a pixel (the rounding to a pixel), and a pixel's own world point is exact.
      EXPECT_NEAR(ctx.ToWorldX(ctx.ToDeviceX(x)), x, 0.5 / s.x + 1e-12);
      EXPECT_NEAR(ctx.ToWorldY(ctx.ToDeviceY(y)), y, 0.5 / -s.y + 1e-12);
    }
  for (int px = 21; px < 317; px += 13) EXPECT_EQ(ctx.ToDeviceX(ctx.ToWorldX(px)), px);
  for (int py = 21; py < 240; py += 11) EXPECT_EQ(ctx.ToDeviceY(ctx.ToWorldY(py)), py);
}

TEST(DrawContext2D, DeviceBoxCoversWholePixels) {
  const C2DDrawContext ctx = Context({0, 0, 201, 151}, {0, 0, 4, 3});
  const int px = 80, py = 60;
  const TRect2D w = ctx.DeviceBoxToWorld(px, py, 2, 2);
  const common::TPoint2D s = ctx.Scale();
  EXPECT_NEAR((w.xmax - w.xmin) * s.x, 5.0, 1e-9);
  EXPECT_NEAR((w.ymax - w.ymin) * -s.y, 5.0, 1e-9);
  for (int d = -3; d <= 3; ++d) {
    const bool inside = std::abs(d) <= 2;
    EXPECT_EQ(w.Contains({ctx.ToWorldX(px + d), ctx.ToWorldY(py)}), inside) << d;
    EXPECT_EQ(w.Contains({ctx.ToWorldX(px), ctx.ToWorldY(py + d)}), inside) << d;
  }
}

TEST(DrawContext2D, FitWidensOnlyTheAxisWithRoomToSpare) {
  struct Case {
    DeviceRect client;
    TRect2D model, fitted;
  } cases[] = {
      {{0, 0, 201, 101}, {-1, -1, 1, 1}, {-2, -1, 2, 1}},     // wide window: x widened
      {{0, 0, 101, 201}, {-1, -1, 1, 1}, {-1, -2, 1, 2}},     // tall window: y widened
      {{0, 0, 101, 101}, {0, 0, 4, 1}, {0, -1.5, 4, 2.5}},    // wide model in a square window
      {{0, 0, 101, 51}, {0, 0, 2, 1}, {0, 0, 2, 1}},          // same aspect: unchanged
  };
  for (const Case& c : cases) {
    const C2DDrawContext ctx = Context(c.client, c.model);
    EXPECT_NEAR(ctx.FittedRect().xmin, c.fitted.xmin, 1e-12);
    EXPECT_NEAR(ctx.FittedRect().xmax, c.fitted.xmax, 1e-12);
    EXPECT_NEAR(ctx.FittedRect().ymin, c.fitted.ymin, 1e-12);
    EXPECT_NEAR(ctx.FittedRect().ymax, c.fitted.ymax, 1e-12);
    EXPECT_NEAR(ctx.Scale().x, -ctx.Scale().y, 1e-9);  // square pixels keep world squares square
  }
}

TEST(DrawContext2D, ZoomScalesTheWindowAboutAFixedCentre) {
  C2DDrawContext ctx = Context({0, 0, 201, 101}, {0, 0, 2, 2});
  ctx.SetCentre(0.5, -0.25);
  ctx.UpdateMapping(false, false);
  const TRect2D before = ctx.WindowRect();
  ctx.SetZoom(2.0);
  const TRect2D after = ctx.WindowRect();
  EXPECT_NEAR(after.xmax - after.xmin, 2 * (before.xmax - before.xmin), 1e-12);
  EXPECT_NEAR(after.ymax - after.ymin, 2 * (before.ymax - before.ymin), 1e-12);
  EXPECT_NEAR(after.xmin + after.xmax, before.xmin + before.xmax, 1e-12);
  EXPECT_NEAR(after.ymin + after.ymax, before.ymin + before.ymax, 1e-12);
  EXPECT_NEAR(ctx.GetZoomRatio().x, 2.0, 1e-12);
  EXPECT_NEAR(ctx.GetZoomRatio().y, 2.0, 1e-12);
}

TEST(DrawContext2D, ResetZoomShowsTheModelWithAMargin) {
  // The views' reset: zoom 1.1, so the model fills 1 / 1.1 of the limiting axis, centred.
  const C2DDrawContext ctx = Context({0, 0, 301, 201}, {0, 0, 3, 1}, 1.1);
  const DeviceRect r = ctx.RectToDevice(0, 0, 3, 1);
  const int margin = static_cast<int>(300 * (1 - 1 / 1.1) / 2);
  EXPECT_GE(r.left, margin);
  EXPECT_LE(r.right, 301 - margin);
  EXPECT_NEAR(r.left, 301 - r.right, 1);
  EXPECT_NEAR(r.top, 201 - r.bottom, 1);
}

TEST(DrawContext2D, KeepPointAtPutsTheWorldPointUnderThePixel) {
  C2DDrawContext ctx = Context({21, 21, 421, 321}, {-5, -2, 5, 2});
  const struct {
    int px, py;
    double zoom;
  } steps[] = {{100, 50, 0.5}, {390, 300, 0.25}, {21, 320, 3.0}, {200, 200, 1.0}};
  for (const auto& s : steps) {
    const common::TPoint2D w{ctx.ToWorldX(s.px), ctx.ToWorldY(s.py)};
    ctx.SetZoom(s.zoom);
    ctx.KeepPointAt(w, s.px, s.py);
    EXPECT_NEAR(ctx.ToWorldX(s.px), w.x, 1e-9);
    EXPECT_NEAR(ctx.ToWorldY(s.py), w.y, 1e-9);
  }
  // A pan: the grabbed point follows the cursor.
  const common::TPoint2D grabbed{ctx.ToWorldX(100), ctx.ToWorldY(100)};
  ctx.KeepPointAt(grabbed, 160, 130);
  EXPECT_EQ(ctx.ToDeviceX(grabbed.x), 160);
  EXPECT_EQ(ctx.ToDeviceY(grabbed.y), 130);
}

TEST(DrawContext2D, FlatAndPointModelsStillMapAndPan) {
  struct Case {
    TRect2D model, expected;
  } cases[] = {
      {{3, 4, 3, 4}, {2, 3, 4, 5}},           // a lone point: the initial rectangle about it
      {{0, 0, 0, 2}, {-1, 0, 1, 2}},          // flat along x: x takes the height
      {{1, 5, 3, 5}, {1, 4, 3, 6}},           // flat along y
      {{2, 2, -2, -2}, {-2, -2, 2, 2}},       // corners reversed
  };
  for (const Case& c : cases) {
    C2DDrawContext ctx = Context({0, 0, 101, 101}, c.model);
    EXPECT_DOUBLE_EQ(ctx.ModelRect().xmin, c.expected.xmin);
    EXPECT_DOUBLE_EQ(ctx.ModelRect().ymin, c.expected.ymin);
    EXPECT_DOUBLE_EQ(ctx.ModelRect().xmax, c.expected.xmax);
    EXPECT_DOUBLE_EQ(ctx.ModelRect().ymax, c.expected.ymax);
    EXPECT_TRUE(std::isfinite(ctx.Scale().x) && std::isfinite(ctx.Scale().y));
    const int x_before = ctx.ToDeviceX(c.expected.xmin);
    ctx.SetCentre(0.5, 0);
    ctx.UpdateMapping(false, false);
    EXPECT_LT(ctx.ToDeviceX(c.expected.xmin), x_before);  // the view moved right over the model
    ctx.KeepPointAt({c.expected.xmin, c.expected.ymin}, 50, 50);
    EXPECT_EQ(ctx.ToDeviceX(c.expected.xmin), 50);
  }
}

TEST(DrawContext2D, ZoomWithoutExtentKeepsTheLastOne) {
  C2DDrawContext ctx = Context({0, 0, 101, 101}, {0, 0, 1, 1}, 2.0);
  for (double z : {0.0, -1.0, std::nan("")}) {
    ctx.SetZoom(z);
    EXPECT_DOUBLE_EQ(ctx.Zoom(), 2.0);
    EXPECT_TRUE(std::isfinite(ctx.Scale().x));
  }
}

// A flow arrow's shaft is a twentieth of its vector: an inlet's starts on the opening and points
// on into the unit, an outlet's ends on the opening pointing out; the head sits on the point's
// end, its two strokes going back and to either side.
TEST(DrawContext2D, FlowArrowPointsAlongItsVectorHeadAtTheFarEnd) {
  const C2DDrawContext c = Context({0, 0, 201, 201}, {0, 0, 200, 200});
  struct Case {
    common::TPoint2D v;
    bool incoming;
  } cases[] = {{{0, -400}, true}, {{0, -400}, false}, {{400, 0}, true}, {{-400, 0}, false}};
  for (const Case& k : cases) {
    std::vector<DeviceLine> lines;
    c.DrawFlowArrow({100, 100}, k.v, k.incoming, [&](const DeviceLine& l) { lines.push_back(l); });
    ASSERT_EQ(lines.size(), 3u);
    const DeviceLine& shaft = lines[0];
    const int px = c.ToDeviceX(100), py = c.ToDeviceY(100);
    // The vector in pixels (y grows downwards on the screen).
    const double dx = c.ToDeviceX(100 + k.v.x) - px, dy = c.ToDeviceY(100 + k.v.y) - py;
    const double len = std::hypot(dx, dy);
    EXPECT_NEAR(std::hypot(shaft.x1 - shaft.x0, shaft.y1 - shaft.y0), 0.05 * len, 1.0);
    EXPECT_GT((shaft.x1 - shaft.x0) * dx + (shaft.y1 - shaft.y0) * dy, 0.0);  // along v
    const int on_x = k.incoming ? shaft.x0 : shaft.x1, on_y = k.incoming ? shaft.y0 : shaft.y1;
    EXPECT_EQ(on_x, px);
    EXPECT_EQ(on_y, py);
    double sides[2];
    for (int i = 0; i < 2; ++i) {
      const DeviceLine& stroke = lines[1 + i];
      EXPECT_EQ(stroke.x0, shaft.x1);
      EXPECT_EQ(stroke.y0, shaft.y1);
      const double bx = stroke.x1 - stroke.x0, by = stroke.y1 - stroke.y0;
      EXPECT_NEAR((bx * dx + by * dy) / len, -0.02 * len, 1.0);  // back along v
      sides[i] = (bx * -dy + by * dx) / len;
      EXPECT_NEAR(std::fabs(sides[i]), 0.01 * len, 1.0);
    }
    EXPECT_LT(sides[0] * sides[1], 0.0);  // one stroke to each side
  }
}

}  // namespace
}  // namespace modeller
