// End-to-end: plane Poiseuille flow fed by a fan on grids graded toward the walls, at Courant
// number 1. The thin wall cells once took the Courant step of their width alone, several times
// the stable step of the viscous terms across them, and the wall rows beside the fan diverged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "testing/capture.hpp"
#include "testing/flow_case.hpp"

namespace solver::testing {
namespace {

struct GradedInletChannel {
  const char* name;
  double H, L, rho, mu, re;
  int columns, iterations;
  bool implicit;
};

void PrintTo(const GradedInletChannel& c, std::ostream* os) { *os << c.name; }

class GradedInlet : public ::testing::TestWithParam<GradedInletChannel> {};

TEST_P(GradedInlet, ConvergesToThePoiseuilleProfileAtCourantOne) {
  const GradedInletChannel& ch = GetParam();
  const double u = ch.re * ch.mu / (ch.rho * ch.H);
  FlowCase c({ch.L, ch.H, 0.008}, {ch.columns, 20, 2});
  c.fluid(ch.rho, ch.mu);
  // 20 rows, the wall cells H / 51.9 growing by 1.2 a row toward the centre line.
  const std::vector<double> faces = wall_graded_faces(ch.H, 20, ch.H / 51.9);
  ASSERT_NEAR((faces[2] - faces[1]) / (faces[1] - faces[0]), 1.2, 0.01);
  c.faces(1, faces);
  c.side(kSideXLow, fan_velocity(u)).side(kSideXHigh, opening(0.0));
  c.side(kSideYLow, wall()).side(kSideYHigh, wall());
  c.side(kSideZLow, symmetry()).side(kSideZHigh, symmetry());
  c.task().V_scale = u;
  c.task().CurNum_0 = c.task().CurNum_1 = 1.0;
  c.task().MIter = ch.iterations;
  c.task().implPredict = ch.implicit;
  c.task().bDerv3 = true;
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << console_tail(r.out);

  // Developed flow past the entrance length 0.05 Re_H H: the centre rows carry 1.5 U and every
  // row holds the parabola averaged over its cell.
  const int i = r.cell(0, 0.8 * ch.L);
  double peak = 0;
  for (int j = 1; j <= r.n[1]; ++j) {
    const double cell = r.at(r.u, i, j, 1);
    ASSERT_TRUE(std::isfinite(cell)) << "row " << j;
    peak = std::max(peak, cell);
    const double eta = r.centre(1, j) / ch.H, dy = (r.faces[1][j] - r.faces[1][j - 1]) / ch.H;
    const double exact = 6.0 * u * (eta * (1.0 - eta) - dy * dy / 12.0);
    EXPECT_NEAR(cell, exact, 0.03 * exact) << "row " << j;
  }
  // The centre rows lie 1.9 % of H off the centre line, where the parabola is 0.14 % below 1.5 U.
  EXPECT_NEAR(peak / u, 1.5, 0.02 * 1.5);
  // What the fan feeds in leaves through the opening.
  ASSERT_FALSE(r.fan_mass_flow.empty());
  ASSERT_FALSE(r.open_mass_flow.empty());
  const double mass = ch.rho * u * ch.H * 0.008;
  EXPECT_NEAR(-r.fan_mass_flow[0], mass, 1e-6 * mass);
  EXPECT_NEAR(r.open_mass_flow[0], -r.fan_mass_flow[0], 1e-5 * mass);
}

INSTANTIATE_TEST_SUITE_P(
    Channel, GradedInlet,
    ::testing::Values(
        // H = 0.02 m at Re_H 40: wall cells of cell Reynolds number 0.8, once diverged within 10 iterations.
        GradedInletChannel{"SmallExplicit", 0.02, 0.2, 1.2, 3e-5, 40, 20, 300, false},
        GradedInletChannel{"SmallImplicit", 0.02, 0.2, 1.2, 3e-5, 40, 20, 300, true},
        // H = 0.1 m at Re_H 100, once diverged beside the fan after about 400 iterations.
        GradedInletChannel{"Re100", 0.1, 1.6, 1.2, 1.8e-5, 100, 8, 800, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace solver::testing
