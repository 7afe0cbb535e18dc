// The differentially heated square cavity on 40 x 40 cells against de Vahl Davis' benchmark
// solution (mean hot-wall Nusselt number), and the error falling on refinement.
#include <gtest/gtest.h>

#include <cmath>

#include "heat/tests/cavity_case.hpp"

namespace solver::testing {
namespace {

struct Cavity {
  double Ra, Nu, tolerance;
};

class SquareCavity : public ::testing::TestWithParam<Cavity> {};

TEST_P(SquareCavity, MeanHotWallNusseltMatchesTheBenchmark) {
  // The default Courant number of a steady run: the faster cavity (Ra 1e5) converges in under
  // half the passes it takes at 1, to the same Nusselt number (five digits); the slower one's
  // steps are held by the viscous limit either way.
  const CavityRun r = run_cavity(40, GetParam().Ra, 2.113);
  ASSERT_EQ(r.run.status, 0) << r.run.out;
  ASSERT_NE(r.run.out.find(" >>>>>  Case converged"), std::string::npos) << r.run.out;
  EXPECT_NEAR(r.Nu, GetParam().Nu, GetParam().tolerance * GetParam().Nu);
  EXPECT_NEAR(r.cold, r.hot, 0.005 * std::abs(r.hot));
}

INSTANTIATE_TEST_SUITE_P(DeVahlDavis, SquareCavity,
                         ::testing::Values(Cavity{1e4, 2.243, 0.02}, Cavity{1e5, 4.519, 0.03}),
                         [](const auto& info) { return info.param.Ra < 5e4 ? std::string("Ra1e4") : std::string("Ra1e5"); });

// Second-order differences: halving the cells cuts the Nusselt error about fourfold; ask for
// more than twofold, so the test holds for any order above 1. The pair 10 x 10 and 20 x 20
// (errors 0.22 and 0.05, against 0.015 on 40 x 40, which the benchmark test checks) keeps the
// finer grid's error well clear of the benchmark's own last digit. Both forms of the flow
// step: two cell layers across the depth, and one (the two-dimensional form).
TEST(SquareCavityRefinement, NusseltErrorFallsOnAFinerGrid) {
  for (const int layers : {2, 1}) {
    const double coarse = run_cavity(10, 1e4, 1.0, layers).Nu, fine = run_cavity(20, 1e4, 1.0, layers).Nu;
    EXPECT_LT(std::abs(fine - 2.243), 0.5 * std::abs(coarse - 2.243))
        << layers << " layers, 10 x 10: " << coarse << ", 20 x 20: " << fine;
  }
}

}  // namespace
}  // namespace solver::testing
