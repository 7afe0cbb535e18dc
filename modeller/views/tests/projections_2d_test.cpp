#include <gtest/gtest.h>

#include "modeller/views/align_2d.hpp"
#include "modeller/views/projections_2d.hpp"

namespace modeller {
namespace {

// Which world axes each projection shows across, up and towards the viewer: the front view as
// drawn, the rear from behind (x reversed), the top from +y with -z up the screen, the bottom
// from -y, the left from -x, the right from +x.
TEST(Projections2D, EveryKindShowsItsAxesWithTheirDirections) {
  struct Case {
    int kind;
    ProjectionAxes axes;
  } cases[] = {
      {0, {0, 1, 1, 1, 2, 1}},  {1, {0, -1, 1, 1, 2, -1}}, {2, {0, 1, 2, -1, 1, 1}},
      {3, {0, 1, 2, 1, 1, -1}}, {4, {2, 1, 1, 1, 0, -1}},  {5, {2, -1, 1, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    common::CTransform t;
    ASSERT_TRUE(MakeProjectionTransform(c.kind, t));
    const ProjectionAxes a = AxesOf(t);
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(a.h, c.axes.h);
    EXPECT_EQ(a.sh, c.axes.sh);
    EXPECT_EQ(a.v, c.axes.v);
    EXPECT_EQ(a.sv, c.axes.sv);
    EXPECT_EQ(a.depth, c.axes.depth);
    EXPECT_EQ(a.sdepth, c.axes.sdepth);
    EXPECT_EQ(a.LooksAlongY(), c.kind == 2 || c.kind == 3);
    // A model point lands where the axes say.
    const common::TPoint3D p{1, 2, 3};
    double depth = 0;
    const common::TPoint2D q = ToViewPlane(t, p, &depth);
    EXPECT_DOUBLE_EQ(q.x, c.axes.sh * p[c.axes.h]);
    EXPECT_DOUBLE_EQ(q.y, c.axes.sv * p[c.axes.v]);
    EXPECT_DOUBLE_EQ(depth, c.axes.sdepth * p[c.axes.depth]);
  }
  common::CTransform t;
  EXPECT_FALSE(MakeProjectionTransform(6, t));
  EXPECT_FALSE(MakeProjectionTransform(-1, t));
}

TEST(Projections2D, ViewPlaneRectanglesMapBackToModelBoxes) {
  for (int kind = 0; kind < kProjectionKinds; ++kind) {
    common::CTransform t;
    MakeProjectionTransform(kind, t);
    common::TBox3D box;
    box.SetCorners({0.1, 0.2, 0.3}, {0.5, 0.9, 0.4});
    double d0 = 0, d1 = 0;
    const common::TPoint2D a = ToViewPlane(t, box.Min(), &d0), b = ToViewPlane(t, box.Max(), &d1);
    const common::TBox3D back = FromViewPlane(t, {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                                  std::max(a.y, b.y)}, d0, d1);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_DOUBLE_EQ(back.min(axis), box.min(axis)) << kind << " " << axis;
      EXPECT_DOUBLE_EQ(back.max(axis), box.max(axis)) << kind << " " << axis;
    }
  }
}

ProjectionAxes Axes(int kind) {
  common::CTransform t;
  MakeProjectionTransform(kind, t);
  return AxesOf(t);
}

TEST(Align2D, EdgesAndCentresMeetTheReferenceOnTheScreen) {
  const AlignExtent reference{2, 4};
  const std::vector<AlignExtent> objects{{0, 1}, {5, 8}, {3, 3.5, true}};
  struct Case {
    int kind, view, axis;
    double shift0, shift1;
  } cases[] = {
      {kAlignLeft, 0, 0, 2, -3},    // front: left is low x
      {kAlignLeft, 1, 0, 3, -4},    // rear: x reversed, left meets the high x edges
      {kAlignRight, 0, 0, 3, -4},
      {kAlignRight, 1, 0, 2, -3},
      {kAlignTop, 0, 1, 3, -4},     // front: top is high y
      {kAlignTop, 2, 2, 2, -3},     // top view: -z up the screen, top is low z
      {kAlignBottom, 0, 1, 2, -3},
      {kAlignBottom, 2, 2, 3, -4},
      {kAlignHorizontalCentres, 4, 1, 2.5, -3.5},  // centres on the vertical axis
      {kAlignVerticalCentres, 4, 2, 2.5, -3.5},    // centres on the horizontal axis
  };
  for (const Case& c : cases) {
    const AlignResult r = AlignExtents(c.kind, Axes(c.view), reference, objects);
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " view " << c.view);
    EXPECT_EQ(r.axis, c.axis);
    ASSERT_EQ(r.shifts.size(), 3u);
    EXPECT_DOUBLE_EQ(r.shifts[0], c.shift0);
    EXPECT_DOUBLE_EQ(r.shifts[1], c.shift1);
    EXPECT_DOUBLE_EQ(r.shifts[2], 0.0);  // refused: stays
    EXPECT_EQ(r.refused, 1);
  }
  EXPECT_EQ(AlignExtents(kEquispaceHorizontally, Axes(0), reference, objects).axis, -1);
}

TEST(Align2D, EquispaceLeavesEqualGapsBetweenTheOuterTwo) {
  // Widths 1, 2, 1 at centres 0, 1, 10: the middle goes to 5 (gaps of 3.5).
  {
    const std::vector<AlignExtent> objects{{-0.5, 0.5}, {0, 2}, {9.5, 10.5}};
    const AlignResult r = EquispaceExtents(kEquispaceHorizontally, Axes(0), objects);
    EXPECT_EQ(r.axis, 0);
    EXPECT_DOUBLE_EQ(r.shifts[0], 0.0);
    EXPECT_DOUBLE_EQ(1 + r.shifts[1], 5.0);
    EXPECT_DOUBLE_EQ(r.shifts[2], 0.0);
  }
  // Out of order in the list, with a refused inner object left out of the spacing and one
  // refused outer object that still bounds it.
  {
    const std::vector<AlignExtent> objects{{9, 10, true}, {1, 2}, {0, 1}, {2, 3, true}, {4, 7}};
    const AlignResult r = EquispaceExtents(kEquispaceVertically, Axes(2), objects);
    EXPECT_EQ(r.axis, 2);
    EXPECT_EQ(r.refused, 1);
    // Kept in centre order: [0,1], [1,2], [4,7], [9,10]; inner sizes 1 + 3; gap (9.5-0.5-4-1)/3.
    const double gap = 4.0 / 3;
    EXPECT_DOUBLE_EQ(r.shifts[2], 0.0);
    EXPECT_DOUBLE_EQ(r.shifts[0], 0.0);
    EXPECT_DOUBLE_EQ(r.shifts[3], 0.0);
    EXPECT_NEAR(1.5 + r.shifts[1], 1 + gap + 0.5, 1e-12);
    EXPECT_NEAR(5.5 + r.shifts[4], 1 + 1 + 2 * gap + 1.5, 1e-12);
    // Equal gaps between neighbours after the move.
    const double lows[] = {0, 1 + r.shifts[1], 4 + r.shifts[4], 9};
    const double highs[] = {1, 2 + r.shifts[1], 7 + r.shifts[4], 10};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(lows[k + 1] - highs[k], gap, 1e-12);
  }
  // Equal centres keep their list order; two objects have nothing to space.
  {
    const std::vector<AlignExtent> objects{{0, 2}, {0, 2}, {4, 6}, {0, 2}};
    const AlignResult r = EquispaceExtents(kEquispaceHorizontally, Axes(0), objects);
    // Order 0, 1, 3, 2: inner 1 and 3 of size 2 each; too little room, so the gap is negative.
    const double gap = (5.0 - 1 - 4 - 1 - 1) / 3;
    EXPECT_DOUBLE_EQ(r.shifts[0], 0.0);
    EXPECT_NEAR(1 + r.shifts[1], 1 + 1 + gap + 1, 1e-12);
    EXPECT_NEAR(1 + r.shifts[3], 1 + 1 + 2 + 2 * gap + 1, 1e-12);
    const std::vector<AlignExtent> two{{0, 1}, {5, 6}};
    const AlignResult none = EquispaceExtents(kEquispaceHorizontally, Axes(0), two);
    EXPECT_DOUBLE_EQ(none.shifts[0], 0.0);
    EXPECT_DOUBLE_EQ(none.shifts[1], 0.0);
  }
}

}  // namespace
}  // namespace modeller
