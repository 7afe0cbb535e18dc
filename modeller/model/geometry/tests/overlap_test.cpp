#include <gtest/gtest.h>

#include <cmath>

#include "modeller/model/geometry/comp_geom.hpp"

namespace modeller {
namespace {

std::unique_ptr<CConvexPolyhedron> PlacedSolid(std::int32_t kind, TPoint3D size, TPoint3D at, int turn_axis = -1) {
  Ref<CCompGeom> g(CreateCompGeom(kind));
  g->SetSize(size);
  CTransform t;
  if (turn_axis >= 0) t.RotateQuarterTurns(turn_axis, 1);
  t.Trans = {at.x, at.y, at.z};
  std::unique_ptr<CConvexPolyhedron> solid;
  g->CreateConvexSolid(solid, t);
  return solid;
}

TEST(Overlap, Table) {
  const double tol = 1e-6;
  struct Case {
    const char* name;
    std::int32_t kind_b;
    TPoint3D size_b, at_b;
    bool touching_allowed, intersects;
  };
  const Case cases[] = {
      {"shared face, touching allowed", kGeomBox, {1, 1, 1}, {1, 0, 0}, true, false},
      {"shared face, touching refused", kGeomBox, {1, 1, 1}, {1, 0, 0}, false, true},
      {"gap just over the tolerance", kGeomBox, {1, 1, 1}, {1 + 2e-6, 0, 0}, false, false},
      {"gap just under the tolerance", kGeomBox, {1, 1, 1}, {1 + 0.5e-6, 0, 0}, false, true},
      {"nested", kGeomBox, {0.2, 0.2, 0.2}, {0.4, 0.4, 0.4}, true, true},
      {"separate", kGeomBox, {1, 1, 1}, {5, 5, 5}, true, false},
      {"corner reaching in", kGeomTetrahedron, {1, 1, 1}, {0.9, 0.9, 0.9}, true, true},
      {"edge against edge, touching allowed", kGeomBox, {1, 1, 1}, {1, 1, 0}, true, false},
      {"edge against edge, touching refused", kGeomBox, {1, 1, 1}, {1, 1, 0}, false, true},
      {"edge against edge, apart", kGeomBox, {1, 1, 1}, {1 + 1e-5, 1 + 1e-5, 0}, false, false},
  };
  auto a = PlacedSolid(kGeomBox, {1, 1, 1}, {0, 0, 0});
  for (const auto& c : cases) {
    auto b = PlacedSolid(c.kind_b, c.size_b, c.at_b);
    EXPECT_EQ(a->Intersects(*b, tol, c.touching_allowed), c.intersects) << c.name;
    EXPECT_EQ(b->Intersects(*a, tol, c.touching_allowed), c.intersects) << c.name << " (swapped)";
  }
}

TEST(Overlap, BoxesOverlapButSolidsAreApart) {
  // A tetrahedron with its right corner at (2, 2, 2) and legs pointing back towards the cube:
  // its slanted face x+y+z = 5 keeps it away from the cube's far corner (x+y+z = 3).
  Ref<CCompGeom> tet(CreateCompGeom(kGeomTetrahedron));
  tet->SetSize({1.5, 1.5, 1.5});
  CTransform t;
  ASSERT_TRUE(t.SetAxes(-1, -2, -3));
  t.Trans = {2, 2, 2};
  std::unique_ptr<CConvexPolyhedron> b;
  ASSERT_TRUE(tet->CreateConvexSolid(b, t));
  TBox3D box_b;
  tet->GetBounds(&box_b, t);
  auto a = PlacedSolid(kGeomBox, {1, 1, 1}, {0, 0, 0});
  TBox3D box_a;
  box_a.SetCorners({0, 0, 0}, {1, 1, 1});
  EXPECT_TRUE(box_a.Intersects(box_b));
  EXPECT_FALSE(a->Intersects(*b, 1e-6, true));
}

TEST(ConvexSolid, NeighbouringFaceReusesEdgesReversed) {
  CConvexPolyhedron s;
  for (TPoint3D p : {TPoint3D{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}}) s.AddPoint(p);
  s.AddFace({0, 1, 2, 3});
  const std::size_t edges = s.Edges().size();
  s.AddFace({1, 0, 4});
  EXPECT_EQ(s.Edges().size(), edges + 2);  // 0-1 reused, 0-4 and 4-1 new
  // The first face made the edge 0 -> 1 second (its closing pair 3 -> 0 came first).
  EXPECT_EQ(s.Faces()[1].edges[0], -2);
  EXPECT_EQ(s.Edges()[1].forward_face, 0);
  EXPECT_EQ(s.Edges()[1].reverse_face, 1);
}

}  // namespace
}  // namespace modeller
