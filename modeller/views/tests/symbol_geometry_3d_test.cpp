#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <numbers>

#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/views/symbol_geometry_3d.hpp"

namespace modeller {
namespace {

using common::TPoint3D;

TPoint3D Minus(const TPoint3D& a, const TPoint3D& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
TPoint3D Cross(const TPoint3D& a, const TPoint3D& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(const TPoint3D& a, const TPoint3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

bool Near(const TPoint3D& a, const TPoint3D& b, double tol = 1e-9) {
  return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol && std::fabs(a.z - b.z) < tol;
}
bool HasPoint(const std::vector<TPoint3D>& points, const TPoint3D& p) {
  for (const TPoint3D& q : points)
    if (Near(p, q)) return true;
  return false;
}

// The figure's surfaces enclose (by the divergence theorem, 1/3 of x.n over the surface) only
// the hub's volume: blades and plate are flat and two-sided, the ring a band seen from both
// sides. A triangle wound against its normal, or a missing one, changes the sum.
TEST(FanFigure, EveryFaceIsWoundWithItsNormalAndOnlyTheHubEnclosesVolume) {
  const SymbolMesh& figure = FanFigure(true);
  ASSERT_EQ(figure.triangles.size() % 3, 0u);
  double volume = 0, plate_up = 0;
  for (std::size_t i = 0; i < figure.triangles.size(); i += 3) {
    const SymbolVertex &a = figure.triangles[i], &b = figure.triangles[i + 1], &c = figure.triangles[i + 2];
    const TPoint3D area = Cross(Minus(b.p, a.p), Minus(c.p, a.p));
    // The winding agrees with the vertices' normals.
    const TPoint3D n{a.n.x + b.n.x + c.n.x, a.n.y + b.n.y + c.n.y, a.n.z + b.n.z + c.n.z};
    EXPECT_GE(Dot(area, n), -1e-12) << i / 3;
    volume += Dot(a.p, Cross(b.p, c.p)) / 6;
    if (a.p.z == 0 && b.p.z == 0 && c.p.z == 0 && a.n.z == 1) plate_up += area.z / 2;
  }
  const FanSymbolParams& f = kFanSymbol;
  const double hub_area = f.hub_sides / 2.0 * f.hub_radius * f.hub_radius * std::sin(2 * std::numbers::pi / f.hub_sides);
  EXPECT_NEAR(volume, hub_area * f.hub_thickness, 1e-12);
  // The plate: its square less the hole, a 16-gon in the unit ring.
  EXPECT_NEAR(plate_up, 4 - 8 * std::sin(std::numbers::pi / 8), 1e-12);
  // Outlines: four lines a blade, the hub's and the ring's loops.
  EXPECT_EQ(FanFigure(false).lines.size(), 2u * (4 * f.blade_count + f.hub_sides + f.ring_sides));
}

TEST(FanSymbol, SitsInTheMiddleOfTheFaceWithFillersAndArrowsAsTheFlowAndSwirlSay) {
  const common::TBox3D face{0, 0, 0, 2, 1, 0};
  // A 2 x 1 face: a figure of radius 0.5; the solid one fills the face beside its square.
  FanSymbolLayout solid = PlaceFanSymbol(face, {0, 0, 1}, 1, true, false);
  EXPECT_TRUE(Near(solid.at, {1, 0.5, 0}));
  EXPECT_TRUE(Near(solid.scale, {0.5, 0.5, 0.25}));
  double filled = 0;
  for (std::size_t i = 0; i < solid.fillers.triangles.size(); i += 3) {
    const auto& t = solid.fillers.triangles;
    EXPECT_TRUE(t[i].p.x <= 0.5 + 1e-12 || t[i].p.x >= 1.5 - 1e-12);
    filled += std::fabs(Cross(Minus(t[i + 1].p, t[i].p), Minus(t[i + 2].p, t[i].p)).z) / 2;
  }
  EXPECT_NEAR(filled, 2 * 2 * 0.5, 1e-12);  // two strips of 0.5 x 1, each side
  EXPECT_TRUE(PlaceFanSymbol(face, {0, 0, 1}, 1, false, false).fillers.triangles.empty());
  struct Case {
    TPoint3D direction;
    int sign;
    bool no_arrows;
    std::size_t lines;        // 9 the flow arrow's, 19 the rotation arrow's
    TPoint3D tip;             // of the flow arrow
    TPoint3D arc_end;         // of the rotation arrow
  } cases[] = {
      {{0, 0, 1}, 1, false, 28, {1, 0.5, 0.6 * 0.25}, {1 + 0.5 * 0.3 * std::sqrt(0.5), 0.5 + 0.5 * 0.3 * std::sqrt(0.5), 0.15 * 0.25}},
      // A negative swirl turns the arc over; a flow towards -z takes it below the face.
      {{0, 0, -1}, -1, false, 28, {1, 0.5, -0.6 * 0.25}, {1 - 0.5 * 0.3 * std::sqrt(0.5), 0.5 + 0.5 * 0.3 * std::sqrt(0.5), -0.15 * 0.25}},
      // Along the face: the flow arrow a little above it, as long as one across the face.
      {{1, 0, 0}, 0, false, 9, {1 + 0.6 * 0.25, 0.5, 0.15 * 0.25}, {}},
      {{0, 0, 0}, 1, false, 0, {}, {}},
      {{0, 0, 1}, 1, true, 0, {}, {}},
  };
  for (const Case& c : cases) {
    const FanSymbolLayout layout = PlaceFanSymbol(face, c.direction, c.sign, true, c.no_arrows);
    EXPECT_EQ(layout.arrows.lines.size(), 2 * c.lines) << c.direction.x << " " << c.direction.z << " " << c.sign;
    if (c.lines == 0) continue;
    EXPECT_TRUE(HasPoint(layout.arrows.lines, c.tip)) << c.direction.x << " " << c.direction.z;
    if (c.sign != 0) {
      EXPECT_TRUE(HasPoint(layout.arrows.lines, c.arc_end)) << c.sign;
    }
  }
  // A face without extent: no figure.
  EXPECT_TRUE(Near(PlaceFanSymbol({0, 0, 0, 1, 0, 0}, {0, 0, 1}, 1, true, false).scale, {0, 0, 0}));
}

TEST(FanSymbol, TheFansLookTakesTheFlowsSignTheSwirlAndTheFailedSwitch) {
  Ref<CCompObj> fan(CreateCompObj(kPropsFAN, kGeomBaffle));
  fan->Release();
  const double size[3] = {0.04, 0.03, 0.04};
  fan->SetSize(size);
  auto* props = dynamic_cast<CProps_FANx*>(fan->GetProps());
  ASSERT_NE(props, nullptr);
  props->flowDirection[0] = 0, props->flowDirection[1] = 0.6, props->flowDirection[2] = 0.8;
  props->flowRate.SetValue(-0.01);
  props->angularVelocity = -5;
  FanLook look = FanLookOf(*fan, kGeomBaffle);
  EXPECT_NEAR(look.slope_degrees, std::atan2(0.04, 0.03) * 180 / std::numbers::pi, 1e-12);
  EXPECT_NEAR(look.face.ymax, 0.05, 1e-15);
  EXPECT_EQ(look.face.zmax, 0);
  EXPECT_TRUE(Near(look.direction, {0, -0.6, -0.8}));
  EXPECT_EQ(look.rotation_sign, -1);
  EXPECT_FALSE(look.failed);
  props->failedFan = 1;
  props->flowRate.SetValue(0);
  look = FanLookOf(*fan, kGeomBaffle);
  EXPECT_TRUE(look.failed);
  EXPECT_TRUE(Near(look.direction, {0, 0, 0}));
}

// The slats clipped to the two halves of a face, or to its pieces around a hole, keep every bit
// of their area between them (the halves add up to the whole; the hole's part is what the whole
// loses); clipped to the whole face nothing changes, to a rectangle beside it nothing is left.
TEST(VentLouvres, SlatsClippedToPiecesKeepTheirAreaPieceByPiece) {
  const auto area = [](const SymbolMesh& m) {
    double a = 0;
    for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
      const TPoint3D& p = m.triangles[i].p;
      const TPoint3D& q = m.triangles[i + 1].p;
      const TPoint3D& r = m.triangles[i + 2].p;
      const TPoint3D u{q.x - p.x, q.y - p.y, q.z - p.z}, v{r.x - p.x, r.y - p.y, r.z - p.z};
      a += 0.5 * std::sqrt(std::pow(u.y * v.z - u.z * v.y, 2) + std::pow(u.z * v.x - u.x * v.z, 2) +
                           std::pow(u.x * v.y - u.y * v.x, 2));
    }
    return a;
  };
  const SymbolMesh slats = VentLouvres({0, 0, 0, 0.6, 0.4, 0});
  const double whole = area(slats);
  ASSERT_GT(whole, 0);
  EXPECT_NEAR(area(ClipTrianglesToRect(slats, 0, 0, 0.6, 0.4)), whole, 1e-12 * whole);
  EXPECT_NEAR(area(ClipTrianglesToRect(slats, 0, 0, 0.27, 0.4)) + area(ClipTrianglesToRect(slats, 0.27, 0, 0.6, 0.4)),
              whole, 1e-12 * whole);
  // Four pieces around a hole 0.2 x 0.1 in the middle, and the hole itself.
  const double around = area(ClipTrianglesToRect(slats, 0, 0, 0.2, 0.4)) +
                        area(ClipTrianglesToRect(slats, 0.4, 0, 0.6, 0.4)) +
                        area(ClipTrianglesToRect(slats, 0.2, 0, 0.4, 0.15)) +
                        area(ClipTrianglesToRect(slats, 0.2, 0.25, 0.4, 0.4));
  const double hole = area(ClipTrianglesToRect(slats, 0.2, 0.15, 0.4, 0.25));
  EXPECT_GT(hole, 0);
  EXPECT_NEAR(around + hole, whole, 1e-12 * whole);
  const SymbolMesh in_hole = ClipTrianglesToRect(slats, 0.2, 0.15, 0.4, 0.25);
  for (const SymbolVertex& v : in_hole.triangles) {
    EXPECT_TRUE(v.p.x >= 0.2 - 1e-15 && v.p.x <= 0.4 + 1e-15 && v.p.y >= 0.15 - 1e-15 && v.p.y <= 0.25 + 1e-15);
    // A cut carries its slat's normal.
    EXPECT_TRUE(std::any_of(slats.triangles.begin(), slats.triangles.end(), [&](const SymbolVertex& w) {
      return std::fabs(w.n.x - v.n.x) < 1e-12 && std::fabs(w.n.y - v.n.y) < 1e-12 && std::fabs(w.n.z - v.n.z) < 1e-12;
    }));
  }
  EXPECT_TRUE(ClipTrianglesToRect(slats, 0.7, 0, 0.9, 0.4).triangles.empty());
}

TEST(VentLouvres, CellsAlongTheLongerSideAndWholeOnesAcrossNoneWhereNotOneFits) {
  struct Case {
    double dx, dy;
    int columns, rows;
    double width, height;
  } cases[] = {
      {1.0, 0.1, 15, 1, 1.0 / 15, 0.1},
      {0.1, 1.0, 1, 15, 0.1, 1.0 / 15},
      {0.6, 0.6, 15, 15, 0.04, 0.04},
      {1.0, 0.05, 15, 0, 1.0 / 15, 0},  // narrower than a cell: slats one way only
      {0, 0, 0, 0, 0, 0},
      {std::nan(""), 1, 0, 0, 0, 0},
      {1, INFINITY, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const LouvreCells cells = LouvreCellsOf(c.dx, c.dy);
    EXPECT_EQ(cells.columns, c.columns) << c.dx << " x " << c.dy;
    EXPECT_EQ(cells.rows, c.rows) << c.dx << " x " << c.dy;
    EXPECT_NEAR(cells.width, c.width, 1e-15);
    EXPECT_NEAR(cells.height, c.height, 1e-15);
  }
  // The narrow face's slats: 15, front and back, each slanted from below the face to above it
  // and ending at its column's middle.
  const SymbolMesh slats = VentLouvres({0, 0, 0, 1.0, 0.05, 0});
  ASSERT_EQ(slats.triangles.size(), 15u * 2 * 2 * 3);
  const double m = 0.01;
  for (int k = 0; k < 15; ++k) {
    const double c = (k + 0.5) / 15;
    EXPECT_TRUE(Near(slats.triangles[static_cast<std::size_t>(6 * k + 1)].p, {c, 0, m})) << k;
    EXPECT_TRUE(Near(slats.triangles[static_cast<std::size_t>(6 * k)].p, {c - m / 2, 0, -m})) << k;
  }
  EXPECT_TRUE(VentLouvres({0, 0, 0, 0, 0, 0}).triangles.empty());
}

TEST(RotationToVector, TurnsTheAxisOntoTheVectorAndStaysARotation) {
  double m[16];
  EXPECT_EQ(RotationToVector(2, {0, 0, -5}, m), 5);
  const double flipped[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], flipped[i]) << i;
  EXPECT_EQ(RotationToVector(2, {0, 0, 3}, m), 3);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i % 5 == 0 ? 1 : 0) << i;
  EXPECT_EQ(RotationToVector(1, {0, 0, 0}, m), 0);
  for (int axis = 0; axis < 3; ++axis)
    for (const TPoint3D& v : {TPoint3D{1, 2, 3}, TPoint3D{-1, 0.5, -2}, TPoint3D{0, -1, 0}, TPoint3D{-4, 0, 0}}) {
      const double length = RotationToVector(axis, v, m);
      ASSERT_NEAR(length, std::sqrt(Dot(v, v)), 1e-12);
      const TPoint3D col[3] = {{m[0], m[1], m[2]}, {m[4], m[5], m[6]}, {m[8], m[9], m[10]}};
      EXPECT_TRUE(Near(col[axis], {v.x / length, v.y / length, v.z / length}, 1e-12)) << axis;
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(Dot(col[i], col[j]), i == j ? 1 : 0, 1e-12) << axis << i << j;
      EXPECT_NEAR(Dot(Cross(col[0], col[1]), col[2]), 1, 1e-12);  // no mirror
    }
}

Ref<CCompObj> Comp(std::int32_t kind, std::int32_t geometry, double sx, double sy, double sz) {
  Ref<CCompObj> comp(CreateCompObj(kind, geometry));
  comp->Release();
  const double size[3] = {sx, sy, sz};
  comp->SetSize(size);
  return comp;
}

double Lowest(const std::vector<TPoint3D>& points, int axis) {
  double low = INFINITY;
  for (const TPoint3D& p : points) low = std::min(low, axis == 0 ? p.x : axis == 1 ? p.y : p.z);
  return low;
}
double Highest(const std::vector<TPoint3D>& points, int axis) {
  double high = -INFINITY;
  for (const TPoint3D& p : points) high = std::max(high, axis == 0 ? p.x : axis == 1 ? p.y : p.z);
  return high;
}

TEST(FlowMarks, FlowSourcesPorousVolumesAndCoolingPipesPointAsTheirSettingsSay) {
  // A flow source of 0.2 x 0.1 in a model of 1: a mark 0.02 long from its middle, out or in.
  Ref<CCompObj> source = Comp(kPropsFSR, kGeomRect, 0.2, 0.1, 0);
  auto* fsr = dynamic_cast<CProps_FSR*>(source->GetProps());
  ASSERT_NE(fsr, nullptr);
  fsr->flowType = 1, fsr->massFlowRate = 0, fsr->volumeFlowRate = 1;
  EXPECT_TRUE(FlowMarksOf(*source, kPropsFSR, 1, false).lines.empty());  // the mass flow is in force
  fsr->massFlowRate = 0.01;
  std::vector<TPoint3D> out = FlowMarksOf(*source, kPropsFSR, 1, false).lines;
  EXPECT_TRUE(HasPoint(out, {0.1, 0.05, 0}));
  EXPECT_TRUE(HasPoint(out, {0.1, 0.05, 0.04}));  // the tip: shaft and head, 0.02 each
  EXPECT_NEAR(Highest(out, 2), 0.04, 1e-15);
  fsr->sink = 1;
  const std::vector<TPoint3D> in = FlowMarksOf(*source, kPropsFSR, 1, false).lines;
  EXPECT_TRUE(HasPoint(in, {0.1, 0.05, 0}));  // the head's tip on the face
  EXPECT_TRUE(HasPoint(in, {0.1, 0.05, 0.04}));
  EXPECT_NEAR(Lowest(in, 2), 0, 1e-15);
  EXPECT_NEAR(Highest(FlowMarksOf(*source, kPropsFSR, 1, true).lines, 2), 0.016, 1e-15);  // a room's marks
  fsr->direction[0] = 1, fsr->direction[2] = 0, fsr->sink = 0;
  EXPECT_NEAR(Highest(FlowMarksOf(*source, kPropsFSR, 1, false).lines, 0), 0.14, 1e-15);

  // A porous volume 0.1 x 0.2 x 0.3 with its flow along y: one arrow from the far face out, one
  // ending on the near face; a custom one names no axis.
  Ref<CCompObj> porous = Comp(kPropsPVR, kGeomBox, 0.1, 0.2, 0.3);
  auto* pvr = dynamic_cast<CProps_PVR*>(porous->GetProps());
  ASSERT_NE(pvr, nullptr);
  pvr->objectType = CProps_PVR::kCustom;
  EXPECT_TRUE(FlowMarksOf(*porous, kPropsPVR, 1, false).lines.empty());
  pvr->objectType = CProps_PVR::kCustomFilter, pvr->flowDirection = 1, pvr->libraryFlowDirection = 0;
  const std::vector<TPoint3D> arrows = FlowMarksOf(*porous, kPropsPVR, 1, false).lines;
  EXPECT_TRUE(HasPoint(arrows, {0.05, 0.2, 0.15}));
  EXPECT_TRUE(HasPoint(arrows, {0.05, 0.24, 0.15}));
  EXPECT_TRUE(HasPoint(arrows, {0.05, -0.04, 0.15}));
  EXPECT_TRUE(HasPoint(arrows, {0.05, 0, 0.15}));
  EXPECT_NEAR(Lowest(arrows, 1), -0.04, 1e-15);
  pvr->objectType = CProps_PVR::kLibraryFilter;  // its axis the library's: x
  EXPECT_NEAR(Highest(FlowMarksOf(*porous, kPropsPVR, 1, false).lines, 0), 0.14, 1e-15);

  // A cooling pipe 0.01 x 0.01 x 0.5 with only its bottom switch on: one arrow ending at its
  // bottom face.
  Ref<CCompObj> pipe = Comp(kPropsCLP, kGeomBox, 0.01, 0.01, 0.5);
  auto* clp = dynamic_cast<CProps_CLP*>(pipe->GetProps());
  ASSERT_NE(clp, nullptr);
  EXPECT_EQ(FlowMarksOf(*pipe, kPropsCLP, 1, false).lines.size(), 2u * 2 * 9);  // both by default
  clp->inletGiven = 0;
  const std::vector<TPoint3D> bottom = FlowMarksOf(*pipe, kPropsCLP, 1, false).lines;
  EXPECT_EQ(bottom.size(), 2u * 9);
  EXPECT_NEAR(Lowest(bottom, 2), -0.06, 1e-15);
  EXPECT_NEAR(Highest(bottom, 2), 0, 1e-15);
  EXPECT_TRUE(FlowMarksOf(*Comp(kPropsSBL, kGeomBox, 1, 1, 1), kPropsSBL, 1, false).lines.empty());
}

}  // namespace
}  // namespace modeller
