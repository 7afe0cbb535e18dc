// A long plane channel under the eddy-viscosity transport model with wall functions, as a user
// sets one up: 60 heights long so the flow develops, second-order upwind convection, 11 even rows
// across the height. Over its developed part (30 to 50 heights) the pressure falls at the rate
// Dean's correlation for the friction of a developed plane channel gives,
// Cf = 0.073 Re_H^-0.25 (Re_H on the bulk velocity and the full height).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "testing/capture.hpp"
#include "testing/flow_case.hpp"

namespace solver::testing {
namespace {

constexpr double kHeight = 0.1, kLength = 60 * kHeight, kBulk = 1.0, kReH = 2e4, kRho = 1.2;
constexpr double kMu = kRho * kBulk * kHeight / kReH;

// The section's mean pressure at the cell centre nearest to x.
double mean_pressure(const FlowResult& r, double x) {
  const int i = r.cell(0, x);
  double sum = 0.0, area = 0.0;
  for (int k = 1; k <= r.n[2]; ++k)
    for (int j = 1; j <= r.n[1]; ++j) {
      const double a = (r.faces[1][j] - r.faces[1][j - 1]) * (r.faces[2][k] - r.faces[2][k - 1]);
      sum += a * r.at(r.p, i, j, k), area += a;
    }
  return sum / area;
}

// One cell across the span runs the flow step's two-dimensional form, two the three-dimensional
// one. Both swung from their first passes when the long cells (50 mm along, 9 mm across) stepped
// by two thirds of their length under second-order convection: the two-dimensional form's
// friction came out at 0.104, seventeen times Dean's.
class LongChannel : public ::testing::TestWithParam<int> {};

TEST_P(LongChannel, WallFunctionFrictionFollowsDeansCorrelation) {
  FlowCase c({kLength, kHeight, kHeight / 11}, {120, 11, GetParam()});
  c.fluid(kRho, kMu);
  const double level = 3 * kMu / kRho;
  SideSpec in = fan_velocity(kBulk);
  in.turbulence = level;
  c.side(kSideXLow, in).side(kSideXHigh, opening(0.0));
  c.side(kSideYLow, wall()).side(kSideYHigh, wall());
  c.side(kSideZLow, symmetry()).side(kSideZHigh, symmetry());
  c.turbulence(4, level);
  c.task().second = true;
  c.task().V_scale = kBulk;
  c.task().MIter = 3000;
  c.task().ConvergPrec = 1e-4;
  c.task().CurNum_0 = c.task().CurNum_1 = 2.113;
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << console_tail(r.out);
  EXPECT_NE(r.out.find("Case converged"), std::string::npos) << console_tail(r.out);
  const double x0 = r.centre(0, r.cell(0, 30 * kHeight)), x1 = r.centre(0, r.cell(0, 50 * kHeight));
  const double gradient = (mean_pressure(r, x0) - mean_pressure(r, x1)) / (x1 - x0);
  const double cf = gradient * 0.5 * kHeight / (0.5 * kRho * kBulk * kBulk), dean = 0.073 * std::pow(kReH, -0.25);
  std::printf("[ channel  ] Cf %.5f (Dean %.5f)\n", cf, dean);
  EXPECT_NEAR(cf, dean, 0.05 * dean);
}

INSTANTIATE_TEST_SUITE_P(Channel, LongChannel, ::testing::Values(1, 2),
                         [](const auto& info) { return std::to_string(info.param) + "_layers"; });

}  // namespace
}  // namespace solver::testing
