#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/archive/byte_stream.hpp"
#include "views/scene/scene_camera.hpp"
#include "views/scene/tests/scene_fixture.hpp"

namespace viewer {
namespace {

void ExpectPixel(const Point3& p, double x, double y, const char* what) {
  EXPECT_NEAR(p.x, x, 1e-9) << what;
  EXPECT_NEAR(p.y, y, 1e-9) << what;
}

TEST(SceneCamera, ProjectsRotatesZoomsPansAndResets) {
  CSceneCamera c;
  c.SetBox({0, 0, 0}, {4, 4, 4});
  const double s = 200 / std::sqrt(48.0);  // the diagonal fills the smaller side
  EXPECT_NEAR(c.Scale(300, 200), s, 1e-12);
  ExpectPixel(c.ToPixel({2, 2, 2}, 300, 200), 150, 100, "centre");
  ExpectPixel(c.ToPixel({3, 4, 0}, 300, 200), 150 + s, 100 - 2 * s, "x right, y up");
  EXPECT_NEAR(c.ToPixel({2, 2, 4}, 300, 200).z, 2, 1e-12);  // +z towards the eye

  c.Rotate({0, 1, 0}, M_PI / 2);  // about the view's vertical: +z comes to the right
  ExpectPixel(c.ToPixel({2, 2, 3}, 300, 200), 150 + s, 100, "turned");
  c.Zoom(2);
  ExpectPixel(c.ToPixel({2, 2, 3}, 300, 200), 150 + 2 * s, 100, "zoomed");
  c.PanPixels(10, -20, 300, 200);
  ExpectPixel(c.ToPixel({2, 2, 3}, 300, 200), 160 + 2 * s, 80, "panned");
  c.Reset();
  ExpectPixel(c.ToPixel({3, 4, 0}, 300, 200), 150 + s, 100 - 2 * s, "reset");
}

TEST(SceneCamera, AViewStateCapturedAndRestoredGivesTheSamePictureAndABrokenOneIsRefused) {
  CSceneCamera c;
  c.SetBox({0, 0, 0}, {4, 4, 4});
  c.Rotate({1, 1, 0}, 0.4);
  c.Zoom(1.5);
  c.PanPixels(5, 9, 200, 200);
  const CSceneViewState saved = c.CaptureViewState();
  const Point3 before = c.ToPixel({1, 3, 2}, 200, 200);
  EXPECT_EQ(saved.matrix[3], 0);
  EXPECT_EQ(saved.matrix[15], 1);
  c.Rotate({0, 0, 1}, 1.0);
  c.Reset();
  ASSERT_TRUE(c.RestoreViewState(saved));
  const Point3 after = c.ToPixel({1, 3, 2}, 200, 200);
  EXPECT_NEAR(after.x, before.x, 1e-9);
  EXPECT_NEAR(after.y, before.y, 1e-9);
  CSceneViewState bad[4] = {saved, saved, saved, saved};
  bad[0].matrix[0] = 2;  // not a rotation
  bad[1].matrix[5] = std::nan("");
  bad[2].zoom = 0;
  bad[3].pan_y = INFINITY;
  for (const CSceneViewState& b : bad) {
    EXPECT_FALSE(c.RestoreViewState(b));
    EXPECT_NEAR(c.ToPixel({1, 3, 2}, 200, 200).x, before.x, 1e-9);  // unchanged
  }
}

TEST(SceneCamera, TheGlMatricesAgreeWithTheCpuProjectionInBothProjections) {
  for (bool perspective : {false, true}) {
  SCOPED_TRACE(perspective);
  CSceneCamera c;
  c.SetPerspective(perspective);
  c.SetBox({-1, 0, 2}, {3, 1, 5});
  c.Rotate({1, 2, 0.5}, 0.7);
  c.Zoom(1.7);
  c.PanPixels(13, 7, 320, 240);
  const auto p = c.Projection(320, 240), m = c.ModelView();
  for (const Point3& q : {Point3{-1, 0, 2}, Point3{3, 1, 5}, Point3{0.3, 0.9, 4.1}}) {
    double eye[4] = {0, 0, 0, 0}, clip[4] = {0, 0, 0, 0};
    const double in[4] = {q.x, q.y, q.z, 1};
    for (int i = 0; i < 4; ++i)
      for (int k = 0; k < 4; ++k) eye[i] += m[k * 4 + i] * in[k];
    for (int i = 0; i < 4; ++i)
      for (int k = 0; k < 4; ++k) clip[i] += p[k * 4 + i] * eye[k];
    const Point3 px = c.ToPixel(q, 320, 240);
    EXPECT_NEAR((clip[0] / clip[3] + 1) * 160, px.x, 1e-9);
    EXPECT_NEAR((1 - clip[1] / clip[3]) * 120, px.y, 1e-9);
    EXPECT_LT(std::fabs(clip[2] / clip[3]), 1.0);  // inside the depth range
    // The ray through the point's pixel passes through the point.
    Point3 o, d;
    c.PixelRay(px.x - 0.5, px.y - 0.5, 320, 240, o, d);
    const double t = (q.x - o.x) * d.x + (q.y - o.y) * d.y + (q.z - o.z) * d.z;
    EXPECT_GT(t, 0);
    EXPECT_NEAR(std::hypot(o.x + t * d.x - q.x, o.y + t * d.y - q.y, o.z + t * d.z - q.z), 0, 1e-9);
  }
  }
}

TEST(SceneCamera, PerspectiveShowsNearThingsLargerAndKeepsTheScaleAtTheCentre) {
  CSceneCamera c;
  c.SetBox({0, 0, 0}, {4, 4, 4});
  c.SetPerspective(true);
  const double s = 200 / std::sqrt(48.0), e = 2 * std::sqrt(48.0);
  ExpectPixel(c.ToPixel({3, 2, 2}, 200, 200), 100 + s, 100, "centre depth");
  ExpectPixel(c.ToPixel({3, 2, 4}, 200, 200), 100 + s * e / (e - 2), 100, "nearer");
  ExpectPixel(c.ToPixel({3, 2, 0}, 200, 200), 100 + s * e / (e + 2), 100, "farther");
}

TEST(SceneCamera, TheSevenDirectionsShowTheModelFromTheirSides) {
  struct Case {
    int direction;
    Point3 towards_eye, right;
  };
  const double c3 = 1 / std::sqrt(3.0), c2 = 1 / std::sqrt(2.0);
  const Case cases[] = {
      {CSceneCamera::kFront, {0, 0, 1}, {1, 0, 0}},    {CSceneCamera::kBack, {0, 0, -1}, {-1, 0, 0}},
      {CSceneCamera::kLeft, {-1, 0, 0}, {0, 0, 1}},    {CSceneCamera::kRight, {1, 0, 0}, {0, 0, -1}},
      {CSceneCamera::kTop, {0, 1, 0}, {1, 0, 0}},      {CSceneCamera::kBottom, {0, -1, 0}, {1, 0, 0}},
      {CSceneCamera::kIsometric, {c3, c3, c3}, {c2, 0, -c2}},
  };
  for (const Case& k : cases) {
    CSceneCamera c;
    c.SetBox({-1, -1, -1}, {1, 1, 1});
    c.Rotate({1, 1, 0}, 0.3);
    c.SetDirection(k.direction);
    const Point3 eye = c.ToView(k.towards_eye), right = c.ToView(k.right);
    EXPECT_NEAR(eye.z, 1, 1e-12) << k.direction;
    EXPECT_NEAR(right.x, 1, 1e-12) << k.direction;
    // Still a rotation: a view state of it is accepted.
    EXPECT_TRUE(CSceneCamera{}.RestoreViewState(c.CaptureViewState())) << k.direction;
  }
}

TEST(SceneCamera, ZoomToBoxCentresTheBoxAndFillsTheViewWithIt) {
  CSceneCamera c;
  c.SetBox({0, 0, 0}, {4, 4, 4});
  c.Rotate({0, 1, 0}, 0.5);
  ASSERT_TRUE(c.ZoomToBox({1, 1, 1}, {2, 2, 2}));
  ExpectPixel(c.ToPixel({1.5, 1.5, 1.5}, 200, 200), 100, 100, "middle");
  EXPECT_NEAR(c.Scale(200, 200), 200 / std::sqrt(3.0), 1e-9);
  const auto before = c.CaptureViewState();
  EXPECT_FALSE(c.ZoomToBox({1, 1, 1}, {0, 2, 2}));
  EXPECT_FALSE(c.ZoomToBox({1, 1, 1}, {2, std::nan(""), 2}));
  EXPECT_EQ(c.CaptureViewState().zoom, before.zoom);
}

TEST(SceneCamera, AViewStateGoesThroughAnArchiveAndADamagedOneIsRefusedWhole) {
  CSceneCamera c;
  c.SetBox({0, 0, 0}, {4, 4, 4});
  c.Rotate({1, 2, 3}, 0.8);
  c.Zoom(3);
  c.PanPixels(4, -7, 200, 100);
  CSceneViewState state = c.CaptureViewState();
  common::MemorySink sink;
  {
    common::Archive out(sink);
    SerializeSceneViewState(out, state);
  }
  ASSERT_EQ(sink.bytes().size(), 19u * 8);
  CSceneViewState read;
  {
    common::MemorySource source(sink.bytes());
    common::Archive in(source);
    SerializeSceneViewState(in, read);
  }
  EXPECT_EQ(read.matrix, state.matrix);
  EXPECT_EQ(read.zoom, 3);
  EXPECT_EQ(read.pan_y, state.pan_y);
  // Damaged: a matrix entry (no rotation), the zoom, a pan, the end cut off.
  const auto damaged = [&](std::size_t at, double value, std::size_t keep) {
    std::vector<std::uint8_t> bytes = sink.bytes();
    if (at < 19) std::memcpy(bytes.data() + 8 * at, &value, 8);
    bytes.resize(keep);
    common::MemorySource source(bytes);
    common::Archive in(source);
    CSceneViewState kept;
    EXPECT_THROW(SerializeSceneViewState(in, kept), common::ArchiveError) << at;
    EXPECT_EQ(kept.zoom, 1) << at;
    EXPECT_EQ(kept.matrix[0], 1) << at;
  };
  damaged(1, 0.5, 152);
  damaged(16, 0, 152);
  damaged(16, 1e7, 152);
  damaged(18, std::nan(""), 152);
  damaged(99, 0, 150);
}

TEST(ScenePicking, TheRayThroughAPixelPicksTheComponentNearestTheEyeFromEverySide) {
  testing::SceneWorld w;
  SceneMesh mesh;
  BuildSceneMesh(*w.main, w.items, w.Settings(), mesh);
  CSceneCamera c;
  c.SetBox(mesh.box_min, mesh.box_max);
  const auto pick = [&](const Point3& at) {
    const Point3 px = c.ToPixel(at, 200, 200);
    return PickSceneItem(mesh, c, std::floor(px.x), std::floor(px.y), 200, 200);
  };
  EXPECT_EQ(pick({2.5, 2.5, 2}), 1);  // B lies in front of A
  EXPECT_EQ(pick({1.5, 1.5, 2}), 0);
  EXPECT_EQ(pick({0.5, 3.5, 2}), -1);
  c.Rotate({0, 1, 0}, M_PI);  // from behind, A is in front
  EXPECT_EQ(pick({2.5, 2.5, 2}), 0);
  c.Reset();
  c.Rotate({1, 0, 0}, M_PI / 2);  // +y now faces the eye: the ray runs down through B only
  c.Zoom(3);
  EXPECT_EQ(pick({2.5, 1, 2.5}), 1);
  // A hidden item is not picked; the one behind it is.
  w.items[1].hidden = true;
  BuildSceneMesh(*w.main, w.items, w.Settings(), mesh);
  c.Reset();
  EXPECT_EQ(pick({2.5, 2.5, 2}), 0);
}

}  // namespace
}  // namespace viewer
