#include <gtest/gtest.h>

#include <cmath>

#include "modeller/views/camera_3d.hpp"

namespace modeller {
namespace {

using common::TPoint3D;
constexpr double kPi = 3.14159265358979323846;

void ExpectMatrixNear(const Matrix4& a, const Matrix4& b, double tol) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a[i], b[i], tol) << "element " << i;
}

void ExpectPointNear(const TPoint3D& a, const TPoint3D& b, double tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(ViewMatrix, RotationsTranslationsAndInversesAgreeWithGeometry) {
  struct Case {
    double angle;
    TPoint3D axis, in, out;
  } cases[] = {
      {kPi / 2, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {kPi / 2, {0, 0, 5}, {0, 1, 0}, {-1, 0, 0}},  // the axis is normalised
      {kPi / 2, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {kPi / 2, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {2 * kPi / 3, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},  // a third of a turn about the diagonal
      {1.0, {0, 0, 0}, {1, 2, 3}, {1, 2, 3}},          // no axis: no turn
  };
  for (const Case& c : cases) ExpectPointNear(TransformPoint(MatrixRotate(MatrixIdentity(), c.angle, c.axis), c.in), c.out, 1e-12);

  // m x T(t): translating first, then m.
  const Matrix4 r = MatrixRotate(MatrixIdentity(), 0.7, {1, 2, 3});
  const Matrix4 m = MatrixTranslate(r, {1, -2, 0.5});
  ExpectPointNear(TransformPoint(m, {0, 0, 0}), TransformPoint(r, {1, -2, 0.5}), 1e-12);

  Matrix4 inverse;
  const Matrix4 f = MatrixMultiply(FrustumMatrix(-1, 1, -0.5, 0.5, 6, 12), m);
  ASSERT_TRUE(MatrixInvert(f, inverse));
  ExpectMatrixNear(MatrixMultiply(inverse, f), MatrixIdentity(), 1e-12);
  Matrix4 zero{};
  EXPECT_FALSE(MatrixInvert(zero, inverse));

  // The frustum of the views: near plane 6 maps to depth -1, far plane 12 to +1.
  const Matrix4 p = FrustumMatrix(-1, 1, -1, 1, 6, 12);
  EXPECT_DOUBLE_EQ(p[0], 6.0);
  EXPECT_DOUBLE_EQ(p[10], -3.0);
  EXPECT_DOUBLE_EQ(p[14], -24.0);
  EXPECT_NEAR(TransformPoint(p, {0, 0, -6}).z, -1, 1e-12);
  EXPECT_NEAR(TransformPoint(p, {0, 0, -12}).z, 1, 1e-12);
  EXPECT_NEAR(TransformPoint(p, {1, 1, -6}).x, 1, 1e-12);  // the near window's corner
}

// A 3D view of 201 x 101 pixels of 0.1 mm as it stands after its first size message.
struct CameraAtRest {
  CameraAtRest() {
    viewport.width = 201;
    viewport.height = 101;
    camera.LayoutPanels(viewport);
    camera.ResetView();
    camera.ZoomToRect(client, client);
  }
  C3DCamera camera;
  GLViewport viewport;
  PixelRect client{0, 0, 201, 101};
};

TEST(Camera3D, CentrePixelLooksAlongTheViewAxisThroughTheModelCentre) {
  CameraAtRest v;
  common::TBox3D box;
  box.SetCorners({0.1, 0.2, -0.3}, {0.5, 0.3, 0.1});
  ASSERT_TRUE(v.camera.FitToBox(box));
  EXPECT_DOUBLE_EQ(v.camera.model_size, 0.4);
  for (double angle : {0.0, 0.9, 2.5}) {
    v.camera.orientation = MatrixRotate(v.camera.default_orientation, angle, {1, -2, 0.5});
    PickRay ray;
    ASSERT_TRUE(v.camera.PickRayAt(100, 50, ray));
    // The eye looks along its own -z; in model coordinates that is minus the orientation's third row.
    const Matrix4& o = v.camera.orientation;
    ExpectPointNear(ray.direction, {-o[2], -o[6], -o[10]}, 1e-9);
    // The ray passes through the point looked at.
    const TPoint3D c = box.GetCentre();
    const TPoint3D d{c.x - ray.origin.x, c.y - ray.origin.y, c.z - ray.origin.z};
    const double along = d.x * ray.direction.x + d.y * ray.direction.y + d.z * ray.direction.z;
    ExpectPointNear({ray.origin.x + along * ray.direction.x, ray.origin.y + along * ray.direction.y,
                     ray.origin.z + along * ray.direction.z}, c, 1e-9);
  }
}

TEST(Camera3D, ProjectAndUnProjectAreInverse) {
  CameraAtRest v;
  v.camera.look_at = {1, 2, 3};
  v.camera.model_size = 0.5;
  for (const TPoint3D& p : {TPoint3D{1, 2, 3}, TPoint3D{1.2, 1.9, 3.1}, TPoint3D{0.8, 2.2, 2.9}}) {
    TPoint3D w, back;
    ASSERT_TRUE(v.camera.Project(p, w));
    EXPECT_GT(w.z, 0.0);
    EXPECT_LT(w.z, 1.0);
    ASSERT_TRUE(v.camera.UnProject(w, back));
    ExpectPointNear(back, p, 1e-9);
  }
}

TEST(Camera3D, FitShowsTheWholeBoxWithRoomAround) {
  const struct {
    TPoint3D lo, hi;
  } boxes[] = {{{0, 0, 0}, {1, 1, 1}}, {{-0.2, 0, 0}, {0.2, 0.01, 0.05}}, {{5, 5, 5}, {5.1, 7, 5.3}}};
  for (const auto& b : boxes) {
    CameraAtRest v;
    common::TBox3D box;
    box.SetCorners(b.lo, b.hi);
    ASSERT_TRUE(v.camera.FitToBox(box));
    double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
    for (int k = 0; k < 8; ++k) {
      const TPoint3D corner{k & 1 ? b.hi.x : b.lo.x, k & 2 ? b.hi.y : b.lo.y, k & 4 ? b.hi.z : b.lo.z};
      TPoint3D w;
      ASSERT_TRUE(v.camera.Project(corner, w));
      xmin = std::min(xmin, w.x);
      xmax = std::max(xmax, w.x);
      ymin = std::min(ymin, w.y);
      ymax = std::max(ymax, w.y);
    }
    // Inside the panel (the box of the model size spans -1..1 about the point looked at, seen
    // from 9 through a window of half height 1 at 6), and large enough to be read: the largest
    // extent spans more than a third of the height.
    EXPECT_GT(ymin, 0.0);
    EXPECT_LT(ymax, 101.0);
    EXPECT_GT(xmin, 0.0);
    EXPECT_LT(xmax, 201.0);
    EXPECT_GT(std::max(xmax - xmin, ymax - ymin), 101.0 / 3);
  }
  C3DCamera camera;
  common::TBox3D flat;
  flat.SetCorners({1, 1, 1}, {1, 1, 1});
  EXPECT_FALSE(camera.FitToBox(flat));
  EXPECT_DOUBLE_EQ(camera.model_size, 2.0);
}

TEST(Camera3D, TurnsAboutTheCentreKeepItOnScreen) {
  CameraAtRest v;
  v.camera.look_at = {0.5, 0.5, 0.5};
  v.camera.model_size = 1;
  v.camera.SetRotationCentre({0.7, 0.4, 0.6});
  TPoint3D before;
  ASSERT_TRUE(v.camera.Project(v.camera.RotationCentre(), before));
  for (int axis = 0; axis < 3; ++axis) {
    v.camera.RotateAboutCentre(axis, 0.3 + axis);
    TPoint3D after;
    ASSERT_TRUE(v.camera.Project(v.camera.RotationCentre(), after));
    ExpectPointNear(after, before, 1e-4);  // the centre's eye position is single precision
  }
}

TEST(Camera3D, KeysTurnByTheirSteps) {
  struct Case {
    CameraKey key;
    bool ctrl, shift;
    int axis;
    double degrees;
  } cases[] = {
      {CameraKey::kPageUp, false, false, 2, -5}, {CameraKey::kPageDown, true, false, 2, 25},
      {CameraKey::kLeft, false, true, 1, -1},    {CameraKey::kRight, false, false, 1, 5},
      {CameraKey::kUp, true, false, 0, -25},     {CameraKey::kDown, false, true, 0, 1},
  };
  for (const Case& c : cases) {
    C3DCamera camera;
    camera.ResetView();
    const Matrix4 start = camera.orientation;
    ASSERT_TRUE(camera.RotateByKey(c.key, c.ctrl, c.shift));
    const TPoint3D axis{c.axis == 0 ? 1.0 : 0, c.axis == 1 ? 1.0 : 0, c.axis == 2 ? 1.0 : 0};
    ExpectMatrixNear(camera.orientation, MatrixMultiply(MatrixRotate(MatrixIdentity(), c.degrees * kPi / 180, axis), start), 1e-12);
  }
  C3DCamera camera;
  EXPECT_FALSE(camera.RotateByKey(CameraKey::kOther, false, false));
}

TEST(Camera3D, RotationDrags) {
  CameraAtRest v;
  const Matrix4 start = v.camera.orientation;
  // Free: a drag that comes back to its start restores the orientation exactly.
  v.camera.BeginRotate(60, 40, false, nullptr);
  EXPECT_TRUE(v.camera.RotateTo(140, 90, false, false, 100, 50));
  EXPECT_NE(v.camera.orientation, start);
  EXPECT_TRUE(v.camera.RotateTo(60, 40, false, false, 100, 50));
  EXPECT_EQ(v.camera.orientation, start);
  // 150 pixels to the right turn by a quarter turn about the eye's y axis.
  EXPECT_TRUE(v.camera.RotateTo(210, 40, false, false, 100, 50));
  ExpectMatrixNear(v.camera.orientation, MatrixMultiply(MatrixRotate(MatrixIdentity(), kPi / 2, {0, 1, 0}), start), 1e-12);
  v.camera.EndRotate(false);
  EXPECT_EQ(v.camera.orientation, start);
  EXPECT_FALSE(v.camera.IsRotating());

  // Constrained from the window's centre: nothing turns.
  v.camera.BeginRotate(100, 50, true, nullptr);
  v.camera.RotateTo(130, 10, false, false, 100, 50);
  EXPECT_EQ(v.camera.orientation, start);
  v.camera.EndRotate(true);
  // Constrained elsewhere: about the eye's z by the angle swept round the centre.
  v.camera.BeginRotate(110, 50, true, nullptr);
  v.camera.RotateTo(100, 60, false, false, 100, 50);
  ExpectMatrixNear(v.camera.orientation, MatrixMultiply(MatrixRotate(MatrixIdentity(), -kPi / 2, {0, 0, 1}), start), 1e-12);
  EXPECT_FALSE(v.camera.RotateTo(90, 50, false, true, 100, 50));  // the middle button does nothing
  v.camera.EndRotate(true);
}

TEST(Camera3D, PanStepsMoveTheViewWithTheCursor) {
  CameraAtRest v;
  v.camera.page[0] = v.camera.page[1] = 0.5;
  TPoint3D before, after;
  ASSERT_TRUE(v.camera.Project(v.camera.look_at, before));
  v.camera.BeginRotate(100, 50, false, nullptr);
  ASSERT_TRUE(v.camera.PanTo(110, 45, v.client));  // right and up
  ASSERT_TRUE(v.camera.Project(v.camera.look_at, after));
  EXPECT_GT(after.x, before.x);
  EXPECT_GT(after.y, before.y);  // GL rows run upwards
  // 10 of 201 pixels at page 0.5 (2,500,000 bar units): four pages a client width.
  EXPECT_NEAR(v.camera.scroll[0], -(10.0 / 201 * 4 * 2500000) * 2 / (10000000 - 2500000 - 1), 1e-6);
  EXPECT_LT(v.camera.scroll[1], 0.0);  // the vertical bar's top is +1: the view went down
  EXPECT_FALSE(v.camera.PanTo(300, 45, v.client));  // outside the client: nothing
  v.camera.EndRotate(true);
}

TEST(Camera3D, RotationCentreFollowsTheSurfaceOnlyWhenZoomedIn) {
  CameraAtRest v;
  common::TBox3D box;
  box.SetCorners({0, 0, 0}, {1, 1, 1});
  v.camera.FitToBox(box);
  // The point of the box's face towards the default view (z = 1) under one pixel's centre.
  const int px = 120, py = 40;
  PickRay ray;
  ASSERT_TRUE(v.camera.PickRayAt(px, py, ray));
  const double t = (1.0 - ray.origin.z) / ray.direction.z;
  const TPoint3D surface{ray.origin.x + t * ray.direction.x, ray.origin.y + t * ray.direction.y, 1.0};
  ASSERT_TRUE(common::PointInBox(box, surface, 0));
  TPoint3D w;
  ASSERT_TRUE(v.camera.Project(surface, w));
  double depth = w.z;
  v.camera.BeginRotate(px, py, false, &depth);
  ExpectPointNear(v.camera.RotationCentre(), v.camera.look_at, 0);
  v.camera.EndRotate(true);

  v.camera.zoom_factor = 0.5;
  // Zoomed in, the depth read under the pixel gives the surface point.
  v.camera.BeginRotate(px, py, false, &depth);
  ExpectPointNear(v.camera.RotationCentre(), surface, 1e-9);
  v.camera.EndRotate(true);
  // Without a depth: the middle of the pick ray's run through the model box, off the centre.
  v.camera.BeginRotate(px, py, false, nullptr);
  const TPoint3D c = v.camera.RotationCentre();
  EXPECT_TRUE(common::PointInBox(box, c, 1e-9));
  const TPoint3D d{c.x - ray.origin.x, c.y - ray.origin.y, c.z - ray.origin.z};
  TPoint3D cross;
  common::CrossProduct(cross, d, ray.direction);
  EXPECT_NEAR(std::sqrt(cross.x * cross.x + cross.y * cross.y + cross.z * cross.z), 0, 1e-9);
  EXPECT_GT(std::fabs(c.y - 0.5), 0.05);
  v.camera.EndRotate(true);
}

TEST(Camera3D, WheelZoomsAboutTheCursor) {
  struct Case {
    int delta;
    bool invert;
    double factor;
  } cases[] = {{120, false, 0.75}, {-240, false, 1.25 * 1.25}, {120, true, 1.25}, {60, false, 1.0}, {-119, false, 1.0}};
  for (const Case& c : cases) {
    CameraAtRest v;
    const Matrix4 projection = v.camera.ProjectionMatrix();
    TPoint3D under;
    ASSERT_TRUE(v.camera.UnProject({40.5, 101 - 30.5, 0.5}, under));
    ASSERT_TRUE(v.camera.ZoomByWheel(c.delta, c.invert, 40, 30, v.client));
    EXPECT_DOUBLE_EQ(v.camera.zoom_factor, c.factor);
    TPoint3D w;
    ASSERT_TRUE(v.camera.Project(under, w));
    EXPECT_NEAR(w.x, 40.5, 1.0);  // the zoom rectangle is whole pixels
    EXPECT_NEAR(w.y, 101 - 30.5, 1.0);
    if (c.factor == 1.0) ExpectMatrixNear(v.camera.ProjectionMatrix(), projection, 1e-12);
  }
  CameraAtRest v;
  EXPECT_FALSE(v.camera.ZoomByWheel(120, false, 201, 30, v.client));
  EXPECT_DOUBLE_EQ(v.camera.zoom_factor, 1.0);
}

TEST(Camera3D, KeyZoomNeedsCtrlOrShift) {
  CameraAtRest v;
  const Matrix4 projection = v.camera.ProjectionMatrix();
  EXPECT_TRUE(v.camera.ZoomByKey(CameraKey::kUp, false, false, v.client));
  ExpectMatrixNear(v.camera.ProjectionMatrix(), projection, 1e-12);
  EXPECT_TRUE(v.camera.ZoomByKey(CameraKey::kUp, true, false, v.client));
  EXPECT_DOUBLE_EQ(v.camera.zoom_factor, 0.875);
  EXPECT_TRUE(v.camera.ZoomByKey(CameraKey::kDown, false, true, v.client));
  EXPECT_DOUBLE_EQ(v.camera.zoom_factor, 0.875 * 1.03);
  EXPECT_FALSE(v.camera.ZoomByKey(CameraKey::kLeft, true, false, v.client));
}

TEST(Camera3D, CancelledZoomDragRestoresEverything) {
  CameraAtRest v;
  const Matrix4 projection = v.camera.ProjectionMatrix();
  const C3DCamera before = v.camera;
  v.camera.BeginZoom(v.client, 100, 50);
  v.camera.ZoomTo(100, 30);
  v.camera.ZoomTo(100, -200);  // a fast step upwards still leaves a window
  for (double e : v.camera.ProjectionMatrix()) EXPECT_TRUE(std::isfinite(e));
  EXPECT_LT(v.camera.zoom_factor, 1.0);
  EXPECT_LT(v.camera.page[0], 1.0);
  v.camera.EndZoom(false);
  ExpectMatrixNear(v.camera.ProjectionMatrix(), projection, 0);
  EXPECT_EQ(v.camera.zoom_factor, before.zoom_factor);
  EXPECT_EQ(v.camera.page[0], before.page[0]);
  EXPECT_EQ(v.camera.zoom_window, before.zoom_window);

  // Dragging down by 40 pixels zooms out by 2; committed, it stays.
  v.camera.BeginZoom(v.client, 100, 50);
  v.camera.ZoomTo(100, 90);
  v.camera.EndZoom(true);
  EXPECT_DOUBLE_EQ(v.camera.zoom_factor, 2.0);
  EXPECT_NEAR(v.camera.current_window.xmax - v.camera.current_window.xmin,
              2 * (before.current_window.xmax - before.current_window.xmin), 0.05);
}

TEST(Camera3D, CornerPanelsTouchTheirCorners) {
  C3DCamera camera({{0, 0, 0, 0, 0, 0}, {2, 1, 0, 0, 5, 5}, {2, 2, 0, 0, 5, 5}, {2, 3, 0, 0, 5, 5},
                    {2, 4, 0, 0, 5, 5}, {1, 0, 2, 3, 8, 6}});
  GLViewport vp;
  vp.width = 200;
  vp.height = 100;
  camera.LayoutPanels(vp);
  struct Expect {
    int x, y, w, h;
  } expected[] = {{0, 0, 200, 100}, {0, 0, 51, 51}, {0, 49, 51, 51}, {149, 0, 51, 51}, {149, 49, 51, 51}, {20, 30, 61, 31}};
  for (int i = 0; i < camera.PanelCount(); ++i) {
    const GLOrthoView& p = camera.Panel(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(p.x, expected[i].x);
    EXPECT_EQ(p.y, expected[i].y);
    EXPECT_EQ(p.width, expected[i].w);
    EXPECT_EQ(p.height, expected[i].h);
  }
  // 21 pixels covered at the top-left corner: the top-left panel starts below them, the others stay.
  camera.LayoutPanels(vp, 21);
  EXPECT_EQ(camera.Panel(2).y, 49 - 21);
  EXPECT_EQ(camera.Panel(2).x, 0);
  EXPECT_EQ(camera.Panel(2).height, 51);
  EXPECT_EQ(camera.Panel(4).y, 49);
  EXPECT_EQ(camera.Panel(1).y, 0);
  // A panel's projection keeps a square square on the surface, here on a wide panel.
  const Matrix4 g = camera.GadgetProjection(0);
  EXPECT_NEAR(TransformPoint(g, {1, 0, 0}).x * 200 / 2, TransformPoint(g, {0, 1, 0}).y * 100 / 2, 1e-12);
  EXPECT_GT(TransformPoint(g, {0, 1, 0}).y, 0.1);
}

}  // namespace
}  // namespace modeller
