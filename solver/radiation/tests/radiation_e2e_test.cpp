// End-to-end radiation through the solver program and its heat step: two fixed-temperature walls
// facing each other across a vacuum gap exchange the grey two-plate heat under both models; the
// view-factor model reuses its stored matrix on a restart and obeys a stop request while it
// computes the view factors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "marking/wall_table.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "testing/heat_case.hpp"
#include "testing/program_run.hpp"

namespace solver::testing {
namespace {

constexpr double kSigma = 5.67e-8, kCold = 300.0, kHot = 400.0;
constexpr int kPlateCells = 4;
constexpr double kPlateGap = 0.01, kPlateSide = 0.1;

// Net heat per area from the hot to the cold plate.
double grey_exchange(double e1, double e2) {
  return kSigma * (std::pow(kHot, 4) - std::pow(kCold, 4)) / (1 / e1 + 1 / e2 - 1);
}

// The cold wall at x = 0, the hot one at x = gap; symmetry planes all round (under model 1 they
// all but stop the exchange along y and z). Model 2 gets radiation surfaces on the two walls.
CaseSpec gap(int model, double e_cold = 0.9, double e_hot = 0.9) {
  const int n = kPlateCells;
  HeatCase c({n, 2, 2}, {kPlateGap, kPlateSide, kPlateSide});
  if (model == 2) c.radiation_surface({1, 0, 1, 2, 1, 2}, e_cold).radiation_surface({-1, n, 1, 2, 1, 2}, e_hot);
  c.wall({1, 0, 1, 2, 1, 2}, 1, kCold).wall({1, n, 1, 2, 1, 2}, 1, kHot).adiabatic_sides();
  CaseSpec d = c.finished_description();
  d.task.mediumType = 4;  // vacuum: the plates exchange by radiation only
  d.task.Rad_Model = model;
  d.task.MIter = 10;
  return d;
}

// The radiative flux along +x as the balance fills it, at every x face of every line across the
// gap (model 1 follows each run from wall to wall) or at the two walls only (model 2 knows its
// surfaces, not the path between them); and the heat gained per area by the two wall faces from
// their radiation sources.
struct GapFluxes {
  double min_flux = 1e300, max_flux = -1e300, cold_gain = 0.0, hot_gain = 0.0;
  double Tcold = 0.0, Thot = 0.0;
};

GapFluxes gap_fluxes(int model) {
  grid().CurBlock = 1;
  Select_Block(1);
  GapFluxes g;
  const ConstPoolView qr = Field(DoubleArray::work_rb, 1), q = Field(DoubleArray::q_x, 1);
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 2; ++j) {
      for (int i = 0; i <= kPlateCells; i += model == 1 ? 1 : kPlateCells)
        for (double v : {double(qr(i, j, k)), double(q(i, j, k))}) {
          g.min_flux = std::min(g.min_flux, v);
          g.max_flux = std::max(g.max_flux, v);
        }
      g.cold_gain += Get_WallFlux(1, j, k, kFaceMinusX) / 4;
      g.hot_gain += Get_WallFlux(kPlateCells, j, k, kFacePlusX) / 4;
    }
  g.Tcold = Get_Tw(1, 1, 1, kFaceMinusX) + task().T_ref;
  g.Thot = Get_Tw(kPlateCells, 1, 1, kFacePlusX) + task().T_ref;
  return g;
}

struct ExchangeCase {
  const char* name;
  int model;
  double e_cold, e_hot;
};

class GapExchange : public ::testing::TestWithParam<ExchangeCase> {};

TEST_P(GapExchange, BalanceCarriesTheGreyTwoPlateExchange) {
  const ExchangeCase& c = GetParam();
  RunFolder folder;
  const ProgramRun run = run_program(folder, gap(c.model, c.e_cold, c.e_hot));
  ASSERT_EQ(run.status, 0) << run.out;
  if (c.model == 2) {
    EXPECT_NE(run.out.find("\n  Calculation ViewFactors completed.\n\n"), std::string::npos) << run.out;
  }
  const GapFluxes g = gap_fluxes(c.model);
  // The faces hold the walls' temperatures, not those of the vacuum cells beside them.
  EXPECT_NEAR(g.Tcold, kCold, 1e-9);
  EXPECT_NEAR(g.Thot, kHot, 1e-9);
  const double q = grey_exchange(c.e_cold, c.e_hot);
  EXPECT_NEAR(g.cold_gain, q, 1e-3 * q);
  EXPECT_NEAR(g.hot_gain, -q, 1e-3 * q);
  // Heat runs from the hot wall (high x) to the cold one: -q along +x.
  EXPECT_NEAR(g.min_flux, -q, 1e-3 * q);
  EXPECT_NEAR(g.max_flux, -q, 1e-3 * q);
}

INSTANTIATE_TEST_SUITE_P(Models, GapExchange,
                         ::testing::Values(ExchangeCase{"GreyLines", 1, 0.9, 0.9},
                                           ExchangeCase{"ViewFactors", 2, 0.9, 0.9},
                                           ExchangeCase{"ViewFactorsUnequal", 2, 0.8, 0.3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A restart whose radiation data fit reuses the stored radiation matrix: nothing is computed
// again and the fluxes come back as the first run left them (the field file holds float32).
TEST(RadiationRestart, ReusesTheStoredMatrixWithTheSameFluxes) {
  RunFolder folder;
  CaseSpec first = gap(2, 0.8, 0.3);
  first.task.writeFields = true;
  const ProgramRun one = run_program(folder, first);
  ASSERT_EQ(one.status, 0) << one.out;
  const GapFluxes before = gap_fluxes(2);
  CaseSpec second = gap(2, 0.8, 0.3);
  second.task.ReadFields = true;
  const ProgramRun two = run_program(folder, second);
  ASSERT_EQ(two.status, 0) << two.out;
  EXPECT_NE(two.out.find("\n  Calculation Rad Matrix completed.\n\n"), std::string::npos) << two.out;
  EXPECT_EQ(two.out.find("Calculation ViewFactors completed."), std::string::npos) << two.out;
  const GapFluxes after = gap_fluxes(2);
  const double q = grey_exchange(0.8, 0.3), float_round = 1e-6 * q;
  EXPECT_NEAR(after.cold_gain, before.cold_gain, float_round);
  EXPECT_NEAR(after.hot_gain, before.hot_gain, float_round);
  EXPECT_NEAR(after.min_flux, before.min_flux, float_round);
}

TEST(RadiationStop, StopRequestDuringTheViewFactorsEndsAsTerminatedByUser) {
  RunFolder folder;
  const std::string batch = folder.write(gap(2)).string();
  folder.write("stop.dat", "TFF\r\n");
  const ProgramRun run = run_program({"-inp:" + batch});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.last_line(), " >>>>>  Terminated by user") << run.out;
  EXPECT_EQ(run.out.find("Calculation ViewFactors completed."), std::string::npos) << run.out;
}

}  // namespace
}  // namespace solver::testing
