#include <gtest/gtest.h>

#include "modeller/views/gl_viewport.hpp"

namespace modeller {
namespace {

TEST(GLViewport, WindowPixelsAndPanelAspect) {
  GLViewport vp;
  vp.SetFromWindow(200, 100, 96, 96);
  EXPECT_NEAR(vp.pixel_width, 0.264583, 1e-6);
  GLOrthoView panel;
  panel.viewport = &vp;
  panel.Update();
  EXPECT_EQ(panel.width, 200);
  EXPECT_DOUBLE_EQ(panel.scale_x, 0.5);
  EXPECT_DOUBLE_EQ(panel.scale_y, 1.0);
  // Tall pixels on a square panel: the panel is taller than wide on the surface.
  vp.SetFromWindow(100, 100, 96, 48);
  panel.Update();
  EXPECT_DOUBLE_EQ(panel.scale_x, 1.0);
  EXPECT_DOUBLE_EQ(panel.scale_y, 0.5);
  // A square region projected after the scale shows square on the surface.
  const Matrix4 m = panel.Apply(MatrixIdentity(), -1, 1, -1, 1, -1, 1);
  const common::TPoint3D corner = TransformPoint(m, {1, 1, 0});
  EXPECT_DOUBLE_EQ(corner.x * 100 * vp.pixel_width, corner.y * 100 * vp.pixel_height);

  GLViewport fine;
  GLOrthoView zoomed;
  zoomed.viewport = &fine;
  zoomed.ZoomAt(0, 0, 10, 10);
  EXPECT_EQ(zoomed.x, 0);
  EXPECT_EQ(zoomed.y, 0);
  EXPECT_EQ(zoomed.width, 101);
  EXPECT_EQ(zoomed.height, 101);
}

TEST(WindowToViewport, IsotropicCentredMappingWithYDown) {
  struct Case {
    common::TRect2D window;
    PixelRect viewport;
    double sx, ox, sy, oy;
  } cases[] = {
      {{0, 0, 10, 5}, {0, 0, 100, 100}, 10, 0, -10, 75},
      {{10, 5, 0, 0}, {100, 100, 0, 0}, 10, 0, -10, 75},  // both pairs put in order
      {{0, 0, 0, 2}, {0, 0, 100, 100}, 1, 50, -1, 51},    // no width: unit scale on x, the smaller wins
      {{3, 3, 3, 3}, {0, 0, 100, 100}, 1, 47, 1, 47},     // a point: both scales 1
      {{-1, -1, 1, 1}, {0, 0, 200, 100}, 50, 100, -50, 50},
  };
  for (const Case& c : cases) {
    CWindowToViewport map;
    map.SetWindow(c.window);
    map.SetViewport(c.viewport);
    EXPECT_DOUBLE_EQ(map.ScaleX(), c.sx);
    EXPECT_DOUBLE_EQ(map.OffsetX(), c.ox);
    EXPECT_DOUBLE_EQ(map.ScaleY(), c.sy);
    EXPECT_DOUBLE_EQ(map.OffsetY(), c.oy);
  }
  CWindowToViewport map;
  map.SetWindow({0, 0, 10, 5});
  map.SetViewport({0, 0, 100, 100});
  EXPECT_DOUBLE_EQ(map.ToDeviceY(0), 75);
  EXPECT_DOUBLE_EQ(map.ToDeviceY(5), 25);
  EXPECT_DOUBLE_EQ(map.ToModelX(map.ToDeviceX(3.25)), 3.25);
}

}  // namespace
}  // namespace modeller
