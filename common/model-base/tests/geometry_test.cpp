#include <gtest/gtest.h>

#include <cmath>

#include "common/archive/archive.hpp"
#include "common/model-base/geometry.hpp"

using namespace common;

namespace {
TBox3D Box(double x0, double y0, double z0, double x1, double y1, double z1) { return {x0, y0, z0, x1, y1, z1}; }

// Rodrigues' rotation of p by angle about a unit axis: an independent check of composition.
TPoint3D Rotate(const TPoint3D& p, double angle, const TPoint3D& k) {
  TPoint3D c;
  CrossProduct(c, k, p);
  const double d = k.x * p.x + k.y * p.y + k.z * p.z, s = std::sin(angle), co = std::cos(angle);
  return {p.x * co + c.x * s + k.x * d * (1 - co), p.y * co + c.y * s + k.y * d * (1 - co),
          p.z * co + c.z * s + k.z * d * (1 - co)};
}
}  // namespace

TEST(Geometry, BoxStatesIncludeAndIntersect) {
  TBox3D b;
  EXPECT_TRUE(b.IsEmpty());
  EXPECT_TRUE(b.IncludePoint({1, 2, 3}));
  EXPECT_FALSE(b.IsEmpty());
  EXPECT_TRUE(PointsEqual(b.GetSize(), {0, 0, 0}));
  EXPECT_FALSE(b.IncludePoint({1, 2, 3})) << "nothing changed";

  TBox3D a = Box(0, 0, 0, 1, 1, 1);
  EXPECT_TRUE(a.Intersect(Box(1, 0, 0, 2, 1, 1)));
  EXPECT_TRUE(PointsEqual(a.Min(), {1, 0, 0}) && PointsEqual(a.Max(), {1, 1, 1})) << "the shared face";
  TBox3D c = Box(0, 0, 0, 1, 1, 1);
  EXPECT_FALSE(c.Intersect(Box(2, 0, 0, 3, 1, 1)));
  EXPECT_TRUE(c.IsEmpty());

  TBox3D r;
  r.SetCorners({3, -1, 2}, {1, 4, -2});
  EXPECT_TRUE(PointsEqual(r.Min(), {1, -1, -2}));
  TBox3D n = Box(2, 0, 5, 1, 1, 4);
  EXPECT_FALSE(n.IsValid());
  n.Normalize();
  EXPECT_TRUE(n.IsValid());
  EXPECT_TRUE(PointsEqual(n.GetCentre(), {1.5, 0.5, 4.5}));
}

TEST(Geometry, AxesComparisonAndRounding) {
  EXPECT_EQ(ComparePoints3({0, 5, 0}, {1e-7, 0, 0}), 1);
  EXPECT_EQ(ComparePoints3({0, 0, 0}, {1e-7, -1e-7, 0}), 0);
  EXPECT_EQ(ComparePoints3({0, 0, -1}, {0, 0, 0}), -1);
  struct Axis {
    TPoint3D v;
    int dominant, minor;
  };
  for (const Axis& c : {Axis{{1, -1, 1}, 0, 0}, Axis{{2, 2, 2}, 0, 0}, Axis{{1, -3, 2}, 1, 0},
                        Axis{{1, 1, 5}, 2, 0}, Axis{{3, 2, 1}, 0, 2}, Axis{{3, 1, 2}, 0, 1}})
    EXPECT_EQ((std::pair{DominantAxis(c.v), MinorAxis(c.v)}), (std::pair{c.dominant, c.minor}))
        << c.v.x << "," << c.v.y << "," << c.v.z;
  struct Round {
    double x;
    int n;
    double r;
  };
  for (const Round& c : {Round{123.45, 2, 120}, Round{-0.0012345, 2, -0.0012}, Round{0.5, 1, 0.5}, Round{0, 3, 0},
                         Round{-2.5, 1, -2}, Round{98765, 3, 98800}})
    EXPECT_NEAR(RoundToSignificant(c.x, c.n), c.r, std::fabs(c.r) * 1e-12) << c.x;
}

TEST(Geometry, ToleranceTests) {
  const TBox3D a = Box(0, 0, 0, 1, 1, 1);
  struct Case {
    TBox3D b;
    bool overlap, contact, face;
  };
  const double tol = 1e-3;
  for (const Case& c : {Case{Box(0.5, 0.5, 0.5, 2, 2, 2), true, true, true},
                        Case{Box(1, 0, 0, 2, 1, 1), false, true, false},       // solids sharing a face
                        Case{Box(1, 1, 1, 2, 2, 2), false, true, false},       // solids meeting at a corner
                        Case{Box(1, 0.2, 0.2, 1, 0.8, 0.8), false, true, false},  // a face on a face
                        Case{Box(1, 1, 0, 1, 2, 1), false, false, false},      // a flat face only at an edge
                        Case{Box(1.1, 0, 0, 2, 1, 1), false, false, false}}) {
    EXPECT_EQ(BoxesOverlapTol(a, c.b, tol), c.overlap);
    EXPECT_EQ(BoxesContact(a, c.b, tol), c.contact);
    EXPECT_EQ(BoxesTouchFaceToFace(a, c.b, tol), c.face);
  }
  // Two flat boxes in one plane count when they overlap in the plane.
  EXPECT_TRUE(BoxesTouchFaceToFace(Box(0, 0, 1, 1, 1, 1), Box(0.5, 0.5, 1, 2, 2, 1), tol));
  EXPECT_TRUE(PointInBox(a, {1.0005, 0.5, 0.5}, tol));
  EXPECT_FALSE(PointStrictlyInside(a, {0.9995, 0.5, 0.5}, tol));
  EXPECT_TRUE(a.ContainsStrictly(Box(0.1, 0.1, 0.1, 0.9, 0.9, 0.9), tol));
  EXPECT_FALSE(a.ContainsStrictly(a, tol));
  EXPECT_TRUE(a.ContainsBox(a, tol));
  EXPECT_TRUE(a.IsApart(Box(1.01, 0, 0, 2, 1, 1), tol));
  EXPECT_FALSE(a.IsApartOrUnaligned(Box(1, 0.3, 0.3, 2, 0.6, 0.6), tol)) << "touching and aligned on x";
  EXPECT_TRUE(Box(0.2, 0.2, 0.2, 0.8, 0.8, 0.8).LiesInside(a, tol, false));
  EXPECT_TRUE(a.LiesInside(Box(0.2, 0.2, 0.2, 0.8, 0.8, 0.8), tol, true));
}

TEST(Geometry, RaysAgainstBoxes) {
  const TBox3D b = Box(0, 0, 0, 1, 1, 1);
  struct Case {
    TPoint3D origin, direction;
    bool single, hit;
  };
  for (const Case& c : {Case{{-1, 0.5, 0.5}, {1, 0, 0}, false, true},      // straight through
                        Case{{-1, 0.5, 0.5}, {-1, 0, 0}, false, false},    // pointing away
                        Case{{-1, 0.5, 0.5}, {-1, 0, 0}, true, false},
                        Case{{-1, -0.5, 0.5}, {1, 1, 0}, false, true},     // in through x = 0, out at y = 1
                        Case{{0.5, 0.5, 0.5}, {0, 0, 1}, false, true},     // from inside one face is enough
                        Case{{-1, 2, 0.5}, {1, 0, 0}, false, false}})
    EXPECT_EQ(RayHitsBox(c.origin, c.direction, b, c.single), c.hit)
        << c.origin.x << "," << c.origin.y << " dir " << c.direction.x << "," << c.direction.y;
}

TEST(Geometry, PlanesMatricesAndRotations) {
  const TPlane p = PlaneFromPoints({0, 0, 2}, {1, 0, 2}, {0, 1, 2});  // z = 2
  EXPECT_DOUBLE_EQ(p.nz, 1);
  EXPECT_DOUBLE_EQ(p.d, -2);
  EXPECT_EQ(PlaneSide(p, {5, 5, 2.5}, 1e-9), 1);
  EXPECT_EQ(PlaneSide(p, {5, 5, 2}, 1e-9), 0);
  const TPoint3D hit = p.IntersectLine({1, 1, 0}, {1, 1, 4});
  EXPECT_TRUE(PointsNear(hit, {1, 1, 2}, 1e-12));
  EXPECT_EQ(p.IntersectLine({0, 0, 0}, {1, 0, 0}).x, DBL_MAX);

  TMatrix3 singular{{1, 2, 3, 2, 4, 6, 0, 1, 1}};
  const TMatrix3 kept = singular;
  EXPECT_EQ(singular.Invert(), 0);
  EXPECT_EQ(singular.m, kept.m);
  TMatrix3 m{{2, 1, 0, 0, 3, 1, 1, 0, 4}};
  TMatrix3 inv = m;
  EXPECT_DOUBLE_EQ(inv.Invert(), 25);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      double s = 0;
      for (int k = 0; k < 3; ++k) s += m.m[static_cast<std::size_t>(r * 3 + k)] * inv.m[static_cast<std::size_t>(k * 3 + c)];
      EXPECT_NEAR(s, r == c ? 1 : 0, 1e-14);
    }

  const double pi = std::acos(-1.0);
  double angle;
  TPoint3D axis;
  ComposeAxisAngleRotations(pi / 2, {1, 0, 0}, pi / 2, {0, 1, 0}, angle, axis);
  for (const TPoint3D v : {TPoint3D{1, 0, 0}, TPoint3D{0, 1, 0}, TPoint3D{0.3, -0.2, 0.9}})
    EXPECT_TRUE(PointsNear(Rotate(v, angle, axis), Rotate(Rotate(v, pi / 2, {1, 0, 0}), pi / 2, {0, 1, 0}), 1e-12));
  ComposeAxisAngleRotations(0, {1, 0, 0}, 0.7, {0, 0, 1}, angle, axis);
  EXPECT_EQ(angle, 0.7);
  EXPECT_TRUE(PointsEqual(axis, {0, 0, 1}));

  TAxesFrame f;
  BuildFrameFromDirection(f, nullptr, 3);
  EXPECT_TRUE(PointsEqual(f.Apply({1, 2, 3}), {1, 2, 3}));
  EXPECT_EQ(f.m[2][3], 3);
  const TPoint3D dir{1, 2, 2};
  BuildFrameFromDirection(f, &dir, 0);
  const TPoint3D x = f.Apply({1, 0, 0}), y = f.Apply({0, 1, 0}), z = f.Apply({0, 0, 1});
  EXPECT_TRUE(PointsNear(z, {1.0 / 3, 2.0 / 3, 2.0 / 3}, 1e-15));
  TPoint3D xy;
  CrossProduct(xy, x, y);
  EXPECT_TRUE(PointsNear(xy, z, 1e-15)) << "a right-handed orthonormal frame";
  EXPECT_NEAR(x.x * z.x + x.y * z.y + x.z * z.z, 0, 1e-15);
}

TEST(Geometry, ArchiveForms) {
  MemorySink sink;
  Archive out(sink);
  WriteBox3(out, Box(1, 2, 3, 4, 5, 6));
  WritePoint2(out, {7, 8});
  ASSERT_EQ(sink.bytes().size(), 64u);
  MemorySource source(sink.bytes());
  Archive in(source);
  TBox3D b;
  TPoint2D p;
  ReadBox3(in, b);
  ReadPoint2(in, p);
  EXPECT_TRUE(PointsEqual(b.Max(), {4, 5, 6}));
  EXPECT_TRUE(Point2Equal(p, {7, 8}));
  TPoint3D q;
  try {
    ReadPoint3(out, q);
    FAIL();
  } catch (const ArchiveError& e) {
    EXPECT_EQ(e.cause(), ArchiveCause::WriteOnly);
  }
}
