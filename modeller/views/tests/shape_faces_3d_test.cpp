#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/views/shape_faces_3d.hpp"

namespace modeller {
namespace {

using common::TPoint3D;

TPoint3D Sub(const TPoint3D& a, const TPoint3D& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
TPoint3D CrossOf(const TPoint3D& a, const TPoint3D& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double DotOf(const TPoint3D& a, const TPoint3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Closed and wound outward with their normals: the enclosed volume (divergence theorem) is the
// solid's, and every triangle's winding agrees with its vertices' normals.
TEST(ShapeFaces, CylindersDisksAndPrismsCloseTheirVolumesWoundOutward) {
  const double sx = 0.04, sy = 0.02, sz = 0.03;
  const double size[3] = {sx, sy, sz};
  const double polygon = 16 * (sx / 2) * (sy / 2) * std::sin(2 * std::numbers::pi / 32);
  const double e = PlanarDiskThickness(sx, sy);
  struct Case {
    std::int32_t geometry;
    double volume;
    std::vector<int> faces;
  } cases[] = {
      {kGeomCylinder, polygon * sz, {5, 4, 5}},
      {kGeomDisk, polygon * e, {5, 4, 5}},
      {kGeomPrism, sx * sy * sz / 2, {0, 1, 2, 4, 4}},
  };
  for (const Case& c : cases) {
    const std::vector<ShapeFacePart> parts = ShapeFaceParts(c.geometry, size);
    ASSERT_EQ(parts.size(), c.faces.size()) << c.geometry;
    double volume = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      EXPECT_EQ(parts[i].face, c.faces[i]) << c.geometry;
      const auto& t = parts[i].triangles;
      ASSERT_EQ(t.size() % 3, 0u);
      for (std::size_t k = 0; k < t.size(); k += 3) {
        const TPoint3D area = CrossOf(Sub(t[k + 1].p, t[k].p), Sub(t[k + 2].p, t[k].p));
        EXPECT_GT(DotOf(area, t[k].n), 0) << c.geometry << " part " << i << " triangle " << k / 3;
        volume += DotOf(t[k].p, CrossOf(t[k + 1].p, t[k + 2].p)) / 6;
      }
    }
    EXPECT_NEAR(volume, c.volume, 1e-15) << c.geometry;
  }
  EXPECT_TRUE(ShapeFaceParts(kGeomBox, size).empty());
  // The disk lies about z = 0.
  EXPECT_NEAR(ShapeFaceParts(kGeomDisk, size)[0].triangles[0].p.z, e / 2, 1e-18);
}

// A circle's side: the distance round runs from 0 at angle 0 by its chords to the whole rim.
TEST(ShapeFaces, TheSidesDistanceRoundIsTheSumOfItsChords) {
  const double size[3] = {2, 2, 1};
  const ShapeFacePart side = ShapeFaceParts(kGeomCylinder, size)[2];
  ASSERT_TRUE(side.side);
  const double chord = 2 * std::sin(std::numbers::pi / 32);
  EXPECT_NEAR(side.rim, 32 * chord, 1e-12);
  EXPECT_EQ(side.triangles[0].around, 0);
  EXPECT_NEAR(side.triangles[1].around, chord, 1e-12);
  EXPECT_NEAR(side.triangles[side.triangles.size() - 2].around, side.rim, 1e-12);
}

// A cylinder or prism that cut-outs split is drawn as slabs over its pieces' stretches along its
// axis, placed where they start: turned onto the container's -x, merged where they overlap or
// touch, none when nothing is left; other shapes whole.
TEST(ShapeSlabs, CutShapesAreSlabsOverTheirPiecesStretchesAlongTheirAxis) {
  const double size[3] = {2, 2, 4};
  const auto ring = [](std::initializer_list<common::TBox3D> boxes) {
    common::TBoxRing r;
    for (const common::TBox3D& b : boxes) common::BoxRingAppend(r, b, common::box_flags::kAllFacesAndEdges);
    return r;
  };
  // Local z onto -x, local x onto y, local y onto z; the origin at x = 10: the shape spans x 6..10.
  common::CTransform turned;
  turned.Rot.index = {2, 0, 1};
  turned.Rot.sign = {-1, 1, 1};
  turned.Trans = {10, 0, 0};
  struct Case {
    const char* what;
    std::int32_t geometry;
    common::TBoxRing pieces;
    std::vector<std::pair<double, double>> slabs;  // along the axis, local
  };
  const Case cases[] = {
      {"two pieces", kGeomCylinder, ring({{6, 0, 0, 7, 2, 2}, {9, 0, 0, 10, 2, 2}}), {{0, 1}, {3, 4}}},
      {"overlapping and touching", kGeomCylinder, ring({{6, 0, 0, 7, 1, 2}, {6.5, 1, 0, 8, 2, 2}, {8, 0, 0, 8.5, 2, 2}}),
       {{1.5, 4}}},
      {"past the shape's ends", kGeomCylinder, ring({{5, 0, 0, 11, 2, 2}}), {{0, 4}}},
      {"all cut away", kGeomCylinder, ring({}), {}},
      {"a prism along its x (the container's y)", kGeomPrism, ring({{6, 0, 0, 10, 0.5, 2}, {6, 1.5, 0, 10, 2, 2}}),
       {{0, 0.5}, {1.5, 2}}},
      {"a pyramid whole", kGeomPyramid, ring({{6, 0, 0, 7, 2, 2}}), {{0, 4}}},
  };
  for (const Case& c : cases) {
    const std::vector<ShapeSlab> slabs = ShapeSlabs(c.geometry, turned, size, c.pieces);
    ASSERT_EQ(slabs.size(), c.slabs.size()) << c.what;
    const int axis = c.geometry == kGeomPrism ? 0 : 2;
    for (std::size_t i = 0; i < slabs.size(); ++i) {
      const auto [from, to] = c.slabs[i];
      EXPECT_NEAR(slabs[i].size[axis], to - from, 1e-12) << c.what;
      EXPECT_EQ(slabs[i].size[(axis + 1) % 3], size[(axis + 1) % 3]) << c.what;
      // The slab's start where the shape's point `from` along its axis lies.
      double start[3] = {0, 0, 0}, expected[3], placed[3];
      start[axis] = from;
      turned.Apply(start, expected);
      const double origin[3] = {0, 0, 0};
      slabs[i].placement.Apply(origin, placed);
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(placed[k], expected[k], 1e-12) << c.what;
      EXPECT_EQ(slabs[i].placement.Rot, turned.Rot) << c.what;
    }
  }
}

}  // namespace
}  // namespace modeller
