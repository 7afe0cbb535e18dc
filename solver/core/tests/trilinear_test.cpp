#include "core/trilinear.hpp"

#include <gtest/gtest.h>

#include <array>

namespace solver {
namespace {

// Positions of the values along each axis: uneven spacing, one axis running downward.
constexpr std::array<double, 4> kX = {0.0, 0.3, 1.0, 1.25};
constexpr std::array<double, 4> kY = {2.0, 1.5, 0.5, 0.0};
constexpr std::array<double, 4> kZ = {-1.0, 0.0, 0.1, 4.0};

// Any function a + bx + cy + dz + e xy + f yz + g xz + h xyz is reproduced exactly by trilinear
// interpolation between the values at the cell's corners, inside and extrapolated.
double multilinear(double x, double y, double z) {
  return 1.5 - 2.0 * x + 0.5 * y + 3.0 * z + 0.25 * x * y - 1.0 * y * z + 0.75 * x * z + 2.0 * x * y * z;
}

TEST(Trilinear, ReproducesMultilinearFieldsInsideAndBeyondTheCell) {
  struct Case {
    int i, j, k;   // low corner
    double x, y, z;
  };
  const Case cases[] = {
      {0, 0, 0, 0.1, 1.9, -0.5},   // inside
      {1, 1, 1, 1.0, 0.5, 0.1},    // at the high corner
      {1, 2, 2, 0.65, 0.25, 2.0},  // centre-ish
      {2, 1, 0, 1.5, 2.2, -1.5},   // beyond on every axis: linear extrapolation
  };
  for (const Case& c : cases) {
    const LinearWeights a = Linear_Weights(c.i, c.i + 1, kX[c.i], kX[c.i + 1], c.x);
    const LinearWeights b = Linear_Weights(c.j, c.j + 1, kY[c.j], kY[c.j + 1], c.y);
    const LinearWeights d = Linear_Weights(c.k, c.k + 1, kZ[c.k], kZ[c.k + 1], c.z);
    const double v = Trilinear(a, b, d, [](int i, int j, int k) { return multilinear(kX[i], kY[j], kZ[k]); });
    EXPECT_NEAR(v, multilinear(c.x, c.y, c.z), 1e-12) << c.x << " " << c.y << " " << c.z;
  }
}

TEST(Trilinear, OneValueAlongAnAxisIgnoresThePositionThere) {
  // Equal indices, or two values at one position, take the low value alone: no division by a
  // zero width, and the value does not change with the coordinate on that axis.
  const LinearWeights same_index = Linear_Weights(2, 2, 0.0, 0.0, 123.0);
  const LinearWeights same_place = Linear_Weights(1, 2, 0.5, 0.5, 7.0);
  const LinearWeights x = Linear_Weights(0, 1, 0.0, 2.0, 0.5);
  for (const LinearWeights& w : {same_index, same_place}) {
    EXPECT_DOUBLE_EQ(Bilinear(x, w, [&](int i, int j) { return 10.0 * i + (j == w.lo ? 1.0 : 1000.0); }), 3.5);
    EXPECT_DOUBLE_EQ(Trilinear(w, w, x, [&](int, int, int k) { return 4.0 * k; }), 1.0);
  }
}

TEST(Trilinear, BilinearOnAFaceMatchesItsPlane) {
  const auto plane = [](double u, double v) { return 2.0 - u + 3.0 * v + 0.5 * u * v; };
  const double u[2] = {1.0, 3.0}, v[2] = {-2.0, -1.0};
  for (double pu : {1.0, 1.7, 3.0, 3.4})
    for (double pv : {-2.0, -1.25, -0.5}) {
      const double value = Bilinear(Linear_Weights(0, 1, u[0], u[1], pu), Linear_Weights(0, 1, v[0], v[1], pv),
                                    [&](int i, int j) { return plane(u[i], v[j]); });
      EXPECT_NEAR(value, plane(pu, pv), 1e-12) << pu << " " << pv;
    }
}

}  // namespace
}  // namespace solver
