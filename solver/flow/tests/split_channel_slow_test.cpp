// End-to-end: a plane channel split by a solid plate one cell thick into a 5 mm and a 10 mm
// sub-channel, fed by one fan and leaving through one opening. At a Reynolds number of a few the
// two sub-channels carry plane Poiseuille flow under one pressure drop, so their flows stand as
// the cubes of their heights (1 : 8): the plate's faces must hold the fluid by the wall shear of
// an outer wall, along whichever axis the plate lies, and pass nothing through the plate.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "testing/capture.hpp"
#include "testing/flow_case.hpp"

namespace solver::testing {
namespace split_channel_test {

constexpr double kLength = 0.3, kGap = 0.005, kPlate = 0.0016, kUpper = 0.010, kU = 0.05, kDepth = 0.004;
constexpr double kCubes = 0.125;  // (5 / 10)^3

// Faces across the channel: the gap in `cells` cells, the plate in one, the upper sub-channel in
// twice as many as the gap.
std::vector<double> across(int cells) {
  std::vector<double> f{0.0};
  for (int j = 1; j <= cells; ++j) f.push_back(kGap * j / cells);
  f.push_back(kGap + kPlate);
  for (int j = 1; j <= 2 * cells; ++j) f.push_back(kGap + kPlate + kUpper * j / (2 * cells));
  return f;
}

struct Axes {
  int flow, normal;  // the channel's axis and the axis across the plate; the third has symmetry sides
};

FlowCase split_case(Axes ax, int gap_cells) {
  const int third = 3 - ax.flow - ax.normal;
  const std::vector<double> f = across(gap_cells);
  std::array<double, 3> size{}, low{}, high{};
  std::array<int, 3> cells{};
  size[ax.flow] = kLength, cells[ax.flow] = 60;
  size[ax.normal] = f.back(), cells[ax.normal] = static_cast<int>(f.size()) - 1;
  // One layer only across z (the grid takes no fewer than two cells along x and y).
  size[third] = kDepth, cells[third] = third == 2 ? 1 : 2;
  FlowCase c(size, cells);
  c.faces(ax.normal, f);
  // A hundred times air's kinematic viscosity over ten: Re about 3 on the wide sub-channel.
  c.fluid(1.2, 1.8e-4);
  for (int s = kSideXLow; s <= kSideZHigh; ++s) c.side(s, wall());
  c.side(2 * ax.flow, fan_velocity(kU)).side(2 * ax.flow + 1, opening(0.0));
  c.side(2 * third, symmetry()).side(2 * third + 1, symmetry());
  low[ax.flow] = 0.05, high[ax.flow] = 0.28;
  low[ax.normal] = kGap, high[ax.normal] = kGap + kPlate;
  low[third] = 0.0, high[third] = kDepth;
  c.solid(low, high);
  c.task().V_scale = kU;
  // The flows settle within about 1,000 passes; the normalised residuals stall above any
  // precision on this grid, so the pass limit ends the run.
  c.task().MIter = 1200;
  c.task().CurNum_0 = c.task().CurNum_1 = 2.113;
  c.task().Only_Dyn = true;
  return c;
}

// The gap's flow over the upper sub-channel's through the faces across the channel at half the
// plate's length.
double flow_ratio(const FlowResult& r, Axes ax) {
  const int third = 3 - ax.flow - ax.normal;
  const std::vector<double>& vel = ax.flow == 0 ? r.u : ax.flow == 1 ? r.v : r.w;
  double gap = 0.0, upper = 0.0;
  for (int j = 1; j <= r.n[ax.normal]; ++j) {
    std::array<int, 3> at{};
    at[ax.flow] = r.cell(ax.flow, 0.165);
    at[ax.normal] = j;
    at[third] = 1;
    const double q = r.at(vel, at[0], at[1], at[2]) * (r.faces[ax.normal][j] - r.faces[ax.normal][j - 1]);
    const double c = r.centre(ax.normal, j);
    if (c < kGap) gap += q;
    else if (c > kGap + kPlate) upper += q;
  }
  return gap / upper;
}

// Refined from two to eight cells across the gap, the split comes to the cubes' ratio at second
// order; the plate's blunt ends add about 3 % of their own on this length (0.1317 on eight
// cells, 0.1288 extrapolated from four and eight; OpenFOAM's twin on the same cells 0.1691 on
// two, 0.1302 on eight of a plate twice as long).
TEST(SplitChannel, FlowsTendToTheCubesOfTheHeightsUnderRefinement) {
  std::vector<double> ratio;
  for (const int cells : {2, 4, 8}) {
    const FlowResult r = split_case({0, 1}, cells).run();
    ASSERT_EQ(r.status, 0) << console_tail(r.out);
    ratio.push_back(flow_ratio(r, {0, 1}));
    std::printf("[ split    ] %d cells across the gap: Q_gap / Q_upper %.4f (%.4f)\n", cells, ratio.back(), kCubes);
  }
  // Differences between grids falling about four times: second order.
  const double d1 = ratio[0] - ratio[1], d2 = ratio[1] - ratio[2];
  EXPECT_GT(d1, 0.0);
  EXPECT_GT(d2, 0.0);
  EXPECT_NEAR(d1 / d2, 4.0, 1.0);
  EXPECT_NEAR(ratio[2] - d2 / 3.0, kCubes, 0.04 * kCubes);
}

// The same channel along every pair of axes gives the same split to round-off of the
// converged flow: the plate's faces act alike whichever axis they lie across.
TEST(SplitChannel, ThePlatesFacesActAlikeAcrossEveryAxis) {
  const FlowResult base = split_case({0, 1}, 2).run();
  ASSERT_EQ(base.status, 0) << console_tail(base.out);
  const double expected = flow_ratio(base, {0, 1});
  for (const Axes ax : {Axes{0, 2}, Axes{2, 0}, Axes{1, 0}}) {
    const FlowResult r = split_case(ax, 2).run();
    ASSERT_EQ(r.status, 0) << console_tail(r.out);
    EXPECT_NEAR(flow_ratio(r, ax), expected, 1e-3 * expected) << "along " << ax.flow << ", across " << ax.normal;
  }
}

// A plate closing the gap at its far end, with the opening over the upper sub-channel only: the
// gap is a dead end under a pressure that differs from the upper sub-channel's all along the
// plate, and carries nothing.
TEST(SplitChannel, ADeadEndGapUnderThePlateCarriesNothing) {
  const std::vector<double> f = across(4);
  FlowCase c({kLength, f.back(), kDepth}, {60, static_cast<int>(f.size()) - 1, 1});
  c.faces(1, f);
  c.fluid(1.2, 1.8e-5);
  c.side(kSideXLow, fan_velocity(0.3)).side(kSideXHigh, wall());
  c.patch(kSideXHigh, {0, kGap + kPlate, 0}, {0, f.back(), kDepth}, opening(0.0));
  c.side(kSideYLow, wall()).side(kSideYHigh, wall());
  c.side(kSideZLow, symmetry()).side(kSideZHigh, symmetry());
  c.solid({0.05, kGap, 0.0}, {kLength, kGap + kPlate, kDepth});
  c.task().V_scale = 0.3;
  c.task().MIter = 600;
  c.task().CurNum_0 = c.task().CurNum_1 = 2.113;
  c.task().Only_Dyn = true;
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << console_tail(r.out);
  const double fan = 0.3 * f.back();
  for (const double x : {0.1, 0.2, 0.29}) {
    const int i = r.cell(0, x);
    double gap = 0.0, all = 0.0;
    for (int j = 1; j <= r.n[1]; ++j) {
      const double q = r.at(r.u, i, j, 1) * (r.faces[1][j] - r.faces[1][j - 1]);
      all += q;
      if (r.centre(1, j) < kGap) gap += q;
    }
    EXPECT_LT(std::fabs(gap), 1e-6 * fan) << "at x " << x;
    EXPECT_NEAR(all, fan, 1e-3 * fan) << "at x " << x;
    // The gap's pressure stands above the upper sub-channel's beside it.
    EXPECT_GT(r.at(r.p, i, 2, 1) - r.at(r.p, i, r.n[1] - 1, 1), 0.01) << "at x " << x;
  }
}

// The pressure of this slow viscous channel stands some 120 times its dynamic pressure above the
// opening's. Held in the pool's 4-byte reals alone, its differences between neighbouring cells
// were known only to a unit in their last place, and its corrections below half a unit were
// dropped: the momentum residuals stood at 5.7e-3 and 2.2e-2 from about pass 300 on, the flow
// long settled, and the run went to its pass limit. Seen to stall at the pressure's rounding,
// the pressure carries its low part from then on: the residuals fall to the precision, and the
// split is the one the flow had settled to.
TEST(SplitChannel, TheResidualFallsToThePrecisionOnceTheFlowHasSettled) {
  const FlowResult settled = split_case({0, 1}, 2).run();
  ASSERT_EQ(settled.status, 0) << console_tail(settled.out);
  FlowCase c = split_case({0, 1}, 2);
  c.task().ConvergPrec = 5e-4;
  c.task().MIter = 1200;
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << console_tail(r.out);
  EXPECT_NE(r.out.find("Case converged"), std::string::npos) << console_tail(r.out);
  const double expected = flow_ratio(settled, {0, 1});
  EXPECT_NEAR(flow_ratio(r, {0, 1}), expected, 1e-4 * expected);
}

}  // namespace split_channel_test
}  // namespace solver::testing
