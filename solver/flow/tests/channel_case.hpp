// Test support of the channel-flow tests: plane Poiseuille flow in a channel between two walls
// (symmetry planes across the third axis), fed by a fan at the mean velocity U and leaving
// through an opening, and what the tests measure of it.
#pragma once

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "testing/capture.hpp"
#include "testing/flow_case.hpp"

namespace solver::testing::channel_flow {

constexpr double kH = 0.02, kL = 0.2, kU = 0.05, kRho = 1.2, kMu = 3e-5, kW = 0.008;

inline FlowCase channel(int layers = 2, int across = 9, int along = 20) {
  FlowCase c({kL, kH, kW}, {along, across, layers});  // an odd count puts a row on the centre line
  c.fluid(kRho, kMu);
  c.side(kSideXLow, fan_velocity(kU)).side(kSideXHigh, opening(0.0));
  c.side(kSideYLow, wall()).side(kSideYHigh, wall());
  c.side(kSideZLow, symmetry()).side(kSideZHigh, symmetry());
  c.task().V_scale = kU;
  c.task().MIter = 150;
  c.task().implPredict = false;
  // Second-order wall derivatives: the parabola is then exact at the walls of a coarse grid.
  c.task().bDerv3 = true;
  return c;
}

struct Profile {
  double centre_velocity = 0, gradient = 0, mass_in = 0, mass_out = 0;
};

inline Profile measure(const FlowResult& r) {
  const int i1 = r.cell(0, 0.5 * kL), i2 = r.cell(0, 0.9 * kL);
  const int jc = r.n[1] / 2 + 1;
  Profile p;
  p.centre_velocity = r.at(r.u, i2, jc, 1);
  const double p1 = r.at(r.p, i1, jc, 1), p2 = r.at(r.p, i2, jc, 1);
  p.gradient = (p2 - p1) / (r.centre(0, i2) - r.centre(0, i1));
  if (!r.fan_mass_flow.empty()) p.mass_in = -r.fan_mass_flow[0];  // inflow counts negative
  if (!r.open_mass_flow.empty()) p.mass_out = r.open_mass_flow[0];
  return p;
}

// The modeller's layout of one set of "amg.in".
inline std::string amg_set(bool use) {
  return std::string("#------------------------------------------\n       ") + (use ? "T" : "F") +
         "               Use AMG\n       F               Use As Preconditioner\n1.000000000E-06      Tolerance\n"
         "      50               Max Iters\n      25               Max Levels\n       9               Max Coarse Size\n"
         "2.500000000E-01      Strong Threshold\n9.000000000E-01      Max Row Sum\n       6               Coarsen Type\n"
         "       1               Cycle Type\n       1               Num Sweeps\n       3               Relax Type\n"
         "       9               Coarse Relax Type\n       0               Interp Type\n       0               Agg Num Levels\n"
         "       4               Agg Interp Type\n       1               Agg Num Paths\n";
}

// The explicit step's run, made once and compared with by every other stage.
inline const FlowResult& reference_run() {
  static const FlowResult r = [] {
    FlowCase c = channel();
    // The explicit step's local step is held to the wall rows' stable step (second-order wall
    // derivatives), a quarter below the interior's: it takes more passes to the same balance.
    c.task().MIter = 200;
    return c.run();
  }();
  return r;
}

// The channel as another stage of the flow step solves it has the reference run's profile;
// `console` is a text of the run's console that shows the stage ran.
inline void expect_same_profile(FlowCase c, double mass_tolerance, const std::string& console = "") {
  const FlowResult& r0 = reference_run();
  ASSERT_EQ(r0.status, 0) << console_tail(r0.out);
  const Profile p0 = measure(r0);
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << console_tail(r.out);
  EXPECT_NE(r.out.find(console), std::string::npos) << console;
  const Profile p = measure(r);
  EXPECT_NEAR(p.centre_velocity, p0.centre_velocity, 0.005 * p0.centre_velocity);
  EXPECT_NEAR(p.gradient, p0.gradient, 0.01 * std::fabs(p0.gradient));
  EXPECT_NEAR(p.mass_out, p.mass_in, mass_tolerance * p.mass_in);
}

}  // namespace solver::testing::channel_flow
