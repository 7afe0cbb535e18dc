#include "board/board_outline.hpp"

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Circle.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp_Explorer.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace meshford {
namespace {

const double kRoot2 = std::sqrt(2.0);

// Arcs of the board outline: centre, radius and the point halfway along, exact to 1e-9.
TEST(MakeArcEdge, ArcsRunCounterClockwiseForPositiveAnglesAndClockwiseForNegative) {
  const struct {
    const char* label;
    gp_Pnt start, end;
    double angle;
    gp_Pnt centre;
    double radius;
    gp_Pnt halfway;
  } cases[] = {
      {"+90 along x", {0, 0, 0}, {10, 0, 0}, 90, {5, 5, 0}, 5 * kRoot2, {5, 5 - 5 * kRoot2, 0}},
      {"-90 along x", {0, 0, 0}, {10, 0, 0}, -90, {5, -5, 0}, 5 * kRoot2, {5, 5 * kRoot2 - 5, 0}},
      {"+90 along y", {0, 0, 0}, {0, 10, 0}, 90, {-5, 5, 0}, 5 * kRoot2, {5 * kRoot2 - 5, 5, 0}},
      {"+180 half circle", {0, 0, 0}, {10, 0, 0}, 180, {5, 0, 0}, 5, {5, -5, 0}},
      {"-180 half circle", {0, 0, 0}, {10, 0, 0}, -180, {5, 0, 0}, 5, {5, 5, 0}},
      {"+270 major arc", {0, 0, 0}, {10, 0, 0}, 270, {5, -5, 0}, 5 * kRoot2, {5, -5 - 5 * kRoot2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto edge = MakeArcEdge(c.start, c.end, c.angle);
    ASSERT_TRUE(edge.has_value());
    double first = 0.0;
    double last = 0.0;
    Handle(Geom_Curve) curve = BRep_Tool::Curve(*edge, first, last);
    if (auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(curve)) curve = trimmed->BasisCurve();
    const auto circle = Handle(Geom_Circle)::DownCast(curve);
    ASSERT_FALSE(circle.IsNull());
    EXPECT_LT(circle->Location().Distance(c.centre), 1e-9);
    EXPECT_NEAR(circle->Radius(), c.radius, 1e-9);
    BRepAdaptor_Curve along(*edge);
    EXPECT_LT(along.Value(0.5 * (along.FirstParameter() + along.LastParameter())).Distance(c.halfway), 1e-9);
  }
}

TEST(MakeArcEdge, ZeroAndFullTurnAnglesGiveNoArc) {
  EXPECT_FALSE(MakeArcEdge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0), 0.0).has_value());
  EXPECT_FALSE(MakeArcEdge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0), 360.0).has_value());
}

int edge_count(const TopoDS_Wire& wire) {
  int edges = 0;
  for (TopExp_Explorer e(wire, TopAbs_EDGE); e.More(); e.Next()) ++edges;
  return edges;
}

TEST(BuildWireFromPoints, JoinsTheLoopsPointsIntoOneClosedWire) {
  const std::vector<OutlinePoint> points = {
      {0, 0, 0, 0},    {7, 5, 5, 0},  {0, 10, 0, 0}, {0, 10, 5e-7, 0},  // near-duplicate: one vertex
      {0, 10, 10, 0},  {7, 6, 6, 0},  {0, 0, 10, 90}, {0, 0, 0, 0},
  };
  std::ostringstream out;
  const auto wire = BuildWireFromPoints(points, 0, out);
  ASSERT_TRUE(wire.has_value());
  EXPECT_EQ(edge_count(*wire), 4);
  EXPECT_TRUE(BRep_Tool::IsClosed(*wire));
  EXPECT_EQ(out.str(), "Type: 0. Wire done.\n");
}

TEST(BuildWireFromPoints, AnOpenOrMissingLoopGivesNoWire) {
  const std::vector<OutlinePoint> open = {{1, 0, 0, 0}, {1, 10, 0, 0}, {1, 10, 10, 0}};
  std::ostringstream out;
  EXPECT_FALSE(BuildWireFromPoints(open, 1, out).has_value());
  EXPECT_FALSE(BuildWireFromPoints(open, 2, out).has_value());
  EXPECT_FALSE(BuildWireFromPoints({}, 0, out).has_value());
  const std::vector<OutlinePoint> one_point_twice = {{0, 3, 3, 0}, {0, 3, 3, 0}};
  EXPECT_FALSE(BuildWireFromPoints(one_point_twice, 0, out).has_value());
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace meshford
