// The slower channel-flow checks (seconds each in a release build, minutes under the
// sanitizers): Poiseuille flow on twenty cells across, the profile from artificial
// compressibility, the flow through a refined nested block; and the velocity multigrid, which
// starts the MPI runtime.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "testing/flow_case.hpp"
#include "channel_case.hpp"

namespace solver::testing {
// Named, so that its using-directive reaches no other file compiled in the same batch.
namespace channel_flow_slow_runs {

using namespace channel_flow;

// Twenty cells across (the centre line a face between two rows, whose values the parabola
// puts 0.25 % below 1.5 U), solved with the implicit line stage.
TEST(ChannelFlow, PlanePoiseuilleOnTwentyCellsAcross) {
  FlowCase c = channel(2, 20);
  c.task().implPredict = true;
  c.task().CurNum_0 = c.task().CurNum_1 = 0.5;
  c.task().MIter = 400;
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << console_tail(r.out);
  const int i1 = r.cell(0, 0.5 * kL), i2 = r.cell(0, 0.9 * kL);
  const double centre = 0.5 * (r.at(r.u, i2, 10, 1) + r.at(r.u, i2, 11, 1));
  EXPECT_NEAR(centre, 1.5 * kU, 0.02 * 1.5 * kU);
  EXPECT_NEAR(centre, 6.0 * kU * 0.525 * 0.475, 0.005 * centre);
  const double gradient = (0.5 * (r.at(r.p, i2, 10, 1) + r.at(r.p, i2, 11, 1)) -
                           0.5 * (r.at(r.p, i1, 10, 1) + r.at(r.p, i1, 11, 1))) /
                          (r.centre(0, i2) - r.centre(0, i1));
  const double expected = -12.0 * kMu * kU / (kH * kH);
  EXPECT_NEAR(gradient, expected, 0.03 * std::fabs(expected));
  const double mass = kRho * kU * kH * kW;
  ASSERT_FALSE(r.fan_mass_flow.empty());
  ASSERT_FALSE(r.open_mass_flow.empty());
  EXPECT_NEAR(-r.fan_mass_flow[0], mass, 1e-6 * mass);
  EXPECT_NEAR(r.open_mass_flow[0], -r.fan_mass_flow[0], 1e-6 * mass);
}

// Without a pressure equation continuity holds only as the pseudo-time march settles: the
// profile is there long before outflow equals inflow to round-off.
TEST(ChannelFlow, ArtificialCompressibilityGivesTheSameProfile) {
  FlowCase c = channel();
  c.task().Project = false;
  c.task().implPredict = true;
  c.task().CurNum_0 = c.task().CurNum_1 = 0.3;
  c.task().MIter = 3000;
  ASSERT_NO_FATAL_FAILURE(expect_same_profile(c, 1e-3));
}

// The velocity multigrid (set 3 of "amg.in") in place of the line stage; its report line shows
// it ran.
// Also in the two-dimensional form (one layer between the symmetry planes).
TEST(ChannelFlow, VelocityMultigridGivesTheSameProfile) {
  for (const int layers : {2, 1}) {
    SCOPED_TRACE(layers);
    FlowCase c = channel(layers);
    c.task().implPredict = true;
    // The fan's and the opening's outside cells step no longer than a quarter over the cells
    // inside beside them: the line stage's mass balance takes a few passes more to the same
    // tolerance than with their own widths.
    c.task().MIter = 170;
    c.working_file("amg.in", amg_set(false) + amg_set(false) + amg_set(true));
    ASSERT_NO_FATAL_FAILURE(expect_same_profile(c, 1e-6, "\n  u:"));
  }
}

// A nested block of half-size cells in the middle of the channel (away from the walls, across
// the middle two of six cell layers) passes the flow on: the outlet carries the fan's mass flow
// and the developed profile downstream is that of the one-block channel.
// Without the parent's pressure in the nested block's overlap cells (which its own mass balance
// leaves out) the nested block diverges within a few iterations.
TEST(ChannelFlow, NestedBlockPassesThePoiseuilleFlowOn) {
  auto three_layers = [] {
    FlowCase c = channel(6);
    c.task().implPredict = true;
    c.task().CurNum_0 = c.task().CurNum_1 = 0.5;
    c.task().MIter = 250;
    return c;
  };
  FlowCase one = three_layers();
  FlowCase two = three_layers();
  two.nested({0.08, 0.005, kW / 3}, {0.12, 0.015, 2 * kW / 3}, 2);
  const FlowResult r1 = one.run(), r2 = two.run();
  ASSERT_EQ(r1.status, 0) << console_tail(r1.out);
  ASSERT_EQ(r2.status, 0) << console_tail(r2.out);
  const Profile p1 = measure(r1), p2 = measure(r2);
  EXPECT_NEAR(p2.mass_out, p2.mass_in, 1e-6 * p2.mass_in);
  EXPECT_NEAR(p2.centre_velocity, p1.centre_velocity, 0.02 * p1.centre_velocity);
  EXPECT_NEAR(p2.gradient, p1.gradient, 0.03 * std::fabs(p1.gradient));
}

}  // namespace channel_flow_slow_runs
}  // namespace solver::testing
