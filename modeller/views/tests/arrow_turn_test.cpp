#include <gtest/gtest.h>

#include <cmath>

#include "modeller/views/arrow_turn.hpp"

namespace modeller {
namespace {

// The arrow's tip (0, 0, 1) turned by the angle about the axis (Rodrigues' rotation).
common::TPoint3D Tip(const ArrowTurn& t) {
  const double a = t.angle * std::acos(-1.0) / 180;
  const double n = std::sqrt(t.axis.x * t.axis.x + t.axis.y * t.axis.y + t.axis.z * t.axis.z);
  const double kx = t.axis.x / n, ky = t.axis.y / n, kz = t.axis.z / n;
  // v = (0, 0, 1): v cos a + (k x v) sin a + k (k . v)(1 - cos a)
  return {ky * std::sin(a) + kx * kz * (1 - std::cos(a)), -kx * std::sin(a) + ky * kz * (1 - std::cos(a)),
          std::cos(a) + kz * kz * (1 - std::cos(a))};
}

TEST(ArrowTurn, TheArrowsTipLandsOnTheDirectionAlsoStraightDown) {
  struct Case {
    double x, y, z;
    double angle;
  } cases[] = {{1, 0, 0, 90}, {0, -9.81, 0, 90}, {0, 0, 3, 0}, {0, 0, -2, 180}, {1, 1, 1, 54.7356103172}};
  for (const Case& c : cases) {
    const ArrowTurn t = TurnArrowTo(c.x, c.y, c.z);
    EXPECT_NEAR(t.angle, c.angle, 1e-9) << c.x << " " << c.y << " " << c.z;
    const double n = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
    const common::TPoint3D tip = Tip(t);
    EXPECT_NEAR(tip.x, c.x / n, 1e-12);
    EXPECT_NEAR(tip.y, c.y / n, 1e-12);
    EXPECT_NEAR(tip.z, c.z / n, 1e-12);
  }
  // (1, 0, 0): a quarter turn about +y.
  EXPECT_EQ(TurnArrowTo(1, 0, 0).axis.y, 1);
  // Nothing to point along: upright, no turn.
  const ArrowTurn none = TurnArrowTo(0, 0, 0);
  EXPECT_EQ(none.angle, 0);
  EXPECT_EQ(none.direction.z, 1);
}

}  // namespace
}  // namespace modeller
