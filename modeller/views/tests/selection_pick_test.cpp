#include "modeller/views/selection_pick.hpp"

#include <gtest/gtest.h>

#include "modeller/views/camera_3d.hpp"

namespace modeller {
namespace {

using HitNames = std::vector<std::uint32_t>;

TEST(SelectionHits, RecordsAreReadUpToTheBufferEndAndARecordCutByItIsDropped) {
  // Two records ([0, 7] and [0, 3, 5]) and a third whose names run past the end.
  const std::uint32_t buffer[] = {2, 100, 200, 0, 7, 3, 50, 60, 0, 3, 5, 4, 1, 2, 0};
  const std::vector<SelectionHit> hits = ReadSelectionHits(buffer, std::size(buffer), 3);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].names, (HitNames{0, 7}));
  EXPECT_EQ(hits[0].zmin, 100u);
  EXPECT_EQ(hits[1].names, (HitNames{0, 3, 5}));
  EXPECT_EQ(hits[1].zmax, 60u);
  // A count larger than the records there, a header cut by the end, an overflow.
  EXPECT_EQ(ReadSelectionHits(buffer, 4, 1).size(), 0u);
  EXPECT_EQ(ReadSelectionHits(buffer, 2, 1).size(), 0u);
  EXPECT_EQ(ReadSelectionHits(buffer, std::size(buffer), -1).size(), 0u);
  const std::uint32_t huge[] = {0xFFFFFFFFu, 1, 2, 0};
  EXPECT_EQ(ReadSelectionHits(huge, std::size(huge), 1).size(), 0u);
}

TEST(SelectionHits, APointPickTakesTheNearestRecordWithANameAndWhileMeasuringOneWithAFace) {
  const auto hit = [](std::uint32_t zmin, HitNames names) { return SelectionHit{zmin, zmin, std::move(names)}; };
  struct Case {
    std::vector<SelectionHit> hits;
    bool measuring;
    int chosen;
  };
  const Case cases[] = {
      {{}, false, -1},
      {{hit(900, {0, 1}), hit(300, {0, 2}), hit(500, {0, 3})}, false, 1},
      // Equally near: the first stays.
      {{hit(300, {0, 1}), hit(300, {0, 2})}, false, 0},
      // A nearer record without names does not replace.
      {{hit(900, {0, 1}), hit(100, {})}, false, 0},
      // Measuring: only a record with a face (more than two names) replaces.
      {{hit(900, {0, 1, 4}), hit(100, {0, 2}), hit(500, {0, 3, 1})}, true, 2},
      {{hit(900, {0, 1}), hit(100, {0, 2})}, true, 0},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(ChoosePointHit(cases[i].hits, cases[i].measuring), cases[i].chosen) << i;
}

TEST(SelectionHits, TheBufferDoublesUntilTheHitsFitStaysGrownAndGivesNoneBeyondItsLargestSize) {
  // A pass that needs 300 entries.
  std::vector<int> sizes;
  const auto needs_300 = [&sizes](std::uint32_t* buffer, int size) {
    sizes.push_back(size);
    if (size < 300) return -1;
    buffer[0] = 1, buffer[1] = 5, buffer[2] = 6, buffer[3] = 9;
    return 1;
  };
  int size = kPointPickBuffer;
  const std::vector<SelectionHit> hits = RunSelectionPass(size, needs_300);
  EXPECT_EQ(sizes, (std::vector<int>{64, 128, 256, 512}));
  EXPECT_EQ(size, 512);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].names, (HitNames{9}));
  sizes.clear();
  RunSelectionPass(size, needs_300);
  EXPECT_EQ(sizes, (std::vector<int>{512}));  // kept for the next pick
  // A pass that never fits: up to the largest size, then nothing.
  sizes.clear();
  size = 8192;
  EXPECT_TRUE(RunSelectionPass(size, [&sizes](std::uint32_t*, int s) { return sizes.push_back(s), -1; }).empty());
  EXPECT_EQ(sizes, (std::vector<int>{8192, 16384, 32768}));
  EXPECT_EQ(size, kLargestPickBuffer);
}

TEST(SelectionHits, ARubberBandIsOneRegionUpToFortyPixelsAndTilesCoveringItBeyond) {
  const auto same = [](const PickRegion& a, const PickRegion& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  };
  std::vector<PickRegion> r = RectPickRegions(10, 20, 50, 31);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(same(r[0], {30, 25, 40, 10}));
  // 100 x 50 from (0, 0): columns at 0, 40, 80 (the last 20 wide), rows at 0 and 40 (10 high).
  r = RectPickRegions(0, 0, 100, 50);
  ASSERT_EQ(r.size(), 6u);
  EXPECT_TRUE(same(r[0], {20, 20, 40, 40}));
  EXPECT_TRUE(same(r[1], {20, 45, 40, 10}));
  EXPECT_TRUE(same(r[5], {90, 45, 20, 10}));
  // A last column one pixel wide keeps a region of one pixel each side, not one of no width.
  r = RectPickRegions(0, 0, 81, 30);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_TRUE(same(r[2], {81, 15, 2, 30}));
  // Every pixel of a band lies in some region.
  r = RectPickRegions(3, 7, 130, 95);
  for (int x = 3; x < 130; ++x)
    for (int y = 7; y < 95; ++y) {
      bool inside = false;
      for (const PickRegion& g : r)
        inside = inside || (std::abs(2 * (x - g.x) + 1) <= g.width + 1 && std::abs(2 * (y - g.y) + 1) <= g.height + 1);
      ASSERT_TRUE(inside) << x << " " << y;
    }
}

TEST(SelectionHits, ABoxsPictureMeetsTheRegionsItCanReachAndOneBehindTheEyeEveryRegion) {
  C3DCamera camera;
  camera.FitToBox({0, 0, 0, 1, 1, 1});
  camera.orientation = MatrixIdentity();  // looking along -z
  GLViewport window;
  window.SetFromWindow(200, 200, 96, 96);
  camera.LayoutPanels(window);
  const Matrix4 mvp = MatrixMultiply(camera.ProjectionMatrix(), camera.ModelViewMatrix());
  common::TPoint3D centre, corner;
  ASSERT_TRUE(camera.Project({0.5, 0.5, 1}, centre));
  const PictureBounds middle = BoxPictureBounds(mvp, camera.Viewport(), {0.4, 0.4, 0, 0.6, 0.6, 1});
  EXPECT_FALSE(middle.unbounded);
  EXPECT_TRUE(MayMeetRegion(middle, centre.x, centre.y, 3, 3));
  EXPECT_FALSE(MayMeetRegion(BoxPictureBounds(mvp, camera.Viewport(), {0.8, 0.8, 0, 0.9, 0.9, 1}), centre.x,
                             centre.y, 3, 3));
  // A region just beside the picture's corner meets it through its half-pixel spare; one further not.
  ASSERT_TRUE(camera.Project({0.6, 0.6, 1}, corner));
  EXPECT_TRUE(MayMeetRegion(middle, corner.x + 1.9, corner.y, 3, 3));
  EXPECT_FALSE(MayMeetRegion(middle, corner.x + 2.1, corner.y, 3, 3));
  // Inside a rectangle around its picture, between the planes; not when the rectangle cuts it
  // or the box reaches past the far plane.
  EXPECT_TRUE(PictureInside(middle, middle.left - 1, middle.bottom - 1, middle.right + 1, middle.top + 1));
  EXPECT_FALSE(PictureInside(middle, middle.left + 1, middle.bottom - 1, middle.right + 1, middle.top + 1));
  EXPECT_GT(middle.near_depth, 0);
  EXPECT_LT(middle.far_depth, 1);
  const PictureBounds deep = BoxPictureBounds(mvp, camera.Viewport(), {0.45, 0.45, -1000, 0.55, 0.55, 1});
  EXPECT_GT(deep.far_depth, 1);
  EXPECT_FALSE(PictureInside(deep, -1e9, -1e9, 1e9, 1e9));
  // Seen from inside: a corner behind the eye makes it a candidate everywhere.
  const PictureBounds through = BoxPictureBounds(mvp, camera.Viewport(), {0.8, 0.8, 0, 0.9, 0.9, 100});
  EXPECT_TRUE(through.unbounded);
  EXPECT_TRUE(MayMeetRegion(through, 0, 0, 3, 3));
  EXPECT_FALSE(PictureInside(through, -1e9, -1e9, 1e9, 1e9));
}

// The quick test of a snap point's cube never leaves out a region the cube's picture meets (its
// corners projected), leaves out those far off, and is unbounded for a cube reaching behind the eye.
TEST(SelectionHits, ACubesQuickTestKeepsEveryRegionItsPictureMeetsAndLeavesOutFarOnes) {
  C3DCamera camera;
  camera.FitToBox({0, 0, 0, 1, 1, 1});
  camera.orientation = MatrixRotate(MatrixIdentity(), 0.7, {1, 1, 0.3});
  GLViewport window;
  window.SetFromWindow(200, 200, 96, 96);
  camera.LayoutPanels(window);
  const Matrix4 mvp = MatrixMultiply(camera.ProjectionMatrix(), camera.ModelViewMatrix());
  const GLViewRect vp = camera.Viewport();
  int met = 0, left_out = 0;
  for (double half : {0.005, 0.05})
    for (int i = 0; i <= 4; ++i)
      for (int j = 0; j <= 4; ++j)
        for (int k = 0; k <= 4; ++k) {
          const common::TPoint3D p{i / 4.0, j / 4.0, k / 4.0};
          const PictureBounds exact =
              BoxPictureBounds(mvp, vp, {p.x - half, p.y - half, p.z - half, p.x + half, p.y + half, p.z + half});
          for (double x = 0; x < 200; x += 13)
            for (double y = 0; y < 200; y += 13) {
              const bool quick = MayMeetRegion(CubePictureBounds(mvp, vp, p, half), x, y, 3, 3);
              if (MayMeetRegion(exact, x, y, 3, 3)) {
                ASSERT_TRUE(quick) << p.x << " " << p.y << " " << p.z << " at " << x << " " << y;
                ++met;
              } else if (!quick) {
                ++left_out;
              }
            }
        }
  EXPECT_GT(met, 0);
  EXPECT_GT(left_out, 50000);  // nearly all the others
  common::TPoint3D eye;
  ASSERT_TRUE(camera.UnProject({100, 100, 0}, eye));
  EXPECT_TRUE(CubePictureBounds(mvp, vp, eye, 100).unbounded);
  EXPECT_FALSE(CubePictureBounds(mvp, vp, {0.5, 0.5, 0.5}, 0.01).unbounded);
}

}  // namespace
}  // namespace modeller
