// Natural convection through the whole program (flow and heat): a sealed box heated from above
// must stay at rest with a linear temperature, and the differentially heated square cavity on a
// coarse grid must come near de Vahl Davis' benchmark (the fine grids run in the slow program).
#include <gtest/gtest.h>

#include <cmath>

#include "heat/tests/cavity_case.hpp"

namespace solver::testing {
namespace {

TEST(SealedBox, HotAboveColdBelowStaysAtRestWithALinearTemperature) {
  const int n = 20;
  const double L = 0.05;
  RunFolder folder;
  const ProgramRun run = run_program(folder, box_case(n, L, false));
  ASSERT_EQ(run.status, 0) << run.out;
  ASSERT_NE(run.out.find(" >>>>>  Case converged"), std::string::npos) << run.out;
  const ConstPoolView th = Field(DoubleArray::th, 1), u = Field(DoubleArray::u, 1), v = Field(DoubleArray::v, 1);
  const double scale = std::sqrt(kG * kBeta * kDeltaT * L);
  for (int i : {1, n / 2, n})
    for (int j = 1; j <= n; ++j) {
      const double y = (j - 0.5) * L / n;
      EXPECT_NEAR(th(i, j, 1), kDeltaT * (y / L - 0.5), 0.001 * kDeltaT) << "cell " << i << ", " << j;
    }
  double fastest = 0.0;
  for (int k = 1; k <= 2; ++k)
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) fastest = std::max({fastest, std::abs(double(u(i, j, k))), std::abs(double(v(i, j, k)))});
  EXPECT_LT(fastest, 1e-4 * scale);
}

// 20 x 20 cells: within 3 % of the benchmark (about 2 % above it; the 40 x 40 grid of the slow
// program comes within 1 %).
TEST(SquareCavity, CoarseGridNusseltNearTheBenchmarkAtRa1e4) {
  const CavityRun r = run_cavity(20, 1e4);
  ASSERT_EQ(r.run.status, 0) << r.run.out;
  ASSERT_NE(r.run.out.find(" >>>>>  Case converged"), std::string::npos) << r.run.out;
  EXPECT_NEAR(r.Nu, 2.243, 0.03 * 2.243);
  EXPECT_NEAR(r.cold, r.hot, 0.005 * std::abs(r.hot));
}

}  // namespace
}  // namespace solver::testing
