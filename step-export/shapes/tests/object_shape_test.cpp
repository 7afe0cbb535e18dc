#include "shapes/object_shape.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

#include "testing/shape_measure.hpp"

namespace meshford {
namespace {

using testing::bounds_of;
using testing::count_of;
using testing::volume_of;

ObjectDescription describe(std::uint32_t kind, std::initializer_list<gp_Pnt> points, double height = 0.0,
                           std::int32_t axis = 2) {
  ObjectDescription d;
  d.kind = kind;
  int i = 0;
  for (const auto& p : points) d.points[i++] = p;
  d.height = height;
  d.axis = axis;
  return d;
}

constexpr double kPi = std::numbers::pi;

// Exact volumes and boxes of every kind that builds a solid. Volumes are integrated from the
// exact geometry (relative 1e-9); boxes are the exact extents (1e-6 absolute covers the
// ellipse's bound search).
TEST(ObjectShape, EveryKindBuildsOneSolidOfItsExactVolumeAndBox) {
  struct Case {
    const char* label;
    ObjectDescription description;
    double volume;
    std::array<double, 6> box;
  };
  const gp_Pnt o(0, 0, 0);
  const Case cases[] = {
      {"kind 0 box", describe(0, {o, gp_Pnt(1, 2, 3)}), 6.0, {0, 0, 0, 1, 2, 3}},
      {"kind 1 box", describe(1, {gp_Pnt(1, 2, 3), o}), 6.0, {0, 0, 0, 1, 2, 3}},
      {"kind 4 box", describe(4, {o, gp_Pnt(1, 2, 3)}), 6.0, {0, 0, 0, 1, 2, 3}},
      {"kind 8 box", describe(8, {o, gp_Pnt(1, 2, 3)}), 6.0, {0, 0, 0, 1, 2, 3}},
      {"kind 2 quad up z", describe(2, {o, gp_Pnt(2, 0, 0), gp_Pnt(2, 3, 0), gp_Pnt(0, 3, 0)}, 4.0, 2), 24.0,
       {0, 0, 0, 2, 3, 4}},
      {"kind 2 quad height -1 goes down", describe(2, {o, gp_Pnt(2, 0, 0), gp_Pnt(2, 3, 0), gp_Pnt(0, 3, 0)}, -1.0, 2),
       6.0, {0, 0, -1, 2, 3, 0}},
      {"kind 11 quad along x", describe(11, {o, gp_Pnt(0, 2, 0), gp_Pnt(0, 2, 3), gp_Pnt(0, 0, 3)}, 5.0, 0), 30.0,
       {0, 0, 0, 5, 2, 3}},
      {"kind 3 on z: semi-axis 2 along x", describe(3, {o, gp_Pnt(4, 2, 5)}, 0.0, 2), 10.0 * kPi, {0, 0, 0, 4, 2, 5}},
      {"kind 3 on z: semi-axis 2 along y", describe(3, {o, gp_Pnt(2, 4, 5)}, 0.0, 2), 10.0 * kPi, {0, 0, 0, 2, 4, 5}},
      {"kind 3 on y", describe(3, {gp_Pnt(1, 1, 1), gp_Pnt(7, 3, 3)}, 0.0, 1), kPi * 3 * 1 * 2, {1, 1, 1, 7, 3, 3}},
      {"kind 10 on x", describe(10, {o, gp_Pnt(4, 2, 6)}, 0.0, 0), kPi * 1 * 3 * 4, {0, 0, 0, 4, 2, 6}},
      {"kind 3 square section is circular", describe(3, {o, gp_Pnt(2, 2, 1)}, 0.0, 2), kPi, {0, 0, 0, 2, 2, 1}},
      {"kind 5 triangle up z", describe(5, {o, gp_Pnt(3, 0, 0), gp_Pnt(0, 2, 0)}, 2.0, 2), 6.0, {0, 0, 0, 3, 2, 2}},
      {"kind 5 triangle along y", describe(5, {o, gp_Pnt(3, 0, 0), gp_Pnt(0, 0, 2)}, -2.0, 1), 6.0,
       {0, -2, 0, 3, 0, 2}},
      {"kind 6 tetrahedron", describe(6, {o, gp_Pnt(1, 0, 0), gp_Pnt(0, 1, 0), gp_Pnt(0, 0, 1)}), 1.0 / 6.0,
       {0, 0, 0, 1, 1, 1}},
      {"kind 6 tetrahedron, other corner order", describe(6, {o, gp_Pnt(0, 1, 0), gp_Pnt(1, 0, 0), gp_Pnt(0, 0, 1)}),
       1.0 / 6.0, {0, 0, 0, 1, 1, 1}},
      {"kind 7 pyramid", describe(7, {o, gp_Pnt(2, 0, 0), gp_Pnt(0, 2, 0), gp_Pnt(2, 2, 0), gp_Pnt(1, 1, 3)}), 4.0,
       {0, 0, 0, 2, 2, 3}},
      {"kind 7 pyramid apex below", describe(7, {o, gp_Pnt(2, 0, 0), gp_Pnt(0, 2, 0), gp_Pnt(2, 2, 0), gp_Pnt(1, 1, -3)}),
       4.0, {0, 0, -3, 2, 2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto shape = BuildObjectShape(c.description);
    ASSERT_TRUE(shape.has_value());
    EXPECT_EQ(count_of(*shape, TopAbs_SOLID), 1);
    // A positive volume also says the solid faces outwards.
    EXPECT_NEAR(volume_of(*shape), c.volume, 1e-9 * c.volume);
    const auto box = bounds_of(*shape);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(box[i], c.box[i], 1e-6) << "bound " << i;
  }
}

TEST(ObjectShape, SewnKindsAreClosedShellsOfTheirFaces) {
  const auto tetrahedron =
      BuildObjectShape(describe(6, {gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0), gp_Pnt(0, 1, 0), gp_Pnt(0, 0, 1)}));
  const auto pyramid = BuildObjectShape(
      describe(7, {gp_Pnt(0, 0, 0), gp_Pnt(2, 0, 0), gp_Pnt(0, 2, 0), gp_Pnt(2, 2, 0), gp_Pnt(1, 1, 3)}));
  ASSERT_TRUE(tetrahedron && pyramid);
  EXPECT_EQ(count_of(*tetrahedron, TopAbs_FACE), 4);
  EXPECT_EQ(count_of(*tetrahedron, TopAbs_SHELL), 1);
  EXPECT_EQ(count_of(*pyramid, TopAbs_FACE), 5);
  EXPECT_EQ(count_of(*pyramid, TopAbs_EDGE), 8);  // sewn: every edge shared, none doubled
}

TEST(ObjectShape, KindsWithoutAFormBuildNothing) {
  for (std::uint32_t kind : {9u, 12u, 13u, 255u, 0xFFFFFFFFu}) {
    EXPECT_FALSE(BuildObjectShape(describe(kind, {gp_Pnt(0, 0, 0), gp_Pnt(1, 1, 1)})).has_value()) << kind;
  }
}

TEST(ObjectShape, DegenerateDescriptionsThrowInsteadOfGivingAShape) {
  const gp_Pnt o(0, 0, 0);
  const struct {
    const char* label;
    ObjectDescription description;
  } cases[] = {
      {"box with zero extent", describe(0, {o, gp_Pnt(1, 0, 3)})},
      {"box on one point", describe(1, {o, o})},
      {"quad with zero height", describe(2, {o, gp_Pnt(2, 0, 0), gp_Pnt(2, 3, 0), gp_Pnt(0, 3, 0)}, 0.0, 2)},
      {"quad not planar", describe(11, {o, gp_Pnt(2, 0, 0), gp_Pnt(2, 3, 1), gp_Pnt(0, 3, 0)}, 1.0, 2)},
      {"quad on axis 3", describe(2, {o, gp_Pnt(2, 0, 0), gp_Pnt(2, 3, 0), gp_Pnt(0, 3, 0)}, 1.0, 3)},
      {"triangle on axis -1", describe(5, {o, gp_Pnt(3, 0, 0), gp_Pnt(0, 2, 0)}, 1.0, -1)},
      {"collinear triangle", describe(5, {o, gp_Pnt(1, 0, 0), gp_Pnt(2, 0, 0)}, 1.0, 2)},
      {"cylinder with P2 below P1", describe(3, {gp_Pnt(4, 2, 5), o}, 0.0, 2)},
      {"flat cylinder", describe(10, {o, gp_Pnt(4, 0, 5)}, 0.0, 2)},
      {"cylinder on axis 7", describe(3, {o, gp_Pnt(4, 2, 5)}, 0.0, 7)},
      {"tetrahedron on three points", describe(6, {o, gp_Pnt(1, 0, 0), gp_Pnt(1, 0, 0), gp_Pnt(0, 0, 1)})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    bool thrown = false;
    try {
      BuildObjectShape(c.description);
    } catch (...) {
      thrown = true;
    }
    EXPECT_TRUE(thrown);
  }
}

}  // namespace
}  // namespace meshford
