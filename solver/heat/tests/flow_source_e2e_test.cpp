// A pair of flow sources in a closed box: one draws air out through its front, the other, which
// names it as its inlet, gives the same rate back a little warmer. Every turbulence model runs a
// few passes of flow and heat: the fields stay finite, the air crossing a plane between the two
// is the rate the pair moves, and no temperature leaves the range of the walls and the supply.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "testing/flow_case.hpp"

namespace solver::testing {
namespace {

constexpr double kRate = 2e-3;    // kg/s drawn by the intake and given back by the supply
constexpr double kSupplyRise = 10.0;  // K above the walls and the reference level

struct SourcePairCase {
  const char* name;
  int model;
  double level;  // turbulence of the start field and of the entering air, in the model's variable
};

void PrintTo(const SourcePairCase& c, std::ostream* os) { *os << c.name; }

class FlowSourcePair : public ::testing::TestWithParam<SourcePairCase> {};

// The box is 8 cm on 8 cells a side, its walls at the reference temperature. The intake is a
// square across z at 3 cm acting on the cells above it (its back, below, is a wall to them);
// the supply, across z at 5 cm elsewhere in plan, blows up.
FlowResult run_pair(const SourcePairCase& s) {
  FlowCase c({0.08, 0.08, 0.08}, {8, 8, 8});
  c.gas();
  c.turbulence(s.model, s.level);
  c.mass_source(2, 0.03, {0.01, 0.01, 0.0}, {0.03, 0.03, 0.0}, "Intake", -kRate, 1, s.level, 293.15);
  c.mass_source(2, 0.05, {0.05, 0.05, 0.0}, {0.07, 0.07, 0.0}, "Supply", kRate, 1, s.level, 293.15 + kSupplyRise,
                {"Intake"});
  c.task().V_scale = 0.1;
  c.task().MIter = 2;
  return c.run();
}

bool all_finite(const std::vector<double>& f) {
  for (double v : f)
    if (!std::isfinite(v)) return false;
  return true;
}

TEST_P(FlowSourcePair, RunsWithFiniteFieldsAndCarriesTheRate) {
  const FlowResult r = run_pair(GetParam());
  ASSERT_EQ(r.status, 0) << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
  EXPECT_EQ(r.out.find("NaN"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(" ERR"), std::string::npos) << r.out;
  const std::pair<const char*, const std::vector<double>*> fields[] = {
      {"u", &r.u}, {"v", &r.v}, {"w", &r.w}, {"p", &r.p}, {"th", &r.th}, {"mu", &r.mu}, {"tu", &r.tu}};
  for (const auto& [name, f] : fields) EXPECT_TRUE(all_finite(*f)) << name;

  // Downward through the plane at 4 cm, between the two: what the intake draws from above its
  // face at 3 cm, the supply returns above 5 cm.
  double down = 0.0;
  for (int j = 1; j <= r.n[1]; ++j)
    for (int i = 1; i <= r.n[0]; ++i) {
      const double area = (r.faces[0][i] - r.faces[0][i - 1]) * (r.faces[1][j] - r.faces[1][j - 1]);
      down -= 0.5 * (r.at(r.rho, i, j, 4) + r.at(r.rho, i, j, 5)) * r.at(r.w, i, j, 4) * area;
    }
  EXPECT_NEAR(down, kRate, 0.01 * kRate);

  // Walls at the reference level and air supplied 10 K above it: nothing colder or hotter.
  for (int k = 1; k <= r.n[2]; ++k)
    for (int j = 1; j <= r.n[1]; ++j)
      for (int i = 1; i <= r.n[0]; ++i) {
        const double t = r.at(r.th, i, j, k);
        ASSERT_GE(t, -0.05) << i << ' ' << j << ' ' << k;
        ASSERT_LE(t, kSupplyRise + 0.05) << i << ' ' << j << ' ' << k;
      }
}

// The level: an eddy viscosity (m2/s) for models 3 to 6, an intensity for model 2; model 1 has
// no transported variable.
INSTANTIATE_TEST_SUITE_P(
    EveryModel, FlowSourcePair,
    ::testing::Values(SourcePairCase{"Laminar", 0, 0.0}, SourcePairCase{"AlgebraicSubgrid", 1, 0.0},
                      SourcePairCase{"DifferentialSubgrid", 2, 0.05}, SourcePairCase{"EddyViscosity", 3, 1.5e-4},
                      SourcePairCase{"EddyViscosityWalls", 4, 1.5e-4}, SourcePairCase{"SpalartAllmaras", 5, 1.5e-4},
                      SourcePairCase{"SpalartAllmarasWalls", 6, 1.5e-4}),
    [](const ::testing::TestParamInfo<SourcePairCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace solver::testing
