// The builders judged by geometry: the pieces' total volume against the closed forms, and points
// of the group's frame inside exactly one piece where the shape is solid and in none elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/text/user_prompt.hpp"
#include "modeller/forms/composite/composite_builders.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"

namespace modeller {
namespace composite_builders_test {

constexpr double kPi = std::numbers::pi;

CCompObj* Piece(const CGroupObj& g, std::int32_t i) { return g.GetChildAt(i)->AsCompObj(); }

std::vector<std::string> Names(const CGroupObj& g) {
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < g.GetChildCount(); ++i) names.push_back(g.GetChildAt(i)->GetName());
  return names;
}

double TotalVolume(const CGroupObj& g) {
  double v = 0;
  for (std::int32_t i = 0; i < g.GetChildCount(); ++i) v += Piece(g, i)->GetGeometry()->GetVolume();
  return v;
}

// Whether a point of the group's frame lies in a box or prism piece, from the solids' own
// definitions in local axes.
bool Contains(CCompObj* c, const double p[3]) {
  CTransform inv = c->GetTransform();
  inv.Invert();
  double l[3];
  inv.Apply(p, l);
  double s[3];
  c->GetSize(s);
  const auto in = [](double v, double hi) { return v >= 0 && v <= hi; };
  if (!in(l[0], s[0]) || !in(l[1], s[1]) || !in(l[2], s[2])) return false;
  const std::int32_t kind = c->GetGeometry()->GetGeomKind();
  if (kind == kGeomPrism) return l[1] <= s[1] * l[2] / s[2];
  return kind == kGeomBox || kind == kGeomFlatBox;
}

int CountContaining(const CGroupObj& g, const double p[3]) {
  int n = 0;
  for (std::int32_t i = 0; i < g.GetChildCount(); ++i) n += Contains(Piece(g, i), p) ? 1 : 0;
  return n;
}

// Inside the convex polygon of n vertices at the angles 2 pi k / n on the ellipse a, b.
bool InPolygon(double x, double y, double a, double b, int n) {
  for (int k = 0; k < n; ++k) {
    const double t0 = 2 * kPi * k / n, t1 = 2 * kPi * (k + 1) / n;
    const double x0 = a * std::cos(t0), y0 = b * std::sin(t0), x1 = a * std::cos(t1), y1 = b * std::sin(t1);
    if ((x1 - x0) * (y - y0) - (y1 - y0) * (x - x0) < 0) return false;
  }
  return true;
}

int QuadrantOf(double x, double y) { return y >= 0 ? (x >= 0 ? 0 : 1) : (x < 0 ? 2 : 3); }

// Samples a 2D region of the x-y plane at two heights: each point in `expected` pieces.
template <class Expected>
void ExpectCover(const CGroupObj& g, double half_x, double half_y, double h, Expected expected) {
  constexpr int m = 41;
  for (double zf : {0.3, 0.8})
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < m; ++j) {
        const double p[3] = {half_x * (2 * (i + 0.37) / m - 1), half_y * (2 * (j + 0.61) / m - 1), zf * h};
        ASSERT_EQ(CountContaining(g, p), expected(p[0], p[1]) ? 1 : 0) << p[0] << ", " << p[1];
      }
}

CModelProps* NewSet(std::int32_t kind) {
  CModelProps* set = CreateModelProps(kind);
  set->AddRef();
  return set;
}

struct HoleCase {
  const char* what;
  bool sector;
  double dx, dy;
  int n;
  QuadrantFlags quadrants;
  bool hollow;
  double interior;
  std::vector<std::string> names;  // checked when given
};

TEST(CompositeBuilders, BlockWithHoleAndSectorFillTheirShapeExactly) {
  const double h = 0.1;
  const std::vector<HoleCase> cases = {
      {"hole, circle, all quadrants", false, 0.1, 0.1, 8, {1, 1, 1, 1}, false, 0,
       {"Segment-01", "Segment-01b", "Segment-02", "Segment-02b", "Segment-03", "Segment-04", "Segment-05",
        "Segment-06", "Segment-07", "Segment-07b", "Segment-08", "Segment-08b"}},
      {"hole, one rounded corner", false, 0.1, 0.1, 8, {1, 0, 0, 0}, false, 0,
       {"Segment-01", "Segment-01b", "Segment-02"}},
      {"hole, ellipse, two quadrants", false, 0.12, 0.05, 16, {0, 1, 0, 1}, false, 0, {}},
      {"sector, solid ellipse", true, 0.12, 0.05, 12, {1, 1, 1, 1}, false, 0, {}},
      {"sector, three quadrants", true, 0.1, 0.1, 24, {1, 1, 0, 1}, false, 0, {}},
      {"sector, hollow circle", true, 0.1, 0.1, 16, {1, 1, 1, 1}, true, 0.05, {}},
      {"sector, hollow, one quadrant", true, 0.1, 0.08, 12, {0, 0, 1, 0}, true, 0.03, {}},
  };
  for (const HoleCase& c : cases) {
    SCOPED_TRACE(c.what);
    CModelProps* set = NewSet(kPropsSBL);
    CGroupObj g;
    if (c.sector)
      BuildCylinderSector(g, c.dx, c.dy, h, set, c.n, c.quadrants, c.hollow, c.interior);
    else
      BuildBlockWithHole(g, c.dx, c.dy, h, set, c.n, c.quadrants);
    if (!c.names.empty()) EXPECT_EQ(Names(g), c.names);
    const double a = c.dx / 2, b = c.dy / 2, r = c.interior / 2;
    const int built = static_cast<int>(std::count(c.quadrants.begin(), c.quadrants.end(), 1));
    const double polygon = c.n / 2.0 * a * b * std::sin(2 * kPi / c.n);
    const double hole = c.hollow ? c.n / 2.0 * r * r * std::sin(2 * kPi / c.n) : 0;
    const double area = c.sector ? polygon - hole : c.dx * c.dy - polygon;
    EXPECT_NEAR(TotalVolume(g), area * h * built / 4, 1e-12 * area * h);
    ExpectCover(g, a, b, h, [&](double x, double y) {
      if (c.quadrants[static_cast<std::size_t>(QuadrantOf(x, y))] == 0) return false;
      const bool in = InPolygon(x, y, a, b, c.n);
      if (!c.sector) return !in;
      return in && !(c.hollow && InPolygon(x, y, r, r, c.n));
    });
    for (std::int32_t i = 0; i < g.GetChildCount(); ++i) {
      EXPECT_EQ(Piece(g, i)->GetProps()->GetKind(), kPropsSBL);
      EXPECT_NE(Piece(g, i)->GetProps(), set) << "each piece holds its own copy";
    }
    set->Release();
  }
}

TEST(CompositeBuilders, HollowSectorSnapsTheHoleAndNumbersItsCornersFirst) {
  // 2a cos(2 pi / 8) = 0.0707...: 0.0702 is within 1 mm and becomes exactly that.
  const double snapped = 0.1 * std::cos(2 * kPi / 8);
  CGroupObj g;
  BuildCylinderSector(g, 0.1, 0.1, 0.1, nullptr, 8, {1, 1, 1, 1}, true, 0.0702);
  const double polygon = 4 * 0.05 * 0.05 * std::sin(kPi / 4);
  const double r = snapped / 2;
  const double corners = r * 2 * r * 2 - 4 * r * r * std::sin(kPi / 4);
  EXPECT_NEAR(TotalVolume(g), (polygon - 4 * r * r * std::sin(kPi / 4)) * 0.1, 1e-12);
  // The interior corner pieces come first: a box with a hole of the snapped size.
  CGroupObj corner_pieces;
  BuildBlockWithHole(corner_pieces, snapped, snapped, 0.1, nullptr, 8, {1, 1, 1, 1});
  EXPECT_NEAR(TotalVolume(corner_pieces), corners * 0.1, 1e-15);
  const auto names = Names(g), first = Names(corner_pieces);
  ASSERT_GT(names.size(), first.size());
  EXPECT_TRUE(std::equal(first.begin(), first.end(), names.begin()));
  EXPECT_EQ(names[first.size()], "Segment-09") << "the outer strips continue the numbering";

  CGroupObj solid;
  BuildCylinderSector(solid, 0.1, 0.1, 0.1, nullptr, 8, {1, 1, 1, 1}, true, 1e-13);
  EXPECT_NEAR(TotalVolume(solid), polygon * 0.1, 1e-15) << "a hole that rounds to 0 builds the solid sector";
  EXPECT_EQ(solid.GetChildAt(0)->GetName(), "Segment-01");
}

TEST(CompositeBuilders, CutoutSlicesStackAlongTheLongerDiameter) {
  for (const bool across_y : {false, true}) {
    SCOPED_TRACE(across_y ? "Dy > Dx" : "Dx > Dy");
    const double a = across_y ? 0.03 : 0.05, b = across_y ? 0.05 : 0.03, h = 0.02;
    CGroupObj g;
    BuildCylinderCutout(g, a, b, h, 3);
    EXPECT_EQ(Names(g), (std::vector<std::string>{"Segment-00", "Segment-01", "Segment-02"}));
    const int along = across_y ? 1 : 0, across = 1 - along;
    double edge = across_y ? b : a;  // the slices run down from the positive end without gaps
    for (std::int32_t i = 0; i < 3; ++i) {
      CCompObj* c = Piece(g, i);
      EXPECT_EQ(c->GetProps()->GetKind(), kPropsCUT);
      EXPECT_EQ(c->GetGeometry()->GetGeomKind(), kGeomFlatBox);
      double s[3];
      c->GetSize(s);
      const auto& t = c->GetTransform().Trans;
      EXPECT_NEAR(t[along] + s[along], edge, 1e-15);
      EXPECT_NEAR(t[across], -s[across] / 2, 1e-15) << "centred on the axis";
      edge = t[along];
    }
    EXPECT_NEAR(edge, across_y ? -b : -a, 1e-15);
    double middle[3];
    Piece(g, 1)->GetSize(middle);
    EXPECT_NEAR(middle[across], 2 * (across_y ? a : b), 1e-15) << "the middle slice is the widest";
  }
}

// The four corners of a plate in the group's frame, sorted.
std::vector<std::array<double, 3>> PlateCorners(CCompObj* c) {
  double s[3];
  c->GetSize(s);
  const bool baffle = c->GetGeometry()->GetGeomKind() == kGeomBaffle;
  const double local[4][3] = {{0, 0, 0}, {s[0], 0, 0}, {0, s[1], baffle ? s[2] : 0}, {s[0], s[1], baffle ? s[2] : 0}};
  std::vector<std::array<double, 3>> out;
  for (const auto& l : local) {
    std::array<double, 3> w{};
    c->GetTransform().Apply(l, w.data());
    for (double& v : w) v = std::round(v * 1e9) / 1e9;
    out.push_back(w);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::array<double, 3>> WallCorners(double ax, double ay, double bx, double by, double h) {
  std::vector<std::array<double, 3>> out{{ax, ay, 0}, {ax, ay, h}, {bx, by, 0}, {bx, by, h}};
  for (auto& p : out)
    for (double& v : p) v = std::round(v * 1e9) / 1e9;
  std::sort(out.begin(), out.end());
  return out;
}

TEST(CompositeBuilders, HollowCylinderStandsOnePlatePerSideWithTheWallThickness) {
  const double a = 0.05, b = 0.03, h = 0.04, wall = 0.002;
  CModelProps* plate = NewSet(kPropsPLT);
  CGroupObj g;
  BuildHollowCylinder(g, a, b, h, 0, 2 * kPi, plate, wall, 8);
  ASSERT_EQ(g.GetChildCount(), 8);
  const double ea = a / std::cos(kPi / 8), eb = b / std::cos(kPi / 8);
  int baffles = 0;
  for (std::int32_t i = 0; i < 8; ++i) {
    CCompObj* c = Piece(g, i);
    EXPECT_EQ(c->GetName(), "Segment-0" + std::to_string(i + 1));
    baffles += c->GetGeometry()->GetGeomKind() == kGeomBaffle ? 1 : 0;
    const double lo = (2 * i - 1) * kPi / 8, hi = (2 * i + 1) * kPi / 8;
    EXPECT_EQ(PlateCorners(c), WallCorners(ea * std::cos(lo), eb * std::sin(lo), ea * std::cos(hi), eb * std::sin(hi), h));
    ScalarView t;
    ASSERT_TRUE(c->GetProps()->GetThickness(t));
    EXPECT_DOUBLE_EQ(t->Get(), wall);
  }
  EXPECT_EQ(baffles, 4) << "the sides on the axes are rectangles";
  plate->Release();
}

TEST(CompositeBuilders, HollowCylinderArcs) {
  struct Case {
    const char* what;
    double start, end;
    int n;
    std::int32_t plates;
    bool right_half_only;
  };
  const double deg = kPi / 180;
  for (const Case& c : {Case{"0 to pi", 0, kPi, 12, 7, false}, Case{"wrapping through 0", 1.5 * kPi, 0.5 * kPi, 12, 7, true},
                        Case{"a 0.9 degree piece dropped", 0, 15.9 * deg, 12, 1, true},
                        Case{"a 1.1 degree piece kept", 0, 16.1 * deg, 12, 2, true}}) {
    SCOPED_TRACE(c.what);
    CGroupObj g;
    BuildHollowCylinder(g, 0.05, 0.05, 0.01, c.start, c.end, nullptr, 0.001, c.n);
    ASSERT_EQ(g.GetChildCount(), c.plates);
    for (std::int32_t i = 0; i < g.GetChildCount(); ++i)
      for (const auto& p : PlateCorners(Piece(g, i))) {
        if (c.right_half_only) EXPECT_GE(p[0], 0);
        EXPECT_NEAR(std::hypot(p[0], p[1]), 0.05, 0.05 * (1 / std::cos(kPi / c.n) - 1) + 1e-9);
      }
  }
  CGroupObj half;
  BuildHollowCylinder(half, 0.05, 0.05, 0.01, 0, kPi, nullptr, 0.001, 12);
  EXPECT_EQ(PlateCorners(Piece(half, 0)).front(), (std::array<double, 3>{0.05, 0, 0})) << "the arc starts on +x";
  EXPECT_EQ(PlateCorners(Piece(half, 6)).front(), (std::array<double, 3>{-0.05, 0, 0})) << "and ends on -x";
}

TEST(CompositeBuilders, InclinedBlockFillsTheSlantedBand) {
  struct Case {
    const char* what;
    double d, h, alpha;
    std::int32_t end_shape, pieces;
  };
  const double w = 0.05;
  for (const Case& c : {Case{"45 degrees, one exact slice", 0.1, 0.1, kPi / 4, 0, 2},
                        Case{"30 degrees, the top slice cut short", 0.03, 0.1, kPi / 6, 0, 5},
                        Case{"20 degrees, many slices", 0.01, 0.1, kPi / 9, 0, -1},
                        Case{"45 degrees, both ends squared", 0.1, 0.1, kPi / 4, 3, 4}}) {
    SCOPED_TRACE(c.what);
    const double t = std::tan(c.alpha);
    CModelProps* set = NewSet(kPropsSBL);
    CGroupObj g;
    BuildInclinedBlock(g, c.d, c.h, w, c.h * t, c.alpha, set, c.end_shape, nullptr);
    set->Release();
    if (c.pieces > 0) EXPECT_EQ(g.GetChildCount(), c.pieces);
    const double ends = ((c.end_shape & 1) + ((c.end_shape >> 1) & 1)) * c.d * (c.d / t) / 2;
    EXPECT_NEAR(TotalVolume(g), w * (c.d * c.h + ends), 1e-12 * w * c.d * c.h);
    if (c.end_shape != 0) {
      EXPECT_EQ(Names(g), (std::vector<std::string>{"Segment-01", "Segment-02", "Segment-03", "Segment-04"}));
      continue;
    }
    // Points of the y-z plane across the band: inside exactly one piece where t y <= z <= t y + d.
    constexpr int m = 37;
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < m; ++j) {
        const double y = c.h * (i + 0.43) / m, z = (c.h * t + c.d) * (j + 0.57) / m;
        const double p[3] = {w * 0.3, y, z};
        ASSERT_EQ(CountContaining(g, p), z >= t * y && z <= t * y + c.d ? 1 : 0) << y << ", " << z;
      }
  }
}

TEST(CompositeBuilders, InclinedBlockUprightAndTooLong) {
  CGroupObj upright;
  BuildInclinedBlock(upright, 0.02, 0.1, 0.05, 0, 0, nullptr, 3, nullptr);
  ASSERT_EQ(Names(upright), std::vector<std::string>{"Segment-01"});
  const double inside[3] = {0.049, 0.099, 0.019}, beyond_x[3] = {0.051, 0.05, 0.01}, beyond_z[3] = {0.02, 0.05, 0.021};
  EXPECT_TRUE(Contains(Piece(upright, 0), inside));
  EXPECT_FALSE(Contains(Piece(upright, 0), beyond_x)) << "width along x";
  EXPECT_FALSE(Contains(Piece(upright, 0), beyond_z)) << "depth along z";

  common::ScriptedPrompt prompt;
  CGroupObj slender;
  BuildInclinedBlock(slender, 0.001, 1.0, 0.05, std::tan(kPi / 4), kPi / 4, nullptr, 3, &prompt);
  EXPECT_EQ(slender.GetChildCount(), 0) << "the end prisms go too";
  ASSERT_EQ(prompt.shown().size(), 1u);
  EXPECT_EQ(prompt.last(), "Please decrease length / depth ratio");
}

TEST(CompositeBuilders, SpreadPowerAddsUpToTheSetsPower) {
  CModelProps* block = NewSet(kPropsSBL);
  CDependentPropImpl* power = nullptr;
  ASSERT_TRUE(block->GetPower(power));
  power->SetValue(12);
  CGroupObj g;
  BuildBlockWithHole(g, 0.1, 0.06, 0.02, block, 12, {1, 1, 1, 1});
  DistributePowerByVolume(g);
  double sum = 0;
  for (std::int32_t i = 0; i < g.GetChildCount(); ++i) {
    ASSERT_TRUE(Piece(g, i)->GetProps()->GetPower(power));
    sum += power->GetIndependentValue();
    EXPECT_NEAR(power->GetIndependentValue(), 12 * Piece(g, i)->GetGeometry()->GetVolume() / TotalVolume(g), 1e-12);
  }
  EXPECT_NEAR(sum, 12, 1e-12);
  block->Release();

  CModelProps* plate = NewSet(kPropsPLT);
  ASSERT_TRUE(plate->GetPower(power));
  power->SetValue(5);
  BuildHollowCylinder(g, 0.05, 0.05, 0.04, 0, 2 * kPi, plate, 0.001, 16);
  DistributePowerByArea(g);
  sum = 0;
  for (std::int32_t i = 0; i < g.GetChildCount(); ++i) {
    ASSERT_TRUE(Piece(g, i)->GetProps()->GetPower(power));
    sum += power->GetIndependentValue();
  }
  EXPECT_NEAR(sum, 5, 1e-12);
  plate->Release();
}

TEST(CompositeBuilders, SegmentCountsOfTheLists) {
  for (const auto& [index, count] : {std::pair{-1, 0}, {0, 8}, {2, 16}, {4, 24}, {5, 0}})
    EXPECT_EQ(SegmentCountFromIndex(index), count) << index;
}

}  // namespace composite_builders_test
}  // namespace modeller
