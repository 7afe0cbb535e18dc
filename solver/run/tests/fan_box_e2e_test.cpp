// The fan inside a closed box: a 0.1 m box of 10 x 10 x 10 cells, walls all round, a fan on the
// inner x face layer at i = 5 over 3 x 3 cells with a two-point curve, and a 3 x 3 opening in
// the x-high side. It used to diverge within a few iterations at every Courant number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "numkit_testing/temp_folder.hpp"
#include "testing/flow_case.hpp"

namespace solver::testing {
namespace {

FlowCase fan_box(double courant) {
  FlowCase c({0.1, 0.1, 0.1}, {10, 10, 10});
  c.inner_fan(0, 0.05, {0, 0.03, 0.03}, {0.1, 0.06, 0.06}, fan_curve({{10.0, 0.0}, {0.0, 2e-4}}), 1);
  c.patch(kSideXHigh, {0, 0.03, 0.03}, {0.1, 0.06, 0.06}, opening(0.0));
  c.gas();
  c.task().CurNum_0 = c.task().CurNum_1 = courant;
  c.task().MIter = 300;
  c.task().ConvergPrec = 1e-3;
  return c;
}

std::string fan_box_tail(const std::string& out) { return out.size() > 3000 ? out.substr(out.size() - 3000) : out; }

double fan_box_peak_speed(const FlowResult& r) {
  double peak = 0.0;
  for (const std::vector<double>* f : {&r.u, &r.v, &r.w})
    for (double x : *f) peak = std::max(peak, std::fabs(x));
  return peak;
}

class FanInsideTheBox : public ::testing::TestWithParam<double> {};

// The fan drives the air round the sealed box; the opening passes (almost) nothing. The run
// used to stop diverged within a few iterations at every Courant number: the step followed the
// model-wide velocity scale, which lags behind the jet the fan starts, and the line sweeps of
// the implicit stage do not damp convection at the Courant numbers users set.
TEST_P(FanInsideTheBox, ConvergesOnItsCurve) {
  const FlowResult r = fan_box(GetParam()).run();
  ASSERT_EQ(r.status, 0) << fan_box_tail(r.out);
  EXPECT_NE(r.out.find(" >>>>>  Case converged"), std::string::npos) << fan_box_tail(r.out);
  ASSERT_EQ(r.fan_velocity.size(), 1u);
  const double area = 0.03 * 0.03, top = 2e-4 / area;
  EXPECT_GT(r.fan_velocity[0], 0.5 * top);
  EXPECT_LE(r.fan_velocity[0], top * 1.0001);
  EXPECT_GE(r.fan_dp[0], 0.0);
  EXPECT_LT(r.fan_dp[0], 10.0);
  // A recirculation driven by 0.22 m/s through 3 x 3 cells stays of that order everywhere.
  EXPECT_LT(fan_box_peak_speed(r), 4.0 * top);
  ASSERT_EQ(r.open_mass_flow.size(), 1u);
  EXPECT_LT(std::fabs(r.open_mass_flow[0]), 0.05 * std::fabs(r.fan_mass_flow[0]));
}

// (At 0.1 it converges too, after some 1,400 iterations: too slow for this program.)
INSTANTIATE_TEST_SUITE_P(Courant, FanInsideTheBox, ::testing::Values(2.113, 20.0),
                         [](const auto& info) { return "Cn" + std::to_string(static_cast<int>(info.param * 1000)); });

// The same box in time: 50 steps of 0.01 s from rest. The fan spins the air up without a
// blow-up, its operating point stays on the curve, and the opening carries only the small
// flows of the start.
TEST(FanInsideTheBox, RunsFiftyStepsInTime) {
  FlowCase c = fan_box(2.113);
  c.task().steady = false;
  c.task().tSteps = {{0.0, 0.01}};
  c.task().StopTime = 0.5;
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << fan_box_tail(r.out);
  EXPECT_NE(r.out.find(" >>>>>  Assigned time was reached"), std::string::npos) << fan_box_tail(r.out);
  ASSERT_EQ(r.fan_velocity.size(), 1u);
  const double top = 2e-4 / (0.03 * 0.03);
  EXPECT_GT(r.fan_velocity[0], 0.5 * top);
  EXPECT_LE(r.fan_velocity[0], top * 1.0001);
  EXPECT_LT(fan_box_peak_speed(r), 4.0 * top);
}

// A steady run that ends on its iteration limit says in its listing and on the console how far
// each heated body's hottest temperature still swung over the last 500 passes; one that
// converges says nothing of it. A heated block in a duct, run past 500 passes at an unreachable
// precision: its band holds its final temperature and is narrow (the run settles).
TEST(BodyBands, AnUnconvergedRunShowsItsBodiesBandsOverTheLast500Passes) {
  for (const bool converges : {false, true}) {
    FlowCase c({0.06, 0.04, 0.04}, {6, 4, 4});
    c.side(kSideXLow, fan_velocity(0.2)).side(kSideXHigh, opening(0.0));
    c.solid({0.02, 0.01, 0.01}, {0.04, 0.03, 0.03}).heat_source({0.02, 0.01, 0.01}, {0.04, 0.03, 0.03}, 1.0);
    c.fluid(1.2, 1.8e-5);
    c.task().ConvergPrec = converges ? 1e-3 : 1e-14;
    c.task().MIter = 520;
    c.task().printFields = true;
    const numkit::testing::TempFolder copies{"body-bands"};
    c.copy_files_to(copies.path());
    const FlowResult r = c.run();
    std::ifstream listed(copies.path() / "run" / "task.lst");
    const std::string listing((std::istreambuf_iterator<char>(listed)), std::istreambuf_iterator<char>());
    ASSERT_EQ(r.status, 0) << fan_box_tail(r.out);
    const std::string head = " Band of the bodies' hottest temperatures over the last 500 passes:\n";
    const std::size_t at = r.out.find(head);
    if (converges) {
      EXPECT_NE(r.out.find(" >>>>>  Case converged"), std::string::npos) << fan_box_tail(r.out);
      EXPECT_EQ(at, std::string::npos);
      EXPECT_EQ(listing.find(head), std::string::npos);
      continue;
    }
    EXPECT_NE(r.out.find(" >>>>>  Not converged: Max iterations reached"), std::string::npos) << fan_box_tail(r.out);
    ASSERT_NE(at, std::string::npos) << fan_box_tail(r.out);
    EXPECT_NE(listing.find(head), std::string::npos);
    std::istringstream line(r.out.substr(at + head.size()));
    std::string solid, number, block, lowest, highest, band;
    double low = 0, high = 0, half = 0;
    int n = 0, b = 0;
    line >> solid >> number >> n >> block >> b >> lowest >> low >> highest >> high >> band >> half;
    EXPECT_EQ(solid + number, "SOLID#");
    EXPECT_EQ(n, 1);
    double hottest = -1e9;
    for (int k = 2; k <= 3; ++k)
      for (int j = 2; j <= 3; ++j)
        for (int i = 3; i <= 4; ++i) hottest = std::max(hottest, r.at(r.th, i, j, k));
    hottest += c.task().T_level;
    EXPECT_LE(low, hottest + 1e-2);
    EXPECT_GE(high, hottest - 1e-2);
    EXPECT_GT(hottest, c.task().T_level + 1.0);
    EXPECT_NEAR(half, 0.5 * (high - low), 1e-3);
    EXPECT_LT(half, 0.05 * (hottest - c.task().T_level));
  }
}

}  // namespace
}  // namespace solver::testing
