// End-to-end: plane Poiseuille flow on a grid graded toward the walls keeps its developed
// profile up to the opening it leaves through. The opening's face velocities once had only
// their pressure term (no shear across the channel), so the profile that left the block was
// flattened in the last cell, with the wall-cell outflow several times its upstream value.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "testing/capture.hpp"
#include "testing/flow_case.hpp"

namespace solver::testing {
namespace {

// Re_H = 100; the entrance length 0.05 Re_H H = 0.5 m lies before the cell at 0.6 L.
constexpr double kH = 0.1, kL = 1.6, kW = 0.01, kOutletRho = 1.2, kOutletMu = 1.8e-5;
constexpr double kU = 100 * kOutletMu / (kOutletRho * kH);

struct GradedChannel {
  const char* name;
  bool graded;
};

void PrintTo(const GradedChannel& c, std::ostream* os) { *os << c.name; }

class GradedOutlet : public ::testing::TestWithParam<GradedChannel> {};

TEST_P(GradedOutlet, DevelopedProfileReachesTheOpening) {
  FlowCase c({kL, kH, kW}, {8, 20, 2});
  c.fluid(kOutletRho, kOutletMu);
  // Wall cells of H / 51.9 grow by 1.2 a cell toward the centre line.
  const std::vector<double> faces = wall_graded_faces(kH, 20, kH / 51.9);
  ASSERT_NEAR((faces[2] - faces[1]) / (faces[1] - faces[0]), 1.2, 0.01);
  if (GetParam().graded) c.faces(1, faces);
  c.side(kSideXLow, fan_velocity(kU)).side(kSideXHigh, opening(0.0));
  c.side(kSideYLow, wall()).side(kSideYHigh, wall());
  c.side(kSideZLow, symmetry()).side(kSideZHigh, symmetry());
  c.task().V_scale = kU;
  c.task().CurNum_0 = c.task().CurNum_1 = 0.5;
  c.task().MIter = 400;
  // Second-order wall derivatives: the wall cells of the coarse even grid then hold the
  // parabola within the tolerance too.
  c.task().bDerv3 = true;
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << console_tail(r.out);
  const int last = r.n[0], mid = r.cell(0, 0.6 * kL);
  for (int j = 1; j <= r.n[1]; ++j) {
    const double eta = r.centre(1, j) / kH;
    // The parabola averaged over the cell: its centre value plus the curvature term dy^2 / 12.
    const double dy = (r.faces[1][j] - r.faces[1][j - 1]) / kH;
    const double exact = 6.0 * kU * (eta * (1.0 - eta) - dy * dy / 12.0);
    const double cell = 0.5 * (r.at(r.u, last - 1, j, 1) + r.at(r.u, last, j, 1));
    EXPECT_NEAR(cell, exact, 0.02 * exact) << "row " << j;
    EXPECT_NEAR(r.at(r.u, last, j, 1), exact, 0.02 * exact) << "opening face, row " << j;
    // And the profile that leaves is the one that arrives, far closer than to the analytic one.
    EXPECT_NEAR(r.at(r.u, last, j, 1), r.at(r.u, mid, j, 1), 0.01 * exact) << "row " << j;
  }
  ASSERT_FALSE(r.fan_mass_flow.empty());
  ASSERT_FALSE(r.open_mass_flow.empty());
  const double mass = kOutletRho * kU * kH * kW;
  EXPECT_NEAR(-r.fan_mass_flow[0], mass, 1e-6 * mass);
  EXPECT_NEAR(r.open_mass_flow[0], -r.fan_mass_flow[0], 1e-6 * mass);
}

INSTANTIATE_TEST_SUITE_P(Channel, GradedOutlet,
                         ::testing::Values(GradedChannel{"WallGraded", true}, GradedChannel{"EvenlySpaced", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace solver::testing
