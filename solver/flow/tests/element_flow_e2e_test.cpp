// End-to-end flow physics of elements through the case builder: a sealed box at rest, the
// pressure drop of a porous plug, a fan working against a perforated plate (with a gauge that
// measures nothing), and the stop of a choked opening.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "codes/code_word.hpp"
#include "elements/fans.hpp"
#include "elements/openings.hpp"
#include "flow/element_flows.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "state/array_pools.hpp"
#include "state/fixed_codes.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"
#include "testing/flow_case.hpp"
#include "testing/program_run.hpp"

namespace solver::testing {
namespace {

constexpr double kAirRho = 1.2, kAirMu = 1.8e-5;

// A duct of 15 x 2 x 2 cells between symmetry planes: the flow through it is plug flow, so the
// only pressure drop is the element's.
FlowCase duct(SideSpec inlet) {
  FlowCase c({0.15, 0.02, 0.008}, {15, 2, 2});
  c.fluid(kAirRho, kAirMu);
  c.side(kSideXLow, std::move(inlet)).side(kSideXHigh, opening(0.0));
  for (int s : {kSideYLow, kSideYHigh, kSideZLow, kSideZHigh}) c.side(s, symmetry());
  c.task().V_scale = 0.05;
  c.task().MIter = 150;
  // The resistances are stiff for an explicit step: the implicit stage carries them.
  c.task().implPredict = true;
  c.task().CurNum_0 = c.task().CurNum_1 = 0.5;
  return c;
}

// Pressure of the cell at x (the section is uniform).
double pressure_at(const FlowResult& r, double x) { return r.at(r.p, r.cell(0, x), 1, 1); }

TEST(ElementFlows, SealedBoxAtRestStaysAtRest) {
  FlowCase c({0.1, 0.1, 0.1}, {6, 6, 6});
  c.gas().gravity({0.0, -9.81, 0.0});
  c.task().MIter = 50;
  c.task().V_scale = 0.1;
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << console_tail(r.out);
  EXPECT_NE(r.out.find("Enclosure is sealed."), std::string::npos);
  double largest = 0.0;
  for (const auto* f : {&r.u, &r.v, &r.w})
    for (double x : *f) largest = std::max(largest, std::fabs(x));
  EXPECT_LT(largest, 1e-10);
  // The pressure correction is 0 at the reference cell (a fluid cell of the sealed block).
  EXPECT_EQ(r.at(r.delta, 1, 1, 1), 0.0);
}

TEST(ElementFlows, PorousPlugDropsItsDarcyAndQuadraticPressure) {
  // The resistances act explicitly on the face velocities (the implicit diagonal only
  // preconditions the line solves), so their rates stay below the inverse local step.
  const double U = 0.05, k = 2e-6, C = 100.0, L = 0.04;
  FlowCase c = duct(fan_velocity(U));
  c.porous({0.05, -1.0, -1.0}, {0.05 + L, 1.0, 1.0}, k, C, 1);
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << console_tail(r.out);
  const double dp = pressure_at(r, 0.03) - pressure_at(r, 0.12);
  const double expected = L * (kAirMu * U / k + C * kAirRho * U * U / 2.0);
  EXPECT_NEAR(dp, expected, 0.01 * expected);
}

TEST(ElementFlows, FanMeetsThePerforatedPlateAtItsOperatingPoint) {
  const double area = 0.02 * 0.008, h = 0.002, c_plate = 5000.0, k_plate = 1e-6;
  const double p_max = 0.2, v_max = 0.1;
  FlowCase c = duct(fan_curve({{0.0, v_max * area}, {p_max, 0.0}}));
  c.perforated_plate(0, 0.08, h, c_plate, k_plate);
  c.task().Demp_Fan = 0.2;  // relaxed towards the operating point, as fan curves are run
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << console_tail(r.out);
  // Where the curve p_max (1 - v / v_max) meets h (c rho v^2 / 2 + mu v / k).
  const double a = h * c_plate * kAirRho / 2.0, b = h * kAirMu / k_plate + p_max / v_max;
  const double v = (-b + std::sqrt(b * b + 4.0 * a * p_max)) / (2.0 * a);
  ASSERT_EQ(r.fan_velocity.size(), 1u);
  EXPECT_NEAR(r.fan_velocity[0], v, 0.01 * v);
  const double dp = pressure_at(r, 0.04) - pressure_at(r, 0.12);
  EXPECT_NEAR(dp, p_max * (1.0 - v / v_max), 0.01 * p_max * (1.0 - v / v_max));
}

// A fan whose pressure gauge lies wholly between solid cells measures nothing there: it keeps
// the pressure of its own plane, so it runs exactly as the fan without the gauge (and never on
// the 0/0 of an empty gauge).
TEST(ElementFlows, FanGaugeWithoutACountedFaceKeepsThePlanesPressure) {
  const double area = 0.02 * 0.008;
  auto with_gauge = [&](bool gauge) {
    SideSpec inlet = fan_curve({{0.0, 0.1 * area}, {0.2, 0.0}});
    if (gauge) inlet.gauges = {"Gauge A"};
    FlowCase c = duct(inlet);
    c.perforated_plate(0, 0.08, 0.002, 5000.0, 1e-6);
    c.task().Demp_Fan = 0.2;
    c.task().MIter = 60;
    // A solid over the upper row beyond the plate, the gauge across its middle.
    c.solid({0.1, 0.01, -1.0}, {0.12, 1.0, 1.0});
    c.hole(0, 0.11, {0.0, 0.01, -1.0}, {1.0, 1.0, 1.0}, "Gauge A");
    return c.run();
  };
  const FlowResult plain = with_gauge(false), gauged = with_gauge(true);
  ASSERT_EQ(plain.status, 0) << console_tail(plain.out);
  ASSERT_EQ(gauged.status, 0) << console_tail(gauged.out);
  ASSERT_EQ(gauged.fan_velocity.size(), 1u);
  EXPECT_TRUE(std::isfinite(gauged.fan_velocity[0]));
  EXPECT_GT(gauged.fan_velocity[0], 0.0);
  EXPECT_EQ(gauged.fan_velocity[0], plain.fan_velocity[0]);
  EXPECT_EQ(gauged.fan_dp[0], plain.fan_dp[0]);
}

TEST(ElementFlows, ChokedGasOpeningStopsTheRun) {
  FlowCase c({0.1, 0.1, 0.1}, {4, 4, 4});
  c.gas();
  // The lower opening sets the pressure level; the other lies 100000 Pa above the cells.
  c.side(kSideXLow, opening(0.0)).side(kSideXHigh, opening(100000.0));
  c.task().MIter = 5;
  c.task().V_scale = 0.1;
  const FlowResult r = c.run();
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.out.find("\n >>>>> Internal solver error #  60\n"), std::string::npos) << console_tail(r.out);
}

// With convergence mode 1 and a working fan the run solves heat from the start (solution state
// 3) and the elements set the flow-tolerance iteration to 50: the inner pressure precision is
// tightened to 1e-5 only after it (unless the residuals fall near the convergence precision,
// which the tiny precision here keeps them from).
TEST(ElementFlows, InnerPrecisionWaitsForTheFlowToleranceIteration) {
  struct Case {
    int iterations;
    double precision;
  };
  for (const Case& k : {Case{10, 1e-4}, Case{60, 1e-5}}) {
    FlowCase c = duct(fan_velocity(0.05));
    c.task().ConvMode = 1;
    c.task().ConvergPrec = 1e-12;
    c.task().IntIterPrec = 1e-4;
    c.task().MIter = k.iterations;
    const FlowResult r = c.run();
    ASSERT_EQ(r.status, 0) << console_tail(r.out);
    EXPECT_EQ(task().SolState, 3);
    EXPECT_DOUBLE_EQ(task().IntIterPrec, k.precision) << k.iterations << " iterations";
  }
}

// The pass loop holds the codes fixed, so the element flows find their faces once a loop: every
// pass still reads the fan's velocity as it is then, and after the loop the faces the codes
// give then are found (a fan closed by a wall carries nothing).
TEST(ElementFlows, FacesFoundOnceALoopTheirFlowsEveryPass) {
  const double U = 0.05;
  FlowCase c = duct(fan_velocity(U));
  const numkit::testing::WorkingFolder work("element-faces");
  RunFolder folder;
  const Captured up = start_up(folder, c.description());
  ASSERT_FALSE(up.stopped) << up.out;
  GridBlock& g = grid();
  g.CurBlock = 1;
  Select_Block(1);
  auto fan_flow = [] { return fans().massFlow_FAN(1, 1); };
  // Air leaving through the opening at the fan's speed.
  const auto u = Field(DoubleArray::u, 1);
  for (int k = 1; k <= g.Nk[1]; ++k)
    for (int j = 1; j <= g.Nj[1]; ++j) u(g.Ni[1], j, k) = static_cast<PoolReal>(U);
  const double carried = kAirRho * U * 0.02 * 0.008;  // the section's mass flow at U
  Calc_ElemFlows();
  const double before_loop = fan_flow();
  EXPECT_NEAR(before_loop, -carried, 1e-3 * carried) << "in through the low side";
  {
    const FixedCodes loop;
    Calc_ElemFlows();
    EXPECT_EQ(fan_flow(), before_loop);
    fans().velocity_FAN(1, 1) *= 2.0;
    Calc_ElemFlows();
    EXPECT_NEAR(fan_flow(), 2.0 * before_loop, 1e-12 * carried);
    EXPECT_NEAR(opens().massFlow_OPEN(1, 1), carried, 1e-3 * carried);
  }
  const auto face_x = IntField(IntArray::idFaceX, 1);
  for (int k = 1; k <= g.Nk[1]; ++k)
    for (int j = 1; j <= g.Nj[1]; ++j) face_x(0, j, k) = Make_Code(kFaceWall, 0);
  Calc_ElemFlows();
  EXPECT_EQ(fan_flow(), 0.0);
  const FixedCodes next_loop;
  Calc_ElemFlows();
  EXPECT_EQ(fan_flow(), 0.0);
  EXPECT_EQ(Field(DoubleArray::u, 1)(0, 1, 1), 0.0f) << "a wall holds its face's velocity at zero";
}

}  // namespace
}  // namespace solver::testing
