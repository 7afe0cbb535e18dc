// End-to-end: plug flow from a fan side to an opening across a grid with a thin layer of cells
// (0.2 mm of 30 mm, as a heat sink's grid lines leave above a board) through the whole domain.
// The outside cells beyond the opening once stepped by half their largest width, as the inside
// cells do, though no speed of their own holds them: the opening's face velocities then took
// one and a half times the step of the cells inside, and the thin layer's outflow beside the
// wall ran away (some 3,000 m/s within 80 passes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "testing/capture.hpp"
#include "testing/flow_case.hpp"

namespace solver::testing {
namespace {

namespace thin_layer_outlet {
constexpr double kSpeed = 2.0, kRho = 1.2, kMu = 1.8e-5;
constexpr double kX = 0.04, kY = 0.03, kZ = 0.4;
}  // namespace thin_layer_outlet

TEST(ThinLayerOutlet, PlugFlowStaysBoundedBesideTheWall) {
  using namespace thin_layer_outlet;
  FlowCase c({kX, kY, kZ}, {4, 25, 11});
  c.fluid(kRho, kMu);
  c.faces(0, {0.0, 0.004, 0.008, 0.016, 0.04});
  // The sink's lines above a board's top at 1.6 mm, then growing by about 1.12 a cell.
  std::vector<double> y = {0, 0.5, 1.0, 1.6, 1.8, 2.0, 2.5, 3.0, 4.0, 4.5, 5.0, 6.0, 6.5,
                           7.0, 8.0, 8.787, 9.666, 10.709, 11.958, 13.456, 15.253, 17.405, 19.975, 23.003, 26.419, 30};
  for (double& f : y) f *= 1e-3;
  c.faces(1, y);
  c.faces(2, {0.0, 0.04, 0.08, 0.12, 0.16, 0.2, 0.25, 0.3, 0.33, 0.36, 0.38, 0.4});
  c.side(kSideXLow, wall()).side(kSideXHigh, wall());
  c.side(kSideYLow, cyclic()).side(kSideYHigh, cyclic());
  c.side(kSideZLow, fan_velocity(kSpeed)).side(kSideZHigh, opening(0.0));
  c.task().CurNum_0 = c.task().CurNum_1 = 17.0;
  c.task().MIter = 150;
  c.turbulence(6, 1.5e-4);
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << console_tail(r.out);
  // The fan's flow leaves through the opening (150 passes at Courant 17 leave the pressure still
  // settling: within a third), no outlet cell runs away, and across the outlet plane the thin
  // layer's two rows (the fourth and fifth) lie between the rows either side of them.
  ASSERT_FALSE(r.fan_mass_flow.empty());
  ASSERT_FALSE(r.open_mass_flow.empty());
  const double mass = kRho * kSpeed * kX * kY;
  EXPECT_NEAR(-r.fan_mass_flow[0], mass, 1e-6 * mass);
  EXPECT_NEAR(r.open_mass_flow[0], mass, mass / 3);
  const int k = r.n[2];
  for (int i = 1; i <= r.n[0]; ++i) {
    for (int j = 1; j <= r.n[1]; ++j) EXPECT_LT(std::abs(r.at(r.w, i, j, k)), 3 * kSpeed) << i << ", " << j;
    const double below = r.at(r.w, i, 3, k), above = r.at(r.w, i, 6, k);
    for (int j : {4, 5}) {
      EXPECT_GE(r.at(r.w, i, j, k), std::min(below, above)) << i << ", " << j;
      EXPECT_LE(r.at(r.w, i, j, k), std::max(below, above)) << i << ", " << j;
    }
  }
}

}  // namespace
}  // namespace solver::testing
