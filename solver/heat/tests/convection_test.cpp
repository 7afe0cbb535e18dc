// Natural convection through the whole program (flow and heat): the differentially heated square
// cavity against de Vahl Davis' benchmark and a sealed box heated from above, which must stay at
// rest with a linear temperature.
#include <gtest/gtest.h>

#include <cmath>

#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "testing/heat_case.hpp"
#include "testing/program_run.hpp"

namespace solver::testing {
namespace {

// Air-like fluid with a linear density table around 300 K: rho0 1.2, Cp 1005, k 0.026, Pr 0.71,
// beta = 1/300, so beta dT = 0.0033 for dT = 1 K.
constexpr double kRho0 = 1.2, kCp = 1005.0, kLam = 0.026, kPr = 0.71, kBeta = 1.0 / 300.0, kG = 9.81;
constexpr double kMu = kPr * kLam / kCp;

double cavity_size(double Ra) {
  return std::cbrt(Ra * kMu * kLam / (kG * kBeta * 1.0 * kRho0 * kRho0 * kCp));
}

CaseSpec box_case(int n, double L, bool side_heated) {
  HeatCase c({n, n, 2}, {L, L, L / n});
  if (side_heated) {
    c.wall({1, 0, 1, n, 1, 2}, 1, 300.5).wall({1, n, 1, n, 1, 2}, 1, 299.5);
    c.wall({2, 0, 1, 2, 1, n}, 2, 0.0).wall({2, n, 1, 2, 1, n}, 2, 0.0);
  } else {
    c.wall({2, n, 1, 2, 1, n}, 1, 300.5).wall({2, 0, 1, 2, 1, n}, 1, 299.5);
    c.wall({1, 0, 1, n, 1, 2}, 2, 0.0).wall({1, n, 1, n, 1, 2}, 2, 0.0);
  }
  c.symmetry(3, false).symmetry(3, true);
  CaseSpec& s = c.description();
  s.task.mediumType = 2;
  s.task.Rho_FLUID = {{299.5, kRho0 * (1 + 0.5 * kBeta)}, {300.5, kRho0 * (1 - 0.5 * kBeta)}};
  s.task.mu_FLUID = {{300.0, kMu}};
  s.task.lam_FLUID = {{300.0, kLam}};
  s.task.Cp_GAS = kCp;
  s.task.T_level = s.task.th_inf = 300.0;
  s.task.g_x = 0.0, s.task.g_y = -kG, s.task.g_z = 0.0;
  s.task.second = true;
  s.task.MIter = 3000;
  s.task.ConvergPrec = 1e-5;
  return c.finished_description();
}

// Heat flow through the x faces at index f (W, along +x).
double x_flow(int f, int n, double L) {
  double q = 0.0;
  for (int j = 1; j <= n; ++j)
    for (int k = 1; k <= 2; ++k)
      q += (double(Field(DoubleArray::cond_X, 1)(f, j, k)) + Field(DoubleArray::conv_X, 1)(f, j, k)) * (L / n) *
           (L / n);
  return q;
}

struct Cavity {
  double Ra, Nu, tolerance;
};

class SquareCavity : public ::testing::TestWithParam<Cavity> {};

// Needs the flow step.
TEST_P(SquareCavity, DISABLED_MeanHotWallNusseltMatchesTheBenchmark) {
  const int n = 40;
  const double L = cavity_size(GetParam().Ra);
  RunFolder folder;
  const ProgramRun run = run_program(folder, box_case(n, L, true));
  ASSERT_EQ(run.status, 0) << run.out;
  const double hot = x_flow(0, n, L), cold = x_flow(n, n, L);
  const double depth = L / n;
  const double Nu = hot / (L * depth) * L / (kLam * 1.0);
  EXPECT_NEAR(Nu, GetParam().Nu, GetParam().tolerance * GetParam().Nu);
  EXPECT_NEAR(cold, hot, 0.005 * std::abs(hot));
}

INSTANTIATE_TEST_SUITE_P(DeVahlDavis, SquareCavity,
                         ::testing::Values(Cavity{1e4, 2.243, 0.02}, Cavity{1e5, 4.519, 0.03}),
                         [](const auto& info) { return info.param.Ra < 5e4 ? std::string("Ra1e4") : std::string("Ra1e5"); });

// Needs the flow step.
TEST(SealedBox, DISABLED_HotAboveColdBelowStaysAtRestWithALinearTemperature) {
  const int n = 20;
  const double L = 0.05;
  RunFolder folder;
  const ProgramRun run = run_program(folder, box_case(n, L, false));
  ASSERT_EQ(run.status, 0) << run.out;
  const ConstPoolView th = Field(DoubleArray::th, 1), u = Field(DoubleArray::u, 1), v = Field(DoubleArray::v, 1);
  const double scale = std::sqrt(kG * kBeta * 1.0 * L);
  for (int j = 1; j <= n; ++j) {
    const double y = (j - 0.5) * L / n;
    EXPECT_NEAR(th(n / 2, j, 1), -0.5 + y / L, 0.001) << "row " << j;
  }
  for (int k = 1; k <= 2; ++k)
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) {
        EXPECT_LT(std::abs(double(u(i, j, k))), 1e-4 * scale);
        EXPECT_LT(std::abs(double(v(i, j, k))), 1e-4 * scale);
      }
}

}  // namespace
}  // namespace solver::testing
