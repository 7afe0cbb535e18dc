#include "core/cut_cell_tables.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace solver;

namespace {

class CutCells : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Init_CutCellTables(); }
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

}  // namespace
