// End-to-end flow physics through the case builder: plane Poiseuille flow in a channel between
// two walls (symmetry planes across the third axis), fed by a fan at the mean velocity U and
// leaving through an opening. The developed profile has its centre-line velocity at 1.5 U and
// the pressure gradient -12 mu U / H^2, whatever stage of the flow step gets it there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "input/output_sections.hpp"
#include "marking/saved_fields.hpp"
#include "testing/flow_case.hpp"

namespace solver::testing {
namespace {

constexpr double kH = 0.02, kL = 0.2, kU = 0.05, kRho = 1.2, kMu = 3e-5, kW = 0.008;

FlowCase channel(int layers = 2, int across = 9) {
  FlowCase c({kL, kH, kW}, {20, across, layers});  // an odd count puts a row on the centre line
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

// The modeller's layout of one set of "amg.in".
std::string amg_set(bool use) {
  return std::string("#------------------------------------------\n       ") + (use ? "T" : "F") +
         "               Use AMG\n       F               Use As Preconditioner\n1.000000000E-06      Tolerance\n"
         "      50               Max Iters\n      25               Max Levels\n       9               Max Coarse Size\n"
         "2.500000000E-01      Strong Threshold\n9.000000000E-01      Max Row Sum\n       6               Coarsen Type\n"
         "       1               Cycle Type\n       1               Num Sweeps\n       3               Relax Type\n"
         "       9               Coarse Relax Type\n       0               Interp Type\n       0               Agg Num Levels\n"
         "       4               Agg Interp Type\n       1               Agg Num Paths\n";
}

std::string tail(const std::string& out) { return out.substr(out.size() > 3000 ? out.size() - 3000 : 0); }

// The explicit step's run, made once and compared with by every other stage.
const FlowResult& reference_run() {
  static const FlowResult r = [] {
    FlowCase c = channel();
    return c.run();
  }();
  return r;
}

// The developed profile from the explicit step against the analytic one.
TEST(ChannelFlow, PlanePoiseuilleFromTheExplicitStep) {
  const FlowResult& r0 = reference_run();
  ASSERT_EQ(r0.status, 0) << tail(r0.out);
  const Profile p0 = measure(r0);
  EXPECT_NEAR(p0.centre_velocity, 1.5 * kU, 0.02 * 1.5 * kU);
  const double expected = -12.0 * kMu * kU / (kH * kH);
  EXPECT_NEAR(p0.gradient, expected, 0.03 * std::fabs(expected));
  const double mass = kRho * kU * kH * kW;
  EXPECT_NEAR(p0.mass_in, mass, 1e-6 * mass);
  EXPECT_NEAR(p0.mass_out, p0.mass_in, 1e-6 * mass);
}

// Twenty cells across (the centre line a face between two rows, whose values the parabola
// puts 0.25 % below 1.5 U), solved with the implicit line stage.
TEST(ChannelFlow, PlanePoiseuilleOnTwentyCellsAcross) {
  FlowCase c = channel(2, 20);
  c.task().implPredict = true;
  c.task().CurNum_0 = c.task().CurNum_1 = 0.5;
  c.task().MIter = 400;
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << tail(r.out);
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

struct Stage {
  const char* name;
  std::function<void(FlowCase&)> set;
  double mass_tolerance = 1e-6;
  const char* console = "";  // a line start that shows the stage ran
};

class ChannelStage : public ::testing::TestWithParam<Stage> {};

// The same profile from the other stages of the flow step.
TEST_P(ChannelStage, GivesTheSameProfile) {
  const FlowResult& r0 = reference_run();
  ASSERT_EQ(r0.status, 0) << tail(r0.out);
  const Profile p0 = measure(r0);
  FlowCase c = channel();
  GetParam().set(c);
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << tail(r.out);
  EXPECT_NE(r.out.find(GetParam().console), std::string::npos);
  const Profile p = measure(r);
  EXPECT_NEAR(p.centre_velocity, p0.centre_velocity, 0.005 * p0.centre_velocity);
  EXPECT_NEAR(p.gradient, p0.gradient, 0.01 * std::fabs(p0.gradient));
  EXPECT_NEAR(p.mass_out, p.mass_in, GetParam().mass_tolerance * p.mass_in);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, ChannelStage,
    ::testing::Values(
        Stage{"ImplicitLineStage", [](FlowCase& c) {
                c.task().implPredict = true;
                c.task().CurNum_0 = c.task().CurNum_1 = 0.5;
              }},
        Stage{"VelocityMultigrid", [](FlowCase& c) {
                c.task().implPredict = true;
                c.working_file("amg.in", amg_set(false) + amg_set(false) + amg_set(true));
              }, 1e-6, "\n  u:"},
        // Without a pressure equation continuity holds only as the pseudo-time march settles:
        // the profile is there long before outflow equals inflow to round-off.
        Stage{"ArtificialCompressibility", [](FlowCase& c) {
                c.task().Project = false;
                c.task().implPredict = true;
                c.task().CurNum_0 = c.task().CurNum_1 = 0.3;
                c.task().MIter = 3000;
              }, 1e-3},
        Stage{"EndOfATransientRun", [](FlowCase& c) {
                c.task().steady = false;
                // Five decay times H^2 / (pi^2 nu) = 1.6 s of the slowest viscous mode.
                c.task().StopTime = 8.0;
                c.task().tSteps = {{0.0, 0.02}};
              }}),
    [](const ::testing::TestParamInfo<Stage>& info) { return std::string(info.param.name); });

// "-prof" times the stages of the flow step: prediction, implicit stage, projection and its
// pressure solve each take time, and (one block) they lie inside the flow step's own timer.
TEST(ChannelFlow, ProfileTimesTheFlowStages) {
  FlowCase c = channel();
  c.task().MIter = 20;
  c.task().implPredict = true;
  c.option("-prof").keep_file("prof.txt");
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << tail(r.out);
  std::map<std::string, double> seconds;
  std::istringstream lines(r.files.at("prof.txt"));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t colon = line.find(':');
    ASSERT_NE(colon, std::string::npos) << line;
    const std::string name = line.substr(line.find_first_not_of(' '), colon - line.find_first_not_of(' '));
    seconds[name] = std::stod(line.substr(colon + 1, 11));
  }
  for (const char* stage : {"DynExpl", "DynImpl", "DynProj", "cg13"}) {
    ASSERT_TRUE(seconds.count(stage)) << stage;
    EXPECT_GT(seconds[stage], 0.0) << stage;
  }
  EXPECT_LE(seconds["cg13"], seconds["DynProj"]);
  // Each total is printed to three digits: allow the rounding of four printed values.
  EXPECT_LE(seconds["DynExpl"] + seconds["DynImpl"] + seconds["DynProj"], seconds["Solv_Dynamics"] * 1.002);
}

// Plotted residuals reach the result file: the fields the predictor keeps are there when the
// final frame is written, so the result writer keeps their variables (it drops a residual
// whose field does not exist), and they hold the last pass's values.
TEST(ChannelFlow, PlottedResidualsReachTheResultFile) {
  FlowCase c = channel();
  c.task().MIter = 5;
  c.task().plot_vars = "TTTTTFFFFFFFTTTTFF";  // the 12 variable columns, then p, u, v, w, T, nu residuals
  c.task().preGraphics = true;                 // the result file, written at the end
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << tail(r.out);
  for (int e = 1; e <= 4; ++e) {
    SCOPED_TRACE(e);
    EXPECT_TRUE(output_sections().PlotVars[static_cast<std::size_t>(14 + e)]);
    ASSERT_TRUE(saved_fields().slots.contains(1));
    const ScratchSlot& slot = saved_fields().slots[1][static_cast<std::size_t>(e - 1)];
    ASSERT_TRUE(slot.stored);
    EXPECT_EQ(slot.values.size(), r.u.size());
    double largest = 0.0;
    for (double x : slot.values) {
      ASSERT_TRUE(std::isfinite(x));
      largest = std::max(largest, std::fabs(x));
    }
    if (e != 4) {
      EXPECT_GT(largest, 0.0);  // no z flow: its right-hand side may vanish
    }
  }
  EXPECT_FALSE(saved_fields().slots[1][4].stored);  // the temperature residual is not the flow step's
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
  ASSERT_EQ(r1.status, 0) << tail(r1.out);
  ASSERT_EQ(r2.status, 0) << tail(r2.out);
  const Profile p1 = measure(r1), p2 = measure(r2);
  EXPECT_NEAR(p2.mass_out, p2.mass_in, 1e-6 * p2.mass_in);
  EXPECT_NEAR(p2.centre_velocity, p1.centre_velocity, 0.02 * p1.centre_velocity);
  EXPECT_NEAR(p2.gradient, p1.gradient, 0.03 * std::fabs(p1.gradient));
}

}  // namespace
}  // namespace solver::testing
