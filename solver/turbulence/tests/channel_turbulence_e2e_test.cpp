// End-to-end turbulence physics through the case builder: a long 2-D plane channel between two
// walls (symmetry planes across z), fed by a fan at the bulk velocity U and leaving through an
// opening. Far downstream the flow is developed: the friction coefficient follows the
// plane-channel correlation 0.073 Re_H^-0.25, a wall-resolved profile follows the logarithmic
// law, the wall cells of the wall-function models obey the wall law, and a laminar channel
// keeps its parabola with no eddy viscosity to speak of.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "testing/capture.hpp"
#include "testing/flow_case.hpp"

namespace solver::testing {
namespace {

constexpr double kHalfH = 0.1, kFluidRho = 1.2, kFluidMu = 1.8e-5, kFluidNu = kFluidMu / kFluidRho;
constexpr double kChannelLength = 40 * kHalfH;

double correlation(double re) { return 0.073 * std::pow(re, -0.25); }

struct ChannelCase {
  const char* name;
  int model;
  double re;
  int ny;               // cells across the channel
  double first;         // width of the wall cells (0: even spacing)
  double level;         // inflow and start value: eddy viscosity over nu (models 3-6), intensity (model 2)
  int iterations;
  // Cells along the flow, 4 H long: the developed section (a cell centre at 85 % of the
  // length) comes out the same to three digits as on 20 cells. The subgrid models keep 20: their
  // eddy viscosity scales with the cell's diagonal.
  int nx = 10;
  double courant = 0.0;  // the task's Courant number; 0 keeps the test writer's
  int layers = 2;        // cells across the span; 1 runs the flow step's two-dimensional form
  double precision = 0.0;  // the convergence precision; 0 keeps the test writer's (no stop before the limit)
};

// Test names, also in the test list.
void PrintTo(const ChannelCase& c, std::ostream* os) { *os << c.name; }

// The developed section at 85 % of the length.
struct Section {
  FlowResult r;
  int i = 0;
  double u_bulk = 0, u_tau = 0, cf = 0, y_plus = 0, re_tau = 0;
  double u(int j) const { return 0.5 * (r.at(r.u, i - 1, j, 1) + r.at(r.u, i, j, 1)); }
};

Section run_channel(const ChannelCase& s) {
  const double u = s.re * kFluidNu / kHalfH;
  // The flow is two-dimensional: two cells across the span between symmetry planes (or one,
  // the flow step's two-dimensional form). A steady pass steps each cell by its smallest width, so span cells
  // narrower than the y cells would only shorten every step (and double the passes of the
  // ten-row channels); on a graded grid they are as wide as the middle rows.
  const double span = s.first > 0 ? 0.01 : 2 * kHalfH / s.ny;
  FlowCase c({kChannelLength, kHalfH, span}, {s.nx, s.ny, s.layers});
  c.fluid(kFluidRho, kFluidMu);
  if (s.first > 0) c.faces(1, wall_graded_faces(kHalfH, s.ny, s.first));
  const double level = s.model >= 3 ? s.level * kFluidNu : s.level;
  SideSpec in = fan_velocity(u);
  in.turbulence = level;
  c.side(kSideXLow, in).side(kSideXHigh, opening(0.0));
  c.side(kSideYLow, wall()).side(kSideYHigh, wall());
  c.side(kSideZLow, symmetry()).side(kSideZHigh, symmetry());
  c.turbulence(s.model, s.model == 1 ? 0.0 : level);
  c.task().V_scale = u;
  c.task().MIter = s.iterations;
  // The inner pressure precision of the whole run: by default it is tightened only after the
  // first 50 iterations, and the subgrid channels, which settle slowly, would then still move
  // by a few per cent between half and all of their iterations.
  c.task().IntIterPrec = 1e-5;
  if (s.courant > 0.0) c.task().CurNum_0 = c.task().CurNum_1 = s.courant;
  if (s.precision > 0.0) c.task().ConvergPrec = s.precision;
  Section sec;
  sec.u_bulk = u;
  sec.r = c.run();
  const FlowResult& r = sec.r;
  if (r.status != 0 || r.n[0] == 0) return sec;
  sec.i = r.cell(0, 0.85 * kChannelLength);
  // Both walls: stressY of the first and of the last row.
  const double tau = 0.5 * (r.at(r.stress[1], sec.i, 1, 1) + r.at(r.stress[1], sec.i, r.n[1], 1));
  sec.cf = tau / (0.5 * kFluidRho * u * u);
  sec.u_tau = std::sqrt(std::fabs(tau) / kFluidRho);
  sec.y_plus = r.centre(1, 1) * sec.u_tau / kFluidNu;
  sec.re_tau = 0.5 * kHalfH * sec.u_tau / kFluidNu;
  std::printf("[ channel  ] model %d, Re_H %.0f: Cf %.5f (correlation %.5f), first cell y+ %.3g\n", s.model, s.re,
              sec.cf, correlation(s.re), sec.y_plus);
  return sec;
}

// The largest change of the x velocity between two runs of the same case, over the bulk velocity.
double velocity_change(const Section& a, const Section& b) {
  double change = 0;
  for (int k = 1; k <= a.r.n[2]; ++k)
    for (int j = 1; j <= a.r.n[1]; ++j)
      for (int i = 1; i < a.r.n[0]; ++i)
        change = std::max(change, std::fabs(a.r.at(a.r.u, i, j, k) - b.r.at(b.r.u, i, j, k)));
  return change / a.u_bulk;
}

// Passes: the friction coefficients of the wall-function runs come within 0.3 % of their values
// after 2000 passes, the laminar run's to five digits of its value after 1500; the subgrid runs
// check their own convergence (model 1 at Re_H 2e4 still moves by 7 % of U somewhere between
// 1000 and 2000 passes). The wall-resolved runs still drift by about 1 % in Cf between 3000 and
// 4500 passes: their wall cells, a few hundredths of the middle rows' width, take steps as small.

class WallFunctionModels : public ::testing::TestWithParam<ChannelCase> {};

// Models 4 and 6 with the first cell in the logarithmic layer.
TEST_P(WallFunctionModels, FrictionFollowsTheCorrelation) {
  const ChannelCase& s = GetParam();
  const Section sec = run_channel(s);
  ASSERT_EQ(sec.r.status, 0) << console_tail(sec.r.out);
  EXPECT_GE(sec.y_plus, 30.0);
  EXPECT_LE(sec.y_plus, 150.0);
  EXPECT_NE(sec.r.at(sec.r.flags, sec.i, 1, 1) & 2, 0) << "the wall law took its logarithmic branch";
  EXPECT_NEAR(sec.cf, correlation(s.re), 0.10 * correlation(s.re));
}

INSTANTIATE_TEST_SUITE_P(Channel, WallFunctionModels,
                         ::testing::Values(ChannelCase{"model4_re2e4", 4, 2e4, 10, 0, 3, 1000},
                                           ChannelCase{"model4_re6e4", 4, 6e4, 20, 0, 3, 1500},
                                           ChannelCase{"model6_re2e4", 6, 2e4, 10, 0, 3, 1000},
                                           ChannelCase{"model6_re6e4", 6, 6e4, 20, 0, 3, 1500},
                                           ChannelCase{"model6_re2e4_one_layer", 6, 2e4, 10, 0, 3, 1000, 10, 0.0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

class WallResolvedModels : public ::testing::TestWithParam<ChannelCase> {};

// Models 3 and 5 on a grid that resolves the viscous sublayer: the friction coefficient, and the
// mean profile in the logarithmic layer.
TEST_P(WallResolvedModels, FrictionAndLogLaw) {
  const ChannelCase& s = GetParam();
  const Section sec = run_channel(s);
  ASSERT_EQ(sec.r.status, 0) << console_tail(sec.r.out);
  EXPECT_LE(sec.y_plus, 1.0);
  EXPECT_NEAR(sec.cf, correlation(s.re), 0.15 * correlation(s.re));
  int checked = 0;
  for (int j = 1; j <= sec.r.n[1] / 2; ++j) {
    const double y_plus = sec.r.centre(1, j) * sec.u_tau / kFluidNu;
    if (y_plus < 30.0 || y_plus > 0.3 * sec.re_tau) continue;
    const double u_plus = sec.u(j) / sec.u_tau;
    EXPECT_NEAR(u_plus, 2.44 * std::log(y_plus) + 5.2, 1.0) << "y+ " << y_plus;
    ++checked;
  }
  EXPECT_GE(checked, 3);
}

INSTANTIATE_TEST_SUITE_P(Channel, WallResolvedModels,
                         ::testing::Values(ChannelCase{"model3_re2e4", 3, 2e4, 64, kHalfH / 700, 3, 3000},
                                           ChannelCase{"model3_re6e4", 3, 6e4, 76, kHalfH / 1800, 3, 4000},
                                           ChannelCase{"model5_re2e4", 5, 2e4, 64, kHalfH / 700, 3, 3000},
                                           ChannelCase{"model5_re6e4", 5, 6e4, 56, kHalfH / 1800, 3, 4000},
                                           ChannelCase{"model5_re2e4_one_layer", 5, 2e4, 64, kHalfH / 700, 3, 3000, 10,
                                                       0.0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The wall-resolved Spalart-Allmaras channel at the modeller's Courant number, 2.113: the flow
// step grew a mode there within a few hundred passes and diverged; the growing residuals now
// lower the model-wide Courant number, and the run stays bounded and meets the correlation.
TEST(WallResolvedModels, StaysBoundedAtTheDefaultCourantNumber) {
  const ChannelCase s{"model5_re2e4_c2113", 5, 2e4, 64, kHalfH / 700, 3, 1500, 10, 2.113};
  const Section sec = run_channel(s);
  ASSERT_EQ(sec.r.status, 0) << console_tail(sec.r.out);
  double peak = 0.0;
  for (double u : sec.r.u) peak = std::max(peak, std::fabs(u));
  EXPECT_LT(peak, 2.0 * sec.u_bulk);
  EXPECT_NEAR(sec.cf, correlation(s.re), 0.15 * correlation(s.re));
}

// The wall-resolved Spalart-Allmaras channel (64 rows, one layer) at the modeller's precision of
// 1e-3: its profile across the rows relaxes at the pace of the eddy viscosity's diffusion limit
// of the step, some (rows)^2 / (that number) passes. It met the precision in 1,901 passes with
// the limit at 0.3 and meets it in about 1,690 at 0.35.
TEST(WallResolvedModels, SpalartAllmarasMeetsTheModellersPrecisionWithinItsPassBudget) {
  const ChannelCase s{"model5_re2e4_converging", 5, 2e4, 64, kHalfH / 700, 3, 1800, 10, 0.0, 1, 1e-3};
  const Section sec = run_channel(s);
  ASSERT_EQ(sec.r.status, 0) << console_tail(sec.r.out);
  EXPECT_NE(sec.r.out.find("Case converged"), std::string::npos) << console_tail(sec.r.out);
  EXPECT_NEAR(sec.cf, correlation(s.re), 0.15 * correlation(s.re));
}

class SubgridModels : public ::testing::TestWithParam<ChannelCase> {};

// Models 1 and 2: their eddy viscosity scales with the cell, so no correlation applies; the run
// converges (twice the iterations change the velocities and the friction coefficient by little)
// and the wall cells carry the stress of the logarithmic wall law,
// U / u_tau = ln(9.8 y u_tau / nu) / 0.42 with y half the cell width.
TEST_P(SubgridModels, ConvergeAndWallCellsObeyTheWallLaw) {
  ChannelCase s = GetParam();
  const Section sec = run_channel(s);
  ASSERT_EQ(sec.r.status, 0) << console_tail(sec.r.out);
  s.iterations /= 2;
  const Section half = run_channel(s);
  ASSERT_EQ(half.r.status, 0) << console_tail(half.r.out);
  EXPECT_LT(velocity_change(sec, half), 0.01);
  EXPECT_NEAR(half.cf, sec.cf, 0.01 * sec.cf);
  const FlowResult& r = sec.r;
  for (int j : {1, r.n[1]}) {
    const double tau = r.at(r.stress[1], sec.i, j, 1);
    const double u_tau = std::sqrt(tau / kFluidRho);
    const double y = 0.5 * (r.faces[1][j] - r.faces[1][j - 1]);
    const double y_plus = y * u_tau / kFluidNu;
    ASSERT_GT(y_plus, 11.43) << "the wall cell lies in the logarithmic layer";
    EXPECT_NE(r.at(r.flags, sec.i, j, 1) & 2, 0);
    EXPECT_NEAR(sec.u(j) / u_tau, std::log(9.8 * y_plus) / 0.42, 1e-4 * sec.u(j) / u_tau) << "row " << j;
  }
  RecordProperty("friction_coefficient", std::to_string(sec.cf));
}

INSTANTIATE_TEST_SUITE_P(Channel, SubgridModels,
                         ::testing::Values(ChannelCase{"model1_re2e4", 1, 2e4, 10, 0, 0, 3000, 20},
                                           ChannelCase{"model1_re6e4", 1, 6e4, 20, 0, 0, 2000, 20},
                                           ChannelCase{"model2_re2e4", 2, 2e4, 10, 0, 0.05, 1500, 20},
                                           ChannelCase{"model2_re6e4", 2, 6e4, 20, 0, 0.05, 2000, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// A laminar channel (Re_H 100) under model 3 with a tiny start and inflow eddy viscosity: the
// model must not make it turbulent.
TEST(ChannelTurbulence, LaminarChannelStaysLaminar) {
  const Section sec = run_channel({"laminar", 3, 100, 20, 0, 1e-4, 500});
  ASSERT_EQ(sec.r.status, 0) << console_tail(sec.r.out);
  double u_max = 0;
  for (int j = 1; j <= sec.r.n[1]; ++j) u_max = std::max(u_max, sec.u(j));
  EXPECT_NEAR(u_max / sec.u_bulk, 1.5, 0.02 * 1.5);
  EXPECT_NEAR(sec.cf, 12.0 / 100, 0.03 * 0.12) << "the laminar friction coefficient 12 / Re_H";
  const FlowResult& r = sec.r;
  double ratio = 0;
  for (int i = 1; i <= r.n[0]; ++i)
    for (int j = 1; j <= r.n[1]; ++j)
      ratio = std::max(ratio, (r.at(r.mu, i, j, 1) - r.at(r.mu_GAS, i, j, 1)) / r.at(r.mu_GAS, i, j, 1));
  EXPECT_LT(ratio, 0.01);
}

}  // namespace
}  // namespace solver::testing
