// End-to-end flow physics through the case builder: plane Poiseuille flow in a channel between
// two walls (symmetry planes across the third axis), fed by a fan at the mean velocity U and
// leaving through an opening. The developed profile has its centre-line velocity at 1.5 U and
// the pressure gradient -12 mu U / H^2, whatever stage of the flow step gets it there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "channel_case.hpp"
#include "marking/saved_fields.hpp"
#include "state/run_state.hpp"
#include "stores/output_sections.hpp"
#include "testing/flow_case.hpp"

namespace solver::testing {
// Named, so that its using-directive reaches no other file compiled in the same batch.
namespace channel_flow_runs {

using namespace channel_flow;

// The developed profile from the explicit step against the analytic one.
TEST(ChannelFlow, PlanePoiseuilleFromTheExplicitStep) {
  const FlowResult& r0 = reference_run();
  ASSERT_EQ(r0.status, 0) << console_tail(r0.out);
  const Profile p0 = measure(r0);
  EXPECT_NEAR(p0.centre_velocity, 1.5 * kU, 0.02 * 1.5 * kU);
  const double expected = -12.0 * kMu * kU / (kH * kH);
  EXPECT_NEAR(p0.gradient, expected, 0.03 * std::fabs(expected));
  const double mass = kRho * kU * kH * kW;
  EXPECT_NEAR(p0.mass_in, mass, 1e-6 * mass);
  EXPECT_NEAR(p0.mass_out, p0.mass_in, 1e-6 * mass);
}

struct Stage {
  const char* name;
  std::function<void(FlowCase&)> set;
};

class ChannelStage : public ::testing::TestWithParam<Stage> {};

// The same profile from the other stages of the flow step (the velocity multigrid, which starts
// the MPI runtime, and artificial compressibility, which is slow, run with the slow checks).
TEST_P(ChannelStage, GivesTheSameProfile) {
  FlowCase c = channel();
  GetParam().set(c);
  ASSERT_NO_FATAL_FAILURE(expect_same_profile(c, 1e-6));
}

INSTANTIATE_TEST_SUITE_P(
    Stages, ChannelStage,
    ::testing::Values(Stage{"ImplicitLineStage",
                            [](FlowCase& c) {
                              c.task().implPredict = true;
                              c.task().CurNum_0 = c.task().CurNum_1 = 0.5;
                            }},
                      // One cell across z between the symmetry planes: the step's
                      // two-dimensional form, through either stage.
                      Stage{"TwoDimensionalExplicitStage", [](FlowCase& c) { c = channel(1); }},
                      Stage{"TwoDimensionalLineStage",
                            [](FlowCase& c) {
                              c = channel(1);
                              c.task().implPredict = true;
                              c.task().CurNum_0 = c.task().CurNum_1 = 0.5;
                            }},
                      Stage{"EndOfATransientRun",
                            [](FlowCase& c) {
                              c.task().steady = false;
                              // Five decay times H^2 / (pi^2 nu) = 1.6 s of the slowest viscous mode.
                              c.task().StopTime = 8.0;
                              c.task().tSteps = {{0.0, 0.02}};
                            }}),
    [](const ::testing::TestParamInfo<Stage>& info) { return std::string(info.param.name); });

// A finer section (21 cells across) at the modeller's Courant number and convergence precision,
// through either stage of the flow step. The pressure solve's precision must not hold the
// residuals above the convergence test: with the inner precision left at its start value they
// level off at 2e-3 to 1e-2 from about pass 100 and the run goes to its limit. The explicit
// stage's wall rows, with second-order wall derivatives, must stay within their stable step: they
// diverged near pass 300. Converged, the profile is still the analytic one.
struct FineSection {
  const char* name;
  bool line_stage;
  int along;  // the smallest length that shows the stage's fault
};
void PrintTo(const FineSection& s, std::ostream* os) { *os << s.name; }

class FineChannel : public ::testing::TestWithParam<FineSection> {};

TEST_P(FineChannel, MeetsTheConvergenceTest) {
  FlowCase c = channel(2, 21, GetParam().along);
  c.task().implPredict = GetParam().line_stage;
  c.task().Only_Dyn = true;
  c.task().CurNum_0 = c.task().CurNum_1 = 2.113;
  c.task().ConvergPrec = 1e-3;
  c.task().MIter = 400;
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << console_tail(r.out);
  EXPECT_NE(r.out.find("Case converged"), std::string::npos) << console_tail(r.out);
  EXPECT_LT(run_state().IterCount, 300);
  EXPECT_NEAR(measure(r).centre_velocity, 1.5 * kU, 0.01 * 1.5 * kU);
}

INSTANTIATE_TEST_SUITE_P(Stages, FineChannel,
                         ::testing::Values(FineSection{"LineStage", true, 20}, FineSection{"ExplicitStage", false, 40}),
                         [](const ::testing::TestParamInfo<FineSection>& info) {
                           return std::string(info.param.name);
                         });

// One cell across z between walls is no two-dimensional model: the walls across z hold the
// flow back, so the run keeps their shear and the profile across y is flatter than plane
// Poiseuille flow's (1.33 U at the centre line, against the 1.5 U it would give were the layer
// solved as two-dimensional).
TEST(ChannelFlow, OneLayerBetweenWallsKeepsTheirShear) {
  FlowCase c = channel(1);
  c.side(kSideZLow, wall()).side(kSideZHigh, wall());
  c.task().MIter = 200;
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << console_tail(r.out);
  const Profile p = measure(r);
  EXPECT_LT(p.centre_velocity, 1.4 * kU);
  EXPECT_GT(p.centre_velocity, kU);
  EXPECT_NEAR(p.mass_out, p.mass_in, 1e-6 * p.mass_in);
}

// Every turbulence model runs on the one-layer channel (its kernels keep their three-dimensional
// form on the single layer beside the flow step's two-dimensional one): the fields stay finite
// and the fan's flow leaves through the opening. At Re_H 2e4 on the coarse section, 60 passes.
class OneLayerTurbulence : public ::testing::TestWithParam<int> {};

TEST_P(OneLayerTurbulence, RunsWithFiniteFieldsAndCarriesTheFlow) {
  const int model = GetParam();
  const double u = 2e4 * kMu / kRho / kH, nu = kMu / kRho;
  const double level = model >= 3 ? 3 * nu : model == 2 ? 0.05 : 0.0;
  FlowCase c = channel(1);
  SideSpec in = fan_velocity(u);
  in.turbulence = level;
  c.side(kSideXLow, in);
  c.turbulence(model, level);
  c.task().V_scale = u;
  c.task().implPredict = true;
  c.task().MIter = 60;
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << console_tail(r.out);
  for (const std::vector<double>* f : {&r.u, &r.v, &r.p, &r.mu_GAS})
    for (const double x : *f) ASSERT_TRUE(std::isfinite(x)) << console_tail(r.out);
  ASSERT_FALSE(r.fan_mass_flow.empty());
  ASSERT_FALSE(r.open_mass_flow.empty());
  EXPECT_NEAR(r.open_mass_flow[0], -r.fan_mass_flow[0], 0.05 * -r.fan_mass_flow[0]);
}

INSTANTIATE_TEST_SUITE_P(EveryModel, OneLayerTurbulence, ::testing::Values(1, 2, 3, 4, 5, 6),
                         [](const ::testing::TestParamInfo<int>& info) { return "model" + std::to_string(info.param); });

// "-prof" times the stages of the flow step: prediction, implicit stage, projection and its
// pressure solve each take time, and (one block) they lie inside the flow step's own timer.
TEST(ChannelFlow, ProfileTimesTheFlowStages) {
  FlowCase c = channel();
  c.task().MIter = 20;
  c.task().implPredict = true;
  c.option("-prof").keep_file("prof.txt");
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << console_tail(r.out);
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
  ASSERT_EQ(r.status, 0) << console_tail(r.out);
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

}  // namespace channel_flow_runs
}  // namespace solver::testing
