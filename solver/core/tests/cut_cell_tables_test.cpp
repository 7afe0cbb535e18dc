#include "core/cut_cell_tables.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace solver;

namespace {

class CutCells : public ::testing::Test {
 protected:
  const CutCellTables& t = cut_cells();
};

TEST_F(CutCells, TellingRowsMatchTheirGeometry) {
  struct Row {
    int kind;
    double volume, x_upper, x_lower, x_low, x_mid, x_high;
  };
  const Row rows[] = {
      {0, 1, 0.5, 0.5, 1, 1, 1},
      {1, 0.5, 0.25, 0.25, 0.5, 0.5, 0.5},        // prism y + z <= 1
      {5, 0.5, 3.0 / 8, 1.0 / 8, 0, 0.5, 1},      // prism x + z <= 1
      {13, 1.0 / 6, 23.0 / 48, 17.0 / 48, 0.5, 7.0 / 8, 1},  // tetrahedron at corner 0
      {21, 1.0 / 3, 11.0 / 24, 5.0 / 24, 0, 0.75, 1},         // pyramid on x = 0, apex at corner 1
      {45, 5.0 / 6, 1.0 / 48, 7.0 / 48, 0.5, 1.0 / 8, 1},     // heptahedron without corner 0
      {53, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.kind);
    EXPECT_DOUBLE_EQ(t.CutVolume[r.kind], r.volume);
    EXPECT_DOUBLE_EQ(t.CutHalfVolume[r.kind][0], r.x_upper);
    EXPECT_DOUBLE_EQ(t.CutHalfVolume[r.kind][1], r.x_lower);
    EXPECT_DOUBLE_EQ(t.CutFaceOpen[r.kind][0], r.x_low);
    EXPECT_DOUBLE_EQ(t.CutFaceOpen[r.kind][1], r.x_mid);
    EXPECT_DOUBLE_EQ(t.CutFaceOpen[r.kind][2], r.x_high);
  }
}

TEST_F(CutCells, SolidAndOpenHalvesFillTheCell) {
  for (int kind = 1; kind <= 52; ++kind)
    for (int d = 0; d < 3; ++d)
      EXPECT_DOUBLE_EQ(t.CutVolume[kind] + t.CutHalfVolume[kind][2 * d] + t.CutHalfVolume[kind][2 * d + 1], 1.0)
          << "kind " << kind << " axis " << d;
}

TEST_F(CutCells, VolumesByShape) {
  for (int kind = 1; kind <= 52; ++kind) {
    const double expected = kind <= 12 ? 0.5 : kind <= 20 ? 1.0 / 6 : kind <= 44 ? 1.0 / 3 : 5.0 / 6;
    EXPECT_DOUBLE_EQ(t.CutVolume[kind], expected) << kind;
  }
}

TEST_F(CutCells, HeptahedronFacesAwayFromTheMissingCornerAreOpen) {
  const std::array<double, 9> expected46 = {1, t.CutFaceOpen[46][1], 0.5, 0.5, t.CutFaceOpen[46][4], 1,
                                            0.5, t.CutFaceOpen[46][7], 1};
  for (int s : {0, 2, 3, 5, 6, 8}) EXPECT_DOUBLE_EQ(t.CutFaceOpen[46][s], expected46[s]) << s;
}

TEST_F(CutCells, PrismsThroughXEdgesLookTheSameFromBothXFaces) {
  for (int kind : {2, 3}) EXPECT_DOUBLE_EQ(t.CutFaceOpen[kind][0], t.CutFaceOpen[kind][2]);
}

// Corner coordinates of corner c = x + 2y + 4z.
std::array<int, 3> corner(int c) { return {c & 1, (c >> 1) & 1, (c >> 2) & 1}; }

// The cut planes of a kind found from its corners alone: supporting planes a.q = b with
// components -1..1, not a face of the cell, that hold at least three of the solid's corners.
struct Plane {
  std::array<int, 3> a;
  int mask;
};
std::vector<Plane> cut_planes(int mask) {
  std::vector<Plane> planes;
  for (int ax = -1; ax <= 1; ++ax)
    for (int ay = -1; ay <= 1; ++ay)
      for (int az = -1; az <= 1; ++az) {
        const int nonzero = (ax != 0) + (ay != 0) + (az != 0);
        if (nonzero < 2) continue;  // cell faces and the zero vector
        int best = -100, on = 0, count = 0;
        for (int c = 0; c < 8; ++c)
          if (mask & (1 << c)) {
            const auto q = corner(c);
            best = std::max(best, ax * q[0] + ay * q[1] + az * q[2]);
          }
        for (int c = 0; c < 8; ++c)
          if (mask & (1 << c)) {
            const auto q = corner(c);
            if (ax * q[0] + ay * q[1] + az * q[2] == best) {
              on |= 1 << c;
              ++count;
            }
          }
        // A cut plane separates the solid from some cell corner.
        bool cuts = false;
        for (int c = 0; c < 8; ++c) {
          const auto q = corner(c);
          if (ax * q[0] + ay * q[1] + az * q[2] > best) cuts = true;
        }
        if (count >= 3 && cuts) planes.push_back({{ax, ay, az}, on});
      }
  return planes;
}

TEST_F(CutCells, PlaneSidesAreTheSignsOfTheCutPlaneNormals) {
  for (int kind = 1; kind <= 44; ++kind) {
    int bits = 0;
    for (const auto& plane : cut_planes(t.CutCorners[kind])) {
      // The normal from the open part into the solid is -a.
      for (int d = 0; d < 3; ++d) {
        if (-plane.a[d] < 0) bits |= 1 << (2 * d + 1);
        if (-plane.a[d] > 0) bits |= 1 << (2 * d);
      }
    }
    EXPECT_EQ(t.CutPlaneSides[kind], bits) << "kind " << kind;
  }
}

TEST_F(CutCells, PlaneCornerMasksHoldTheCornersOnTheCutPlanes) {
  for (int kind = 1; kind <= 20; ++kind) {
    const auto planes = cut_planes(t.CutCorners[kind]);
    ASSERT_EQ(planes.size(), 1u) << kind;
    EXPECT_EQ(t.CutPlaneCorners[25 + kind - 1], planes[0].mask) << kind;
  }
  for (int kind = 21; kind <= 44; ++kind) {
    const auto planes = cut_planes(t.CutCorners[kind]);
    ASSERT_EQ(planes.size(), 2u) << kind;
    const int first = t.CutPlaneCorners[45 + kind - 21], second = t.CutPlaneCorners[69 + kind - 21];
    EXPECT_TRUE((first == planes[0].mask && second == planes[1].mask) ||
                (first == planes[1].mask && second == planes[0].mask))
        << kind;
  }
  for (int kind = 45; kind <= 52; ++kind)  // the heptahedra share the tetrahedra's planes
    EXPECT_EQ(t.CutPlaneCorners[93 + kind - 45], t.CutPlaneCorners[37 + kind - 45]) << kind;
}

TEST_F(CutCells, FaceCornerRowsListTheCornersOfEachFace) {
  // Positions 1..24: per axis the corner bits of the low face, then of the high face.
  for (int d = 0; d < 3; ++d)
    for (int side = 0; side < 2; ++side) {
      int mask = 0;
      for (int n = 0; n < 4; ++n) mask |= t.CutPlaneCorners[8 * d + 4 * side + n];
      int expected = 0;
      for (int c = 0; c < 8; ++c)
        if (corner(c)[d] == side) expected |= 1 << c;
      EXPECT_EQ(mask, expected);
    }
}

// The volumes and open fractions from the pieces' hulls, integrated: the tables hold them as
// constants.
namespace cut_hulls {

// The solid piece as the unit cell cut by its supporting half-spaces a.q <= b. Facet normals
// of polytopes with corners on the unit cube have small integer components, so supporting
// facet planes over all directions with components -2..2 reproduce the convex hull exactly.
struct HalfSpace {
  std::array<int, 3> a;
  double b;
};

std::vector<HalfSpace> hull_of(std::int32_t mask) {
  std::vector<HalfSpace> planes;
  for (int ax = -2; ax <= 2; ++ax)
    for (int ay = -2; ay <= 2; ++ay)
      for (int az = -2; az <= 2; ++az) {
        if (ax == 0 && ay == 0 && az == 0) continue;
        auto dot = [&](int c) { return ax * (c & 1) + ay * ((c >> 1) & 1) + az * ((c >> 2) & 1); };
        int b = -100, touching = 0;
        for (int c = 0; c < 8; ++c)
          if (mask & (1 << c)) b = std::max(b, dot(c));
        for (int c = 0; c < 8; ++c)
          if ((mask & (1 << c)) && dot(c) == b) ++touching;
        // Only facet planes (three corners, never collinear on a cube) bound the piece.
        if (touching >= 3) planes.push_back({{ax, ay, az}, double(b)});
      }
  return planes;
}

// The half-spaces as the length along z uses them at one x: b - ax x and ay, over the plane's
// z-component for those that bound z from above or below (a component of 1 or 2, so the
// division is exact either way), as they are for those along z, which only tell whether (x, y)
// is inside. Some forty thousand lengths a piece: the planes are sorted once per piece and each
// row of lengths shares its x.
struct ZPlanes {
  struct Plane {
    double b, ax, ay;
  };
  std::vector<Plane> above, below, along;
};

ZPlanes z_planes(const std::vector<HalfSpace>& solid) {
  ZPlanes p;
  for (const auto& h : solid) {
    const double az = h.a[2] == 0 ? 1.0 : h.a[2];
    const ZPlanes::Plane plane{h.b / az, h.a[0] / az, h.a[1] / az};
    (h.a[2] == 0 ? p.along : h.a[2] > 0 ? p.above : p.below).push_back(plane);
  }
  return p;
}

class ZRow {
 public:
  ZRow(const ZPlanes& p, double x) {
    fill(p.above, x, above_, n_above_);
    fill(p.below, x, below_, n_below_);
    fill(p.along, x, along_, n_along_);
  }
  // Length of the solid along z over (x, y), within z0..z1.
  double length(double y, double z0, double z1) const {
    for (int i = 0; i < n_along_; ++i)
      if (along_[i][0] - along_[i][1] * y < -1e-12) return 0.0;
    double lo = z0, hi = z1;
    for (int i = 0; i < n_above_; ++i) hi = std::min(hi, above_[i][0] - above_[i][1] * y);
    for (int i = 0; i < n_below_; ++i) lo = std::max(lo, below_[i][0] - below_[i][1] * y);
    return std::max(0.0, hi - lo);
  }

 private:
  // Every direction with components -2..2 at most: a piece has far fewer facets.
  static constexpr int kMost = 124;
  using Planes = double[kMost][2];
  static void fill(const std::vector<ZPlanes::Plane>& from, double x, Planes& to, int& n) {
    n = static_cast<int>(from.size());
    const ZPlanes::Plane* plane = from.data();
    for (int i = 0; i < n; ++i) {
      to[i][0] = plane[i].b - plane[i].ax * x;
      to[i][1] = plane[i].ay;
    }
  }
  Planes above_, below_, along_;
  int n_above_ = 0, n_below_ = 0, n_along_ = 0;
};

// Every value is a multiple of 1/48 (corners of the pieces and of the half cells lie on the
// half-cell lattice), so a fine midpoint integral rounds to the exact fraction.
double exact_fraction(double value) { return std::round(value * 48.0) / 48.0; }

// Solid volume inside the box lo..hi (midpoint rule across x, y; exact along z).
double solid_volume(const ZPlanes& solid, std::array<double, 3> lo, std::array<double, 3> hi) {
  constexpr int n = 96;
  const double hx = (hi[0] - lo[0]) / n, hy = (hi[1] - lo[1]) / n;
  double sum = 0.0;
  for (int a = 0; a < n; ++a) {
    const ZRow row(solid, lo[0] + (a + 0.5) * hx);
    for (int b = 0; b < n; ++b) sum += row.length(lo[1] + (b + 0.5) * hy, lo[2], hi[2]);
  }
  return exact_fraction(sum * hx * hy);
}

// Solid area of the plane q_d = c within the unit cell (midpoint rule along one axis,
// exact along the other).
double solid_area(const std::vector<HalfSpace>& solid, int d, double c) {
  constexpr int n = 480;
  const double h = 1.0 / n;
  // For the plane z = c, measure along y at fixed x: swap the roles of y and z.
  std::vector<HalfSpace> swapped = solid;
  for (auto& p : swapped) std::swap(p.a[1], p.a[2]);
  const ZPlanes along_z = z_planes(solid), along_y = z_planes(swapped);
  double sum = 0.0;
  for (int a = 0; a < n; ++a) {
    const double s = (a + 0.5) * h;
    if (d == 0) sum += ZRow(along_z, c).length(s, 0.0, 1.0);
    else if (d == 1) sum += ZRow(along_z, s).length(c, 0.0, 1.0);
    else sum += ZRow(along_y, s).length(c, 0.0, 1.0);
  }
  return exact_fraction(sum * h);
}

}  // namespace cut_hulls

// Every volume, half volume and face fraction of the tables is that of the kind's hull, built
// from its corners alone, to the last bit.
TEST_F(CutCells, VolumesHalvesAndFacesAreThoseOfEachKindsHull) {
  using namespace cut_hulls;
  for (int kind = 1; kind < kCutBlocked; ++kind) {
    SCOPED_TRACE(kind);
    const auto solid = hull_of(t.CutCorners[kind]);
    const ZPlanes bounds = z_planes(solid);
    EXPECT_EQ(t.CutVolume[kind], solid_volume(bounds, {0, 0, 0}, {1, 1, 1}));
    for (int d = 0; d < 3; ++d) {
      std::array<double, 3> lo{0, 0, 0}, hi{1, 1, 1};
      lo[d] = 0.5;
      EXPECT_EQ(t.CutHalfVolume[kind][2 * d], exact_fraction(0.5 - solid_volume(bounds, lo, hi))) << "axis " << d;
      lo[d] = 0.0;
      hi[d] = 0.5;
      EXPECT_EQ(t.CutHalfVolume[kind][2 * d + 1], exact_fraction(0.5 - solid_volume(bounds, lo, hi))) << "axis " << d;
      const double planes[3] = {0.0, 0.5, 1.0};
      int missing = -1;
      if (kind >= 45)
        for (int c = 0; c < 8; ++c)
          if (!(t.CutCorners[kind] & (1 << c))) missing = c;
      for (int s = 0; s < 3; ++s) {
        // A heptahedron's face away from its missing corner counts as open.
        const bool away = missing >= 0 && s == (((missing >> d) & 1) ? 0 : 2);
        EXPECT_EQ(t.CutFaceOpen[kind][3 * d + s], away ? 1.0 : exact_fraction(1.0 - solid_area(solid, d, planes[s])))
            << "axis " << d << " plane " << s;
      }
    }
  }
}

// The uncut kind and the blocked one, on every axis.
TEST_F(CutCells, TheUncutAndTheBlockedKindsHoldTheirFixedValuesOnEveryAxis) {
  EXPECT_EQ(t.CutVolume[0], 1.0);
  EXPECT_EQ(t.CutVolume[kCutBlocked], 0.0);
  for (double v : t.CutHalfVolume[0]) EXPECT_EQ(v, 0.5);
  for (double v : t.CutFaceOpen[0]) EXPECT_EQ(v, 1.0);
  for (double v : t.CutHalfVolume[kCutBlocked]) EXPECT_EQ(v, 0.0);
  for (double v : t.CutFaceOpen[kCutBlocked]) EXPECT_EQ(v, 0.0);
}

}  // namespace
