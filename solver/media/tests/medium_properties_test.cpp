#include "media/medium_properties.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "media/moist_air.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

class MediumProperties : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_task();
    moist_air() = MoistAirState{};
    TaskParams& t = task();
    t.P_gas = 101325.0;
    t.MM_GAS = 28.96;
    t.Cp_GAS = 1005.0;
    t.MinAllowT_cur = 1.0;
  }
  void TearDown() override {
    reset_task();
    moist_air() = MoistAirState{};
  }
};

TEST_F(MediumProperties, DryAirFollowsTheIdealGasLaw) {
  // Dry air at 20 C and one atmosphere: 1.204 kg/m^3 in the tables (4 digits).
  EXPECT_NEAR(IdealGas_Density(101325.0, 28.96, 293.15), 1.204, 5e-4);
  task().mediumType = code_of(MediumType::gas);
  task().T_ref = 293.15;
  Calc_MoistAir();
  EXPECT_DOUBLE_EQ(moist_air().M_mix, 28.96) << "no vapour without humidity";
  EXPECT_NEAR(task().Rho_ref, 1.204, 5e-4);
  // Gauge pressure adds to the level; the density scales with P / T.
  EXPECT_NEAR(Main_MediumDensity(1013.25, 2 * 293.15, 0.0) / task().Rho_ref, 1.01 / 2, 1e-12);
}

TEST_F(MediumProperties, MoistAirIsLighterAndEveryCallerUsesTheMixture) {
  // Air at 30 C, 50 % relative humidity: vapour pressure 2118 Pa (Magnus), mixture molar mass
  // 28.73 kg/kmol, density 1.1550 kg/m^3 against 1.1644 kg/m^3 dry.
  TaskParams& t = task();
  t.mediumType = code_of(MediumType::gas);
  t.T_ref = 303.15;
  t.RelHumidity = 50.0;
  Calc_MoistAir();
  EXPECT_NEAR(moist_air().M_mix, 28.731, 2e-3);
  EXPECT_NEAR(t.Rho_ref, 1.1550, 2e-4);
  EXPECT_LT(t.Rho_ref, IdealGas_Density(t.P_gas, t.MM_GAS, t.T_ref) - 0.009);
  EXPECT_DOUBLE_EQ(Main_GasMolarMass(), moist_air().M_mix);
  EXPECT_DOUBLE_EQ(Main_MediumDensity(0.0, t.T_ref, t.T_ref), t.Rho_ref);
}

TEST_F(MediumProperties, SwitchByMediumType) {
  TaskParams& t = task();
  t.T_ref = 300.0;
  t.Nrho_FLUID = 2;
  t.Rho_FLUID = {280.0, 1000.0, 320.0, 960.0};
  struct Case {
    MediumType type;
    double min_T, T_liquid, expected;
  };
  const Case cases[] = {
      {MediumType::fluid, 1.0, 300.0, 980.0},    // linear in the table
      {MediumType::fluid, 290.0, 250.0, 990.0},  // raised to the lowest allowed temperature first
      {MediumType::water, 1.0, 277.17933, 999.973},  // water is densest at 3.98 C
      {MediumType::water, 1.0, 350.0, 999.973 * (1.0 - 9.14e-6 * std::pow(350.0 - 277.17933, 1.894816))},
      {MediumType::vacuum, 1.0, 300.0, 1.0},
  };
  for (const Case& c : cases) {
    t.mediumType = code_of(c.type);
    t.MinAllowT_cur = c.min_T;
    EXPECT_NEAR(Main_MediumDensity(500.0, 1000.0, c.T_liquid), c.expected, 1e-9) << code_of(c.type) << " " << c.T_liquid;
  }
  // Water at 20 C: 998.2 kg/m^3 in the tables.
  EXPECT_NEAR(GetRhoWater(293.15), 998.2, 0.1);
}

TEST_F(MediumProperties, ExplicitMolarMassAndOtherValue) {
  const auto no_table = [](double) { return -1.0; };
  // Helium at one atmosphere and 0 C: 0.1786 kg/m^3.
  EXPECT_NEAR(Medium_Density(MediumType::gas, 4.0026, 101325.0, 273.15, 0.0, no_table), 0.1786, 2e-4);
  EXPECT_EQ(Medium_Density(as_medium_type(7), 4.0, 1e5, 300.0, 300.0, no_table, 0.0), 0.0);
  EXPECT_EQ(Medium_Density(MediumType::fluid, 4.0, 1e5, 300.0, 310.0, [](double T) { return T; }), 310.0);
}

}  // namespace
}  // namespace solver
