// End-to-end flow physics through the case builder: plane Poiseuille flow in a channel between
// two walls (symmetry planes across the third axis), fed by a fan at the mean velocity U and
// leaving through an opening. The developed profile has its centre-line velocity at 1.5 U and
// the pressure gradient -12 mu U / H^2, whatever stage of the flow step gets it there.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "testing/flow_case.hpp"

namespace solver::testing {
namespace {

constexpr double kH = 0.02, kL = 0.2, kU = 0.05, kRho = 1.2, kMu = 3e-5, kW = 0.008;

FlowCase channel() {
  FlowCase c({kL, kH, kW}, {20, 9, 2});  // an odd count puts a row on the centre line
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

Profile measure(const FlowResult& r) {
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

std::string tail(const std::string& out) { return out.substr(out.size() > 3000 ? out.size() - 3000 : 0); }

// The developed profile from the explicit step, then the same profile from the other stages.
TEST(ChannelFlow, PlanePoiseuilleFromEveryStage) {
  FlowCase reference = channel();
  const FlowResult r0 = reference.run();
  ASSERT_EQ(r0.status, 0) << tail(r0.out);
  const Profile p0 = measure(r0);
  EXPECT_NEAR(p0.centre_velocity, 1.5 * kU, 0.02 * 1.5 * kU);
  const double expected = -12.0 * kMu * kU / (kH * kH);
  EXPECT_NEAR(p0.gradient, expected, 0.03 * std::fabs(expected));
  const double mass = kRho * kU * kH * kW;
  EXPECT_NEAR(p0.mass_in, mass, 1e-6 * mass);
  EXPECT_NEAR(p0.mass_out, p0.mass_in, 1e-6 * mass);

  struct Variant {
    const char* name;
    std::function<void(TaskSpec&)> set;
  };
  const Variant variants[] = {
      {"implicit line stage", [](TaskSpec& t) {
         t.implPredict = true;
         t.CurNum_0 = t.CurNum_1 = 0.5;
       }},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    FlowCase c = channel();
    v.set(c.task());
    const FlowResult r = c.run();
    ASSERT_EQ(r.status, 0) << tail(r.out);
    const Profile p = measure(r);
    EXPECT_NEAR(p.centre_velocity, p0.centre_velocity, 0.005 * p0.centre_velocity);
    EXPECT_NEAR(p.mass_out, p.mass_in, 1e-6 * p.mass_in);
  }
}

}  // namespace
}  // namespace solver::testing
