#include <gtest/gtest.h>

#include <cmath>

#include "modeller/views/box_pick_3d.hpp"

namespace modeller {
namespace {

TEST(BoxPick3D, ARayEntersThroughTheFaceItLooksAt) {
  const common::TBox3D box{0, 0, 0, 1, 2, 3};
  struct Case {
    common::TPoint3D origin, direction;
    int face;
    double t;
  } cases[] = {
      {{0.5, 5, 1}, {0, -1, 0}, 3, 3},     // looking along -y: the y-maximum face
      {{0.5, -1, 1}, {0, 1, 0}, 2, 1},     // along +y: the y-minimum face
      {{-2, 1, 1}, {1, 0, 0}, 0, 2},       // along +x
      {{0.5, 1, 4}, {0, 0, -1}, 5, 1},     // along -z
      {{0.5, 1, 1}, {0, 0, 1}, -1, 0},     // from inside
  };
  for (const Case& c : cases) {
    PickRay ray;
    ray.origin = c.origin;
    ray.direction = c.direction;
    int face = -9;
    EXPECT_DOUBLE_EQ(RayBoxEntry(ray, box, &face), c.t) << c.face;
    EXPECT_EQ(face, c.face);
  }
  // Slanting in over an edge: the slab entered last names the face.
  PickRay slant;
  slant.origin = {1.5, 3, 1};
  slant.direction = {-std::sqrt(0.5), -std::sqrt(0.5), 0};
  int face = -9;
  EXPECT_TRUE(std::isfinite(RayBoxEntry(slant, box, &face)));
  EXPECT_EQ(face, 3);
  // Beside the box, and parallel to a slab outside it: no entry.
  PickRay miss;
  miss.origin = {3, 5, 1};
  miss.direction = {0, -1, 0};
  EXPECT_TRUE(std::isinf(RayBoxEntry(miss, box)));
}

}  // namespace
}  // namespace modeller
