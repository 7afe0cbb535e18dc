// The LAPACK/BLAS adapter: an inverse times its matrix is the identity; a singular matrix stops
// the run with the routine and its status named.
#include "radiation/dense_lapack.hpp"

#include <gtest/gtest.h>

#include "testing/capture.hpp"

using namespace solver;

namespace {

TEST(DenseLapack, InverseTimesMatrixIsTheIdentity) {
  const std::vector<double> a = {4, 1, 0, 2, 5, 1, 0, 3, 6};  // column-major 3 x 3, not symmetric
  std::vector<double> inverse = a, product;
  dense::Invert(inverse, 3, "test matrix");
  dense::Multiply(2.0, a, inverse, 3, product);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(product[static_cast<std::size_t>(i + 3 * j)], i == j ? 2.0 : 0.0, 1e-14);
}

TEST(DenseLapack, ASingularMatrixStopsWithItsStatus) {
  std::vector<double> a = {1, 2, 2, 4};
  std::string out;
  const int status = solver::testing::stop_status([&] { dense::Invert(a, 2, "Radiation matrix"); }, &out);
  EXPECT_NE(status, 0);
  EXPECT_EQ(out, " >>> ERROR!!! Radiation matrix: DGETRF failed, info =       2 (the matrix is singular)\n");
}

}  // namespace
