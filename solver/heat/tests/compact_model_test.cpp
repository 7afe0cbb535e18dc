// Compact thermal models in the heat step: the junction temperature of a package whose faces
// are held at 0 against its network solved by hand, the heat released to the surroundings
// tending to the package power, and a network without an exposed node refused by name.
#include <gtest/gtest.h>

#include <cmath>

#include "elements/compact_models.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "testing/heat_case.hpp"
#include "testing/pool_tolerance.hpp"

namespace solver::testing {
namespace {

// The package is the whole block: 3 x 3 x 3 cells of w = 0.01 m, so every node box is a set of
// cells and the cells outside are the ghost layer.
constexpr double kPlateW = 0.01, kPlateLam = 1000.0, kPlatePower = 2.5;

HeatCase package_case() {
  HeatCase c({3, 3, 3}, {3 * kPlateW, 3 * kPlateW, 3 * kPlateW});
  c.compact_model({1, 3, 1, 3, 1, 3}, 3);
  return c;
}

// Heat released into the ghost cells around the block in the last assembly.
double released_heat() {
  const GridBlock& g = grid();
  const BlockMetrics& m = g.metrics[1];
  const ConstPoolView rhs = Field(DoubleArray::RHS_bb, 1);
  double sum = 0.0;
  for (int k = 0; k <= 4; ++k)
    for (int j = 0; j <= 4; ++j)
      for (int i = 0; i <= 4; ++i) {
        const int outside = (i == 0 || i == 4) + (j == 0 || j == 4) + (k == 0 || k == 4);
        if (outside == 1) sum += rhs(i, j, k) * m.dx[i] * m.dy[j] * m.dz[k];
      }
  return sum;
}

TEST(CompactModel, JunctionTemperatureIsTheNetworkSolvedByHand) {
  RunFolder folder;
  HeatCase c = package_case();
  c.walls_all_round(1);
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  for (int n = 1; n <= 6; ++n) set_wall(n, 1, 0.0);
  capture([] { run_heat(1); });
  // First call: a tenth of the network's outflow reaches the surroundings. The release is read
  // back from the pool's right-hand sides: each ghost cell's share is stored once from zero and
  // all shares have one sign, so their sum is within one pool round-off of the release.
  EXPECT_NEAR(released_heat(), 0.1 * kPlatePower, pool_tolerance(0.1 * kPlatePower, 1e-9 * kPlatePower));
  capture([] { run_heat(99); });

  // By hand: every face of a surface cell conducts 2 lam A / w to 0 (A = w^2). The bottom
  // centre node has 1 face, the top ring 8 + 12; the junction reaches the bottom centre
  // through 0.1 K/W and the top ring through 12.5 K/W; the other nodes carry no heat.
  const double g_face = 2 * kPlateLam * kPlateW;
  const double G2 = 1 * g_face, G5 = 20 * g_face, g24 = 1 / 0.1, g45 = 1 / 12.5;
  const double Tj = kPlatePower / (g24 * G2 / (g24 + G2) + g45 * G5 / (g45 + G5));
  const DelphiRecord& r = delphi()(1, 1);
  EXPECT_NEAR(r.rhs_DELPHI[3], Tj, 1e-3 * Tj);
  EXPECT_NEAR(r.rhs_DELPHI[1], Tj * g24 / (g24 + G2), 1e-3 * Tj);
  EXPECT_NEAR(r.rhs_DELPHI[0], 0.0, 1e-9);
  // After 100 relaxed calls the release is within 0.9^100 of the power.
  EXPECT_NEAR(released_heat(), kPlatePower, 1e-4 * kPlatePower);
}

TEST(CompactModel, NetworkWithoutAnExposedNodeStopsNamingTheModel) {
  RunFolder folder;
  HeatCase c = package_case();
  c.symmetry(1, false).symmetry(1, true).adiabatic_sides();
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  const Captured run = capture([] { run_heat(1); });
  EXPECT_TRUE(run.stopped);
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.out.find("Compact model Package: DPOTRF failed"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace solver::testing
