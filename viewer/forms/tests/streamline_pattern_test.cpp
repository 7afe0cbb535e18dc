// The streamline pattern's seeds, their clipping, the counts' ranges and the group it makes.
#include "forms/streamline_pattern.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "document/tests/doc_fixture.hpp"

namespace viewer::forms {
namespace {

TEST(StreamlinePattern, GridsAndRingsGiveTheirSeeds) {
  PatternAxes axes;  // normal X, in-plane Y and Z
  const Point3 c{1, 1, 1};
  EXPECT_EQ(RectangularPattern(c, axes, 2, 3, 3, 4, false).size(), 12u);
  const std::vector<Point3> border = RectangularPattern(c, axes, 2, 3, 3, 4, true);
  ASSERT_EQ(border.size(), 10u);
  // The first column's two ends, then along the first axis.
  EXPECT_EQ(border[0].y, 0);
  EXPECT_EQ(border[0].z, -0.5);
  EXPECT_EQ(border[1].z, 2.5);
  EXPECT_EQ(border[0].x, 1);
  EXPECT_EQ(RectangularPattern(c, axes, 2, 3, 2, 4, true).size(), 8u);  // nothing inside to leave out
  const std::vector<Point3> one = RectangularPattern(c, axes, 2, 3, 1, 2, false);
  ASSERT_EQ(one.size(), 2u);
  EXPECT_EQ(one[0].y, 1);  // a count of 1 stays at the centre
  EXPECT_TRUE(RectangularPattern(c, axes, 2, 3, 0, 2, false).empty());

  // Four on the circle of diameter 1, normal Z: at 0, 90, 180 and 270 degrees in X and Y.
  const std::vector<Point3> ring = CircularPattern(c, 2, 1.0, 4, 1);
  ASSERT_EQ(ring.size(), 4u);
  EXPECT_NEAR(ring[0].x, 1.5, 1e-12);
  EXPECT_NEAR(ring[1].y, 1.5, 1e-12);
  EXPECT_NEAR(ring[2].x, 0.5, 1e-12);
  EXPECT_NEAR(ring[3].y, 0.5, 1e-12);
  for (const Point3& p : ring) EXPECT_EQ(p.z, 1);
  // Three radially: the centre and rings of radius 0.25 and 0.5.
  const std::vector<Point3> rings = CircularPattern(c, 2, 1.0, 4, 3);
  ASSERT_EQ(rings.size(), 9u);
  EXPECT_EQ(rings[0].x, 1);
  EXPECT_NEAR(rings[1].x, 1.25, 1e-12);
  EXPECT_NEAR(rings[2].x, 1.5, 1e-12);
}

TEST(StreamlinePattern, InPlaneAxesKeepTheirSlotsAndTypedCountsAreKeptInTheSpinsRanges) {
  PatternAxes axes;
  axes.SetNormal(1);
  EXPECT_EQ((std::array<int, 3>{axes.first, axes.second, axes.normal}), (std::array<int, 3>{0, 2, 1}));
  axes.SetNormal(2);
  EXPECT_EQ((std::array<int, 3>{axes.first, axes.second, axes.normal}), (std::array<int, 3>{0, 1, 2}));
  axes.SetNormal(0);
  EXPECT_EQ((std::array<int, 3>{axes.first, axes.second, axes.normal}), (std::array<int, 3>{2, 1, 0}));
  for (int bad : {-1, 0, 101, 1000}) EXPECT_FALSE(CountInRange(bad, kRectangleCounts)) << bad;
  EXPECT_TRUE(CountInRange(100, kRectangleCounts));
  EXPECT_FALSE(CountInRange(1, kCircularCounts));
  EXPECT_EQ(CountRangeMessage(kCircularCounts), "Please enter an integer between 2 and 100.");
}

TEST(StreamlinePattern, SeedsOutsideTheEnclosureGoAndApplyAgainReplacesTheGroup) {
  bool removed = false;
  const Point3 lo{0, 0, 0}, hi{4, 2, 1};
  const std::vector<Point3> kept = ClipToEnclosure({{1, 1, 0.5}, {5, 1, 0.5}, {4, 2, 1}}, lo, hi, removed);
  EXPECT_TRUE(removed);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_LT(kept[1].x, 4);  // on the box's face: clamped just inside
  ClipToEnclosure({{1, 1, 0.5}}, lo, hi, removed);
  EXPECT_FALSE(removed);

  CPlot3DDoc doc;
  testing::BuildResult(doc);
  const std::size_t before = doc.streamlines->children.size();
  CObjManNode* first = CreatePatternGroup(doc, {{1, 1, 0.5}, {2, 1, 0.5}}, nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->children.size(), 2u);
  CObjManNode* second = CreatePatternGroup(doc, {{1, 1, 0.5}, {2, 1, 0.5}, {3, 1, 0.5}}, first);
  ASSERT_EQ(doc.streamlines->children.size(), before + 1);
  EXPECT_EQ(doc.streamlines->children.back().get(), second);
  EXPECT_EQ(second->children.size(), 3u);
  // One undo step takes the second group back (and brings the first again).
  ASSERT_TRUE(doc.UndoViewChange());
  ASSERT_EQ(doc.streamlines->children.size(), before + 1);
  EXPECT_EQ(doc.streamlines->children.back()->children.size(), 2u);
}

TEST(StreamlinePattern, AFlatFaceProposesItsNormalAndACentreMovedIntoTheModel) {
  CPlot3DDoc doc;
  testing::BuildResult(doc);  // the model box 4 x 2 x 1
  PatternSettings s;
  PatternAxes axes;
  ProposePattern(doc, nullptr, s, axes);
  EXPECT_EQ(s.centre.x, 2);
  EXPECT_EQ(s.size1, 2);     // the smaller of the box's X and Y extents
  EXPECT_EQ(s.diameter, 2);
}

}  // namespace
}  // namespace viewer::forms
