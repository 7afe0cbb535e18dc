#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>

#include "modeller/imports/stl/mesh.hpp"
#include "modeller/imports/stl/predicates.hpp"

namespace modeller::stl_predicate_tests {

TEST(StlPredicates, SignsOfPlainConfigurations) {
  const double a[2] = {0, 0}, b[2] = {1, 0}, c[2] = {0, 1}, d[2] = {2, 0};
  EXPECT_GT(orient2d(a, b, c), 0);
  EXPECT_LT(orient2d(a, c, b), 0);
  EXPECT_EQ(orient2d(a, b, d), 0);
  // The rows pa - pd, pb - pd, pc - pd: a point below the counter-clockwise triangle is positive.
  const double p[3] = {0, 0, 0}, q[3] = {1, 0, 0}, r[3] = {0, 1, 0}, below[3] = {0.2, 0.2, -1}, above[3] = {0.2, 0.2, 1};
  EXPECT_GT(orient3d(p, q, r, below), 0);
  EXPECT_LT(orient3d(p, q, r, above), 0);
  const double inPlane[3] = {5, 7, 0};
  EXPECT_EQ(orient3d(p, q, r, inPlane), 0);
}

TEST(StlPredicates, NearlyCoplanarPointsGetTheExactSign) {
  // Integer points of up to 28 bits with d = b + c - a + a step of at most one: the products of
  // the determinant pass the double's 53 bits, so plain arithmetic loses the sign, while the
  // exact value (128-bit integers) is small. The predicate must agree with it every time.
  std::mt19937_64 random(7);
  std::uniform_int_distribution<std::int64_t> coordinate(-(1 << 26), 1 << 26), step(-1, 1);
  int nonZero = 0;
  for (int trial = 0; trial < 2000; ++trial) {
    std::int64_t a[3], b[3], c[3], d[3];
    for (int k = 0; k < 3; ++k) {
      a[k] = coordinate(random), b[k] = coordinate(random), c[k] = coordinate(random);
      d[k] = b[k] + c[k] - a[k] + step(random);
    }
    __int128 r[3][3];
    for (int k = 0; k < 3; ++k) r[0][k] = a[k] - d[k], r[1][k] = b[k] - d[k], r[2][k] = c[k] - d[k];
    const __int128 det = r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) -
                         r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
                         r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
    const int exact = det > 0 ? 1 : det < 0 ? -1 : 0;
    nonZero += exact != 0 ? 1 : 0;
    double pa[3], pb[3], pc[3], pd[3];
    for (int k = 0; k < 3; ++k)
      pa[k] = static_cast<double>(a[k]), pb[k] = static_cast<double>(b[k]), pc[k] = static_cast<double>(c[k]),
      pd[k] = static_cast<double>(d[k]);
    const double got = orient3d(pa, pb, pc, pd);
    ASSERT_EQ(got > 0 ? 1 : got < 0 ? -1 : 0, exact) << trial;
  }
  EXPECT_GT(nonZero, 1000);
}

TEST(StlPredicates, PerturbationNeverZeroAndConsistentOverAllOrders) {
  // Four coplanar vertices, three of them on one line too: only the perturbation decides.
  CMeshVertex v[4] = {{0, 0, 0, 3}, {1, 0, 0, 1}, {2, 0, 0, 0}, {0, 1, 0, 2}};
  std::array<int, 4> order = {0, 1, 2, 3};
  int reference = 0;
  do {
    int inversions = 0;
    for (int i = 0; i < 4; ++i)
      for (int j = i + 1; j < 4; ++j) inversions += order[i] > order[j] ? 1 : 0;
    const int answer = Orient3dSoS(&v[order[0]], &v[order[1]], &v[order[2]], &v[order[3]]);
    ASSERT_NE(answer, 0);
    const int normalised = answer * (inversions % 2 == 0 ? 1 : -1);
    if (reference == 0) reference = normalised;
    EXPECT_EQ(normalised, reference);
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_EQ(Orient3dSoS(&v[0], &v[1], nullptr, &v[3]), 0);
  // Swapping two arguments of a coplanar set flips the answer.
  EXPECT_EQ(Orient3dSoS(&v[0], &v[1], &v[2], &v[3]), -Orient3dSoS(&v[1], &v[0], &v[2], &v[3]));
  // Off the plane the geometry decides, whatever the keys.
  const CMeshVertex above(0.2, 0.2, 1, 99);
  EXPECT_EQ(Orient3dSoS(&v[0], &v[1], &v[3], &above), -1);
}

TEST(StlPredicates, AllEqualPointsStillGetASign) {
  const CMeshVertex v[4] = {{1, 1, 1, 0}, {1, 1, 1, 1}, {1, 1, 1, 2}, {1, 1, 1, 3}};
  EXPECT_EQ(Orient3dSoS(&v[0], &v[1], &v[2], &v[3]), 1);
  EXPECT_EQ(Orient3dSoS(&v[1], &v[0], &v[2], &v[3]), -1);
}

}  // namespace modeller::stl_predicate_tests
