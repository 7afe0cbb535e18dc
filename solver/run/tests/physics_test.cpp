// Density of the media and the automatic velocity scale, against their closed forms.
#include <gtest/gtest.h>

#include <cmath>

#include "marking/marking_data.hpp"
#include "media/moist_air.hpp"
#include "properties/density.hpp"
#include "run/velocity_scale.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"
#include "testing/pool_tolerance.hpp"
#include "testing/test_model.hpp"

using namespace solver;
using solver::testing::pool_tolerance;

namespace {

// One block of n x n x n cells over the box 0..size, pools ready, current.
void one_block(int n, std::array<double, 3> size = {1, 1, 1}) {
  reset_run_state();
  solver::testing::TestModel().box({n, n, n}, {0, 0, 0}, size).build();
}

class Density : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_task();
    TaskParams& t = task();
    t.T_ref = 300.0;
    t.P_gas = 101325.0;
    t.MinAllowT_cur = 200.0;
    moist_air().M_mix = 28.97;
    one_block(2);
  }
};

TEST_F(Density, IdealGasFollowsEachCellsPressureAndTemperature) {
  task().mediumType = 1;
  Field(DoubleArray::th)(1, 1, 1) = 60.0;
  Field(DoubleArray::p)(2, 2, 2) = 1000.0;
  Field(DoubleArray::rho_pl)(2, 2, 2) = 1.0;
  Calc_Density(DoubleArray::delta_r);
  const auto rho = Field(DoubleArray::rho);
  // Each density is computed in doubles and rounded once to the pool's width; the change is
  // formed from the unrounded density and rounded once more.
  EXPECT_NEAR(rho(1, 2, 1), 28.97 * 101325 / (8314.34 * 300), pool_tolerance(1.2, 1e-12));
  EXPECT_NEAR(rho(1, 2, 1), 1.17684, 1e-5);
  EXPECT_NEAR(rho(1, 1, 1), 28.97 * 101325 / (8314.34 * 360), pool_tolerance(1.0, 1e-12));
  EXPECT_NEAR(rho(2, 2, 2), 28.97 * 102325 / (8314.34 * 300), pool_tolerance(1.2, 1e-12));
  // Density at the pressure level and its change.
  const double at_level = 101325 * rho(2, 2, 2) / 102325;
  EXPECT_NEAR(Field(DoubleArray::rho_pl)(2, 2, 2), at_level, pool_tolerance(at_level, 1e-12));
  EXPECT_NEAR(Field(DoubleArray::delta_r)(2, 2, 2), at_level - 1.0, pool_tolerance(at_level, 1e-12, 2.0));
  EXPECT_EQ(rho(0, 1, 1), 0.0);  // ghost cells are left alone
}

TEST_F(Density, TemperaturesBelowTheMinimumCountAtTheMinimum) {
  task().mediumType = 1;
  Field(DoubleArray::th)(1, 1, 1) = -150.0;  // 150 K
  Calc_Density(DoubleArray::delta);
  EXPECT_NEAR(Field(DoubleArray::rho)(1, 1, 1), 28.97 * 101325 / (8314.34 * 200),
              pool_tolerance(1.8, 1e-12));
}

TEST_F(Density, LiquidsUseTheReferenceTemperatureOnly) {
  TaskParams& t = task();
  struct Case {
    int medium;
    std::vector<double> table;
    int points;
    double expected;
  };
  const double water = 999.973 * (1 - 9.14e-6 * std::pow(300 - 277.17933, 1.894816));
  const Case cases[] = {
      {3, {}, 0, water},
      {2, {250, 900}, 1, 900},                   // one point: its density at any temperature
      {2, {250, 900, 350, 800}, 2, 850},         // linear between points
      {2, {310, 900, 350, 800}, 2, 900},         // below the table: its first value
      {4, {}, 0, 1.0},                           // vacuum
  };
  for (const auto& c : cases) {
    SetUp();
    t.mediumType = c.medium;
    t.Rho_FLUID = c.table;
    t.Nrho_FLUID = c.points;
    Field(DoubleArray::th)(2, 1, 1) = 40.0;
    Field(DoubleArray::rho_pl)(1, 1, 1) = 7.0;
    Calc_Density(DoubleArray::delta_r);
    for (int i = 1; i <= 2; ++i)
      EXPECT_NEAR(Field(DoubleArray::rho)(i, 1, 1), c.expected, pool_tolerance(c.expected, 1e-9)) << c.medium;
    EXPECT_EQ(Field(DoubleArray::rho_pl)(1, 1, 1), 7.0);  // left as it was
    EXPECT_EQ(Field(DoubleArray::delta_r)(1, 1, 1), 0.0);
  }
}

TEST_F(Density, HeatOnlyRunsTouchNeitherLevelDensityNorChange) {
  task().Only_Heat = true;
  one_block(2);
  task().mediumType = 1;
  Calc_Density(DoubleArray::delta);
  EXPECT_GT(Field(DoubleArray::rho)(1, 1, 1), 1.0);
  EXPECT_EQ(Field(DoubleArray::delta)(1, 1, 1), 0.0);
}

TEST_F(Density, NegativeGasDensityStopsWithCode72) {
  task().mediumType = 1;
  Field(DoubleArray::p)(1, 1, 1) = -2.0 * 101325.0;
  const auto run = solver::testing::capture([] { Calc_Density(DoubleArray::delta); });
  EXPECT_TRUE(run.stopped);
  EXPECT_NE(run.out.find("error #  72"), std::string::npos);
}

TEST_F(Density, ClosedModelMeanDensityIsTheVolumeAverage) {
  task().mediumType = 1;
  marking().EnclosureSealed = true;  // the cell marking's verdict decides, not opening counts
  auto th = Field(DoubleArray::th);
  for (int k = 1; k <= 2; ++k) th(1, 1, k) = 100.0;  // two of eight cells at 400 K
  Calc_Density(DoubleArray::delta);
  const double cold = 28.97 * 101325 / (8314.34 * 300), hot = 28.97 * 101325 / (8314.34 * 400);
  // The mean is summed in doubles over the densities as the pool holds them.
  EXPECT_NEAR(task().Rho_mean, (6 * cold + 2 * hot) / 8, pool_tolerance(cold, 1e-12));
  marking().EnclosureSealed = false;
}

class VelocityScaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_task();
    reset_velocity_scale();
    task().AutoVScale = true;
    task().Rho_ref = 1.2;
  }
};

TEST_F(VelocityScaleTest, FixedScaleIsLeftAlone) {
  task().AutoVScale = false;
  task().V_scale = 0.5;
  one_block(2);
  const auto run = solver::testing::capture([] { Calc_VelScale(); });
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(task().V_scale, 0.5);
}

TEST_F(VelocityScaleTest, ModelAtRestKeepsTheSmallestStart) {
  one_block(2);
  const auto run = solver::testing::capture([] { Calc_VelScale(); });
  EXPECT_EQ(run.out, "  V (scale, dt, max, avr):     0.001    0.001    0.000    0.000\n");
  EXPECT_EQ(velocity_scale().V_dt, 0.001);
}

TEST_F(VelocityScaleTest, BuoyancyEstimateFromTheBlockHeight) {
  task().g_z = -9.81;
  one_block(2, {1, 1, 0.5});
  solver::testing::capture([] { Calc_VelScale(); });
  EXPECT_NEAR(velocity_scale().V_start, 0.1 * std::sqrt(0.5 * 9.81), 1e-12);
  EXPECT_NEAR(task().V_scale, 0.2215, 1e-4);
}

TEST_F(VelocityScaleTest, TimeStepVelocityRelaxesTowardTheLargestSpeed) {
  one_block(2);
  solver::testing::capture([] { Calc_VelScale(); });  // first call: the estimate
  velocity_scale().V_dt = 1.0;
  auto u = Field(DoubleArray::u);
  for (PoolReal& value : u.span()) value = 2.0;  // every cell moves at 2 m/s
  run_state().RunPass = 10;
  const auto run = solver::testing::capture([] { Calc_VelScale(); });
  EXPECT_DOUBLE_EQ(velocity_scale().V_dt, 1.1);
  EXPECT_DOUBLE_EQ(task().V_scale, 1.1);
  EXPECT_EQ(run.out, "  V (scale, dt, max, avr):     1.100    1.100    2.000    2.000\n");
  run_state().RunPass = 50;  // from the 50th pass the scale stays
  solver::testing::capture([] { Calc_VelScale(); });
  EXPECT_DOUBLE_EQ(task().V_scale, 1.1);
  EXPECT_DOUBLE_EQ(velocity_scale().V_dt, 1.19);
}

}  // namespace
