// End-to-end: a fan's jet across a box whose grid has a cell 0.013 mm thin on the jet's axis (a
// grid line set by hand 0.013 mm from one the generator placed). The velocity nodes either side
// of such a cell once took the mean of its step and its thick neighbour's and swung apart until
// the run stopped (air under the default turbulence model) or the air ran at 25 times the fan's
// speed (a laminar fluid of 1.5e-3 m2/s); its rows, held to the step of a cell 1 / h^2 stiff,
// took thousands of passes to carry the jet of the grid without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "testing/capture.hpp"
#include "testing/flow_case.hpp"

namespace solver::testing {
namespace {

constexpr double kLength = 0.1, kWidth = 0.06, kHeight = 0.03, kFan = 6.0, kSliver = 1.3e-5;

struct SliverRun {
  const char* name;
  int model;         // turbulence model (0 laminar)
  double viscosity;  // a fluid of constant viscosity, or 0 for air
};
void PrintTo(const SliverRun& s, std::ostream* os) { *os << s.name; }

// 8 x 10 x 6 cells; a fan over the middle third of the x-low side, an opening over the middle
// two thirds of the x-high one; `sliver` splits off a cell of kSliver above the mid-width line.
FlowResult run_jet(const SliverRun& s, bool sliver, int passes) {
  std::vector<double> y;
  for (int j = 0; j <= 10; ++j) y.push_back(kWidth * j / 10);
  if (sliver) y.insert(y.begin() + 6, kWidth / 2 + kSliver);
  FlowCase c({kLength, kWidth, kHeight}, {8, static_cast<int>(y.size()) - 1, 6});
  c.faces(1, y);
  if (s.viscosity > 0) c.fluid(1.2, s.viscosity);
  else c.gas();
  c.patch(kSideXLow, {0, kWidth / 3, kHeight / 3}, {0, 2 * kWidth / 3, 2 * kHeight / 3}, fan_velocity(kFan));
  c.patch(kSideXHigh, {0, kWidth / 6, kHeight / 6}, {0, 5 * kWidth / 6, 5 * kHeight / 6}, opening(0.0));
  if (s.model != 0) c.turbulence(s.model, 1.5e-4);
  c.task().g_y = 0;
  c.task().CurNum_0 = c.task().CurNum_1 = 20.0;  // the modeller's default
  c.task().MIter = passes;
  return c.run();
}

double peak_speed(const FlowResult& r) {
  double peak = 0.0;
  for (const std::vector<double>* f : {&r.u, &r.v, &r.w})
    for (double x : *f) peak = std::isfinite(x) ? std::max(peak, std::fabs(x)) : INFINITY;
  return peak;
}

class SliverCellJet : public ::testing::TestWithParam<SliverRun> {};

// Bounded at every pass (the run ends on its pass limit, never on a diverged field), no air
// faster than the fan's jet, and the jet leaves as on the grid without the thin cell: the
// opening carries the fan's air, and the air at the outlet's middle moves as it does there.
TEST_P(SliverCellJet, StaysBoundedAndCarriesTheJetOfTheGridWithoutIt) {
  const SliverRun& s = GetParam();
  const FlowResult thin = run_jet(s, true, 200), plain = run_jet(s, false, 200);
  ASSERT_EQ(thin.status, 0) << console_tail(thin.out);
  ASSERT_EQ(plain.status, 0) << console_tail(plain.out);
  EXPECT_LT(peak_speed(thin), 1.1 * kFan);
  ASSERT_EQ(thin.fan_mass_flow.size(), 1u);
  ASSERT_EQ(thin.open_mass_flow.size(), 1u);
  EXPECT_NEAR(thin.open_mass_flow[0], -thin.fan_mass_flow[0], 1e-3 * std::fabs(thin.fan_mass_flow[0]));
  const int i = thin.n[0], k = thin.cell(2, kHeight / 2);
  const double u_thin = thin.at(thin.u, i - 1, thin.cell(1, kWidth / 2 - 0.003), k);
  const double u_plain = plain.at(plain.u, i - 1, plain.cell(1, kWidth / 2 - 0.003), k);
  std::printf("[ sliver   ] %s: peak %.3f m/s, outlet middle %.4f against %.4f m/s\n", s.name, peak_speed(thin), u_thin,
              u_plain);
  EXPECT_NEAR(u_thin, u_plain, 0.02 * kFan);
}

INSTANTIATE_TEST_SUITE_P(Jet, SliverCellJet,
                         ::testing::Values(SliverRun{"air_model6", 6, 0.0},
                                           SliverRun{"laminar_viscous", 0, 1.8e-3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace solver::testing
