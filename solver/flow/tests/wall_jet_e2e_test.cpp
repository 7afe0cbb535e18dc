// End-to-end: the plane laminar wall jet of the slow test on a grid twice as coarse along the wall
// and across the slot (under a second; it also runs in the sanitizer pass): with "-facespeeds"
// the jet keeps the slot's exterior momentum flux F but for the wall's share near the slot (0.88
// of it at 40 mm), where the node-speed form loses half of it (0.48).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "testing/capture.hpp"
#include "testing/wall_jet.hpp"

namespace solver::testing {
namespace wall_jet_e2e_test {

double flux_ratio(const WallJet& j, const FlowResult& r, double x) {
  const int i = r.cell(0, x);
  std::vector<double> centres, widths, u;
  for (int k = 1; k <= r.n[1]; ++k) {
    centres.push_back(r.centre(1, k));
    widths.push_back(r.faces[1][k] - r.faces[1][k - 1]);
    u.push_back(r.at(r.u, i, k, 1));
  }
  return wall_jet_station(j, centres, widths, u).F / (0.5 * std::pow(j.speed, 3) * j.slot * j.slot);
}

TEST(WallJetCoarse, FaceSpeedsKeepTheSlotsMomentumFlux) {
  WallJet j;
  j.length = 0.06, j.height = 0.02, j.slot_cells = 3, j.growth = 1.15, j.cell_x = 2e-3;
  const FlowResult r = wall_jet_case(j, true).run();
  ASSERT_EQ(r.status, 0) << console_tail(r.out);
  ASSERT_NE(r.out.find("Case converged"), std::string::npos) << console_tail(r.out);
  const double kept = flux_ratio(j, r, 0.04);
  std::printf("[ wall jet ] F/F_slot %.4f at 40 mm\n", kept);
  EXPECT_NEAR(kept, 1.0, 0.15);
}

}  // namespace wall_jet_e2e_test
}  // namespace solver::testing
