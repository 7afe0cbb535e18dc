#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/testing/fake_document.hpp"

namespace modeller {
namespace {

constexpr double kPi = std::numbers::pi;

Ref<CCompGeom> Shape(std::int32_t kind, TPoint3D size) {
  Ref<CCompGeom> g(CreateCompGeom(kind));
  g->SetSize(size);
  return g;
}

// Area and volume of each shape against its closed form.
TEST(GeometryTable, AreaAndVolume) {
  struct Case {
    std::int32_t kind;
    TPoint3D size;
    double area, volume;
  };
  const double d = 0.3, h = 0.7;
  const Case cases[] = {
      {kGeomRect, {2, 3, 9}, 12, 0},
      {kGeomBox, {1, 2, 3}, 22, 6},
      {kGeomFlatBox, {1, 2, 0}, 4, 0},
      {kGeomBaffle, {2, 3, 4}, 20, 0},
      {kGeomCylinder, {d, d, h}, kPi * (d * h + d * d / 2), kPi * d * d * h / 4},
      // Two triangular ends (3*4/2 each), the legs' faces 2*3 and 2*4, the slanted face 2*5.
      {kGeomPrism, {2, 3, 4}, 12 + 6 + 8 + 10, 12},
      // Three right triangles and the slanted one (sqrt(x²y²+x²z²+y²z²)/2).
      {kGeomTetrahedron, {1, 1, 1}, 1.5 + std::sqrt(3.0) / 2, 1.0 / 6},
      // Apex over a base corner: the base, two upright right triangles and two slanted ones.
      {kGeomPyramid, {2, 2, 1}, 4 + 2 + 2 * std::sqrt(5.0), 4.0 / 3},
      {kGeomCap, {2, 2, 1}, 3 * kPi, 2 * kPi / 3},  // a hemisphere of radius 1
      {kGeomDisk, {2, 4, 0}, 4 * kPi, 0},
      {kGeomPoint, {1, 1, 1}, 0, 0},
  };
  for (const auto& c : cases) {
    Ref<CCompGeom> g = Shape(c.kind, c.size);
    EXPECT_NEAR(g->GetSurfaceArea(), c.area, 1e-12) << GetGeomKindName(c.kind);
    EXPECT_NEAR(g->GetVolume(), c.volume, 1e-12) << GetGeomKindName(c.kind);
  }
}

TEST(GeometryTable, OblateCapMatchesTheClosedForm) {
  // Base radius a = 1, height c = 0.5: half an oblate spheroid's surface plus the base disk.
  const double a = 1, c = 0.5, e = std::sqrt(1 - c * c / (a * a));
  const double spheroid = 2 * kPi * a * a * (1 + (1 - e * e) / e * std::atanh(e));
  Ref<CCompGeom> cap = Shape(kGeomCap, {2, 2, 0.5});
  EXPECT_NEAR(cap->GetSurfaceArea(), kPi * a * a + spheroid / 2, 1e-7);
  // A prolate one (height above the radius) against its own closed form.
  const double pc = 2, pe = std::sqrt(1 - a * a / (pc * pc));
  const double prolate = 2 * kPi * a * a * (1 + pc / (a * pe) * std::asin(pe));
  EXPECT_NEAR(Shape(kGeomCap, {2, 2, 2})->GetSurfaceArea(), kPi + prolate / 2, 1e-6);
  EXPECT_EQ(EllipsoidSurfaceArea(1, 0, 1), 0.0);
}

TEST(GeometryTable, BoundsTurnedAQuarter) {
  Ref<CCompGeom> box = Shape(kGeomBox, {1, 2, 3});
  CTransform t;
  ASSERT_TRUE(t.SetAxes(2, -1, 3));  // local x to world -y, local y to world +x
  t.Trans = {10, 0, 0};
  TBox3D b;
  box->GetBounds(&b, t);
  EXPECT_EQ(b.Min().x, 10);
  EXPECT_EQ(b.Min().y, -1);
  EXPECT_EQ(b.Min().z, 0);
  EXPECT_EQ(b.Max().x, 12);
  EXPECT_EQ(b.Max().y, 0);
  EXPECT_EQ(b.Max().z, 3);
  Ref<CGeom_Arbitrary> arb(new CGeom_Arbitrary);
  arb->SetSize({1, 1, 1});
  arb->SetOffset({-0.5, 0, 2});
  arb->GetBounds(&b, CTransform{});
  EXPECT_EQ(b.xmin, -0.5);
  EXPECT_EQ(b.zmax, 3);
}

TEST(GeometryTable, ReferencePoints) {
  Ref<CCompGeom> box = Shape(kGeomBox, {1, 2, 3});
  EXPECT_EQ(box->GetRefPointCount(), 8);
  TRefPoint p;
  ASSERT_TRUE(box->GetRefPoint(5, p));
  EXPECT_EQ(p.point.x, 1);
  EXPECT_EQ(p.point.y, 0);
  EXPECT_EQ(p.point.z, 3);
  EXPECT_EQ(p.index, 5);
  TRefPoint untouched;
  untouched.index = 77;
  EXPECT_FALSE(box->GetRefPoint(8, untouched));
  EXPECT_EQ(untouched.index, 77);
  const std::pair<std::int32_t, std::int32_t> counts[] = {{kGeomRect, 4}, {kGeomBaffle, 4}, {kGeomTetrahedron, 4},
                                                          {kGeomPyramid, 5}, {kGeomDisk, 5},   {kGeomPrism, 6},
                                                          {kGeomCap, 6},     {kGeomIBlock, 8}, {kGeomCylinder, 10},
                                                          {kGeomPoint, 1},   {kGeomArbitrary, 8}};
  for (const auto& [kind, count] : counts) EXPECT_EQ(Shape(kind, {1, 1, 1})->GetRefPointCount(), count) << kind;
  ASSERT_TRUE(Shape(kGeomPoint, {1, 1, 1})->GetRefPoint(0, p));
  EXPECT_EQ(p.point.x, 0);
}

TEST(GeometryTable, ConvexSolidSizes) {
  struct Case {
    std::int32_t kind;
    std::size_t vertices, faces;
  };
  const Case cases[] = {{kGeomCap, 101, 101}, {kGeomCylinder, 32, 18}, {kGeomDisk, 32, 2}, {kGeomBox, 8, 6},
                        {kGeomPrism, 6, 5},   {kGeomPyramid, 5, 5},    {kGeomTetrahedron, 4, 4}};
  for (const auto& c : cases) {
    std::unique_ptr<CConvexPolyhedron> solid;
    ASSERT_TRUE(Shape(c.kind, {1, 2, 3})->CreateConvexSolid(solid, CTransform{})) << c.kind;
    EXPECT_EQ(solid->Points().size(), c.vertices) << c.kind;
    EXPECT_EQ(solid->Faces().size(), c.faces) << c.kind;
  }
  std::unique_ptr<CConvexPolyhedron> none;
  EXPECT_FALSE(Shape(kGeomPoint, {1, 1, 1})->CreateConvexSolid(none, CTransform{}));
  EXPECT_EQ(none, nullptr);
}

// Every face of a closed solid points outward: the centre lies inside all its planes.
TEST(GeometryTable, ClosedSolidsHaveOutwardFaces) {
  for (std::int32_t kind : {kGeomBox, kGeomPrism, kGeomTetrahedron, kGeomPyramid, kGeomCylinder, kGeomCap, kGeomIBlock}) {
    Ref<CCompGeom> g = Shape(kind, {1, 2, 3});
    std::unique_ptr<CConvexPolyhedron> solid;
    ASSERT_TRUE(g->CreateConvexSolid(solid, CTransform{}));
    TPoint3D c{0, 0, 0};
    for (const auto& p : solid->Points()) c = {c.x + p.x, c.y + p.y, c.z + p.z};
    const double n = static_cast<double>(solid->Points().size());
    c = {c.x / n, c.y / n, c.z / n};
    for (const auto& f : solid->Faces()) EXPECT_EQ(common::PlaneSide(f.plane, c, 1e-9), -1) << kind;
    for (const auto& e : solid->Edges()) {
      EXPECT_GE(e.forward_face, 0) << kind;
      EXPECT_GE(e.reverse_face, 0) << kind;  // each edge is shared by exactly two faces
    }
  }
}

TEST(GeometryTable, SizeChecksAndParameters) {
  EXPECT_TRUE(Shape(kGeomFlatBox, {1, 1, 1})->IsValidSize({0, 1, 1}));
  EXPECT_FALSE(Shape(kGeomBox, {1, 1, 1})->IsValidSize({0, 1, 1}));
  EXPECT_EQ(CreateCompGeom(13), nullptr);
  EXPECT_EQ(CreateCompGeom(-1), nullptr);
  Ref<CCompGeom> box = Shape(kGeomBox, {1, 1, 1});
  EXPECT_EQ(box->SetParam(3, 0.0), 1);
  double v = -1;
  box->GetParam(3, v);
  EXPECT_EQ(v, 1e-6);
  Ref<CCompGeom> cyl = Shape(kGeomCylinder, {1, 1, 1});
  cyl->SetParam(3, 0.0);
  cyl->GetParam(3, v);
  EXPECT_EQ(v, 0.0);
  Ref<CCompGeom> rect = Shape(kGeomRect, {1, 1, 0});
  EXPECT_EQ(rect->SetParam(5, 2.0), 0);
  EXPECT_FALSE(rect->IsParamSupported(5));
  Ref<CGeom_IBlock> block(static_cast<CGeom_IBlock*>(CreateCompGeom(kGeomIBlock)));
  EXPECT_EQ(block->GetSecondHeight(), 0.04);
  block->SetSize({1, 1, 0.2});
  block->SetSecondHeight(0.5);
  EXPECT_EQ(block->GetSecondHeight(), 0.2);
  EXPECT_TRUE(Shape(kGeomBaffle, {1, 1, 0})->IsPlanar());
  EXPECT_FALSE(Shape(kGeomBaffle, {1, 1, 1e-3})->IsPlanar());
}

}  // namespace
}  // namespace modeller
