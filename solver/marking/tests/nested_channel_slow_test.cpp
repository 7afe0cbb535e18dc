// Plane Poiseuille flow through nested blocks that lie against the channel's walls, flush with
// them or one cell away (seconds each in a release build, minutes under the sanitizers).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "testing/capture.hpp"
#include "testing/flow_case.hpp"

namespace solver::testing {
namespace {

// Plane Poiseuille flow between walls at y = 0 and y = H (symmetry planes across z), fed by a
// fan at the mean velocity U and leaving through an opening.
constexpr double kGapH = 0.02, kChannelL = 0.2, kMeanU = 0.05, kAirRho = 1.2, kAirMu = 3e-5, kChannelW = 0.008;

FlowCase channel() {
  FlowCase c({kChannelL, kGapH, kChannelW}, {20, 9, 6});
  c.fluid(kAirRho, kAirMu);
  c.side(kSideXLow, fan_velocity(kMeanU)).side(kSideXHigh, opening(0.0));
  c.side(kSideYLow, wall()).side(kSideYHigh, wall());
  c.side(kSideZLow, symmetry()).side(kSideZHigh, symmetry());
  c.task().V_scale = kMeanU;
  c.task().MIter = 250;
  c.task().implPredict = true;
  c.task().CurNum_0 = c.task().CurNum_1 = 0.5;
  c.task().bDerv3 = true;
  return c;
}

struct Profile {
  double centre = 0, gradient = 0, mass_in = 0, mass_out = 0;
};

// Downstream of the nested block: the centre-line velocity and the pressure gradient.
Profile measure(const FlowResult& r) {
  const int i1 = r.cell(0, 0.15), i2 = r.cell(0, 0.18), jc = r.n[1] / 2 + 1, kc = r.n[2] / 2;
  Profile p;
  p.centre = r.at(r.u, i2, jc, kc);
  p.gradient = (r.at(r.p, i2, jc, kc) - r.at(r.p, i1, jc, kc)) / (r.centre(0, i2) - r.centre(0, i1));
  if (!r.fan_mass_flow.empty()) p.mass_in = -r.fan_mass_flow[0];  // inflow counts negative
  if (!r.open_mass_flow.empty()) p.mass_out = r.open_mass_flow[0];
  return p;
}

const Profile& one_block() {
  static const Profile p = [] {
    const FlowResult r = channel().run();
    EXPECT_EQ(r.status, 0) << console_tail(r.out);
    return measure(r);
  }();
  return p;
}

struct NestCase {
  const char* name;
  std::array<double, 3> low, high;
  int refine;
  bool own_side_elements;
};

class NestedChannel : public ::testing::TestWithParam<NestCase> {};

// The channel with a nested block across its middle third gives the one-block profile
// downstream and carries the fan's mass flow to the opening. A block flush with both walls
// (its side faces left to the parent's walls, or carrying walls of its own) used to stop the
// start-up with error 999; so did a refined block one cell from the walls, whose overlap layer
// reaches them. A refined block flush with a wall diverged in its overlap layer beside the wall,
// whose cells took the parent's ghost pressure behind the wall.
TEST_P(NestedChannel, GivesTheOneBlockProfile) {
  const NestCase& n = GetParam();
  FlowCase c = channel();
  c.nested(n.low, n.high, n.refine);
  if (n.own_side_elements) c.nested_side_elements();
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << console_tail(r.out);
  const Profile& p1 = one_block();
  const Profile p2 = measure(r);
  EXPECT_NEAR(p2.mass_out, p2.mass_in, 1e-6 * p2.mass_in);
  EXPECT_NEAR(p2.mass_in, kAirRho * kMeanU * kGapH * kChannelW, 1e-6 * kAirRho * kMeanU * kGapH * kChannelW);
  EXPECT_NEAR(p2.centre, p1.centre, 0.02 * p1.centre);
  EXPECT_NEAR(p2.gradient, p1.gradient, 0.03 * std::fabs(p1.gradient));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, NestedChannel,
    ::testing::Values(
        NestCase{"FlushWithTheParentsWalls", {0.08, 0.0, kChannelW / 3}, {0.12, kGapH, 2 * kChannelW / 3}, 1, false},
        NestCase{"FlushWithWallsOfItsOwn", {0.08, 0.0, kChannelW / 3}, {0.12, kGapH, 2 * kChannelW / 3}, 1, true},
        NestCase{
            "RefinedOneCellFromTheWalls", {0.08, 0.003, kChannelW / 3}, {0.12, 0.017, 2 * kChannelW / 3}, 2, false},
        NestCase{"RefinedFlushWithTheLowWall", {0.08, 0.0, kChannelW / 3}, {0.12, 0.017, 2 * kChannelW / 3}, 2, false},
        NestCase{"RefinedFlushWithBothWalls", {0.08, 0.0, kChannelW / 3}, {0.12, kGapH, 2 * kChannelW / 3}, 2, false}),
    [](const ::testing::TestParamInfo<NestCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace solver::testing
