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

}  // namespace
}  // namespace modeller
