#include "media/gas_transport.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "media/medium_properties.hpp"
#include "media/moist_air.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

class GasTransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_task();
    moist_air() = MoistAirState{};
  }
  void TearDown() override {
    reset_task();
    moist_air() = MoistAirState{};
  }
};

const GasData kDryAir{28.96, 97.0, 3.617, true, 0.0};

TEST_F(GasTransportTest, DryAirAgainstMeasuredValues) {
  struct Case {
    double T, mu, lam;
  };
  // Tabulated air properties at one atmosphere.
  const Case cases[] = {{250, 1.596e-5, 0.0223}, {300, 1.846e-5, 0.0263}, {400, 2.301e-5, 0.0338}, {500, 2.701e-5, 0.0407}};
  for (const Case& c : cases) {
    const GasTransport g = Gas_Transport(kDryAir, c.T, 1005.0, false);
    EXPECT_NEAR(g.mu, c.mu, 0.015 * c.mu) << c.T;
    EXPECT_NEAR(g.lam, c.lam, 0.05 * c.lam) << c.T;
  }
}

TEST_F(GasTransportTest, MixtureEndsArePureComponents) {
  const double T = 350.0;
  const GasTransport dry = Gas_Transport(kDryAir, T, 1005.0, false);
  // Dry gas: (15/4)(R/M) mu times the Eucken factor.
  EXPECT_NEAR(dry.lam, 3.75 * 8314.34 / 28.96 * dry.mu * (0.115 + 0.354 * 1005.0 * 28.96 / 8314.34), 1e-15);
  GasData vapour = kDryAir;
  vapour.Y = 1.0;
  const GasTransport steam = Gas_Transport(vapour, T, 1005.0, false);
  // Pure vapour: the gas data play no part.
  GasData other = vapour;
  other.M = 4.0, other.sigma = 2.5, other.epsk = 10.0, other.euken = false;
  const GasTransport steam2 = Gas_Transport(other, T, 1005.0, false);
  EXPECT_DOUBLE_EQ(steam.mu, steam2.mu);
  EXPECT_DOUBLE_EQ(steam.lam, steam2.lam);
  EXPECT_NEAR(steam.mu, 2.6697e-6 * std::sqrt(18.0 * T) / (2.641 * 2.641 * CollisionIntegral(T, 809.1)), 1e-18);
  // A mixture lies between its components.
  GasData moist = kDryAir;
  moist.Y = 0.3;
  const GasTransport mix = Gas_Transport(moist, T, 1005.0, false);
  EXPECT_GT(mix.mu, std::min(dry.mu, steam.mu));
  EXPECT_LT(mix.mu, std::max(dry.mu, steam.mu));
  // A vacuum conducts nothing but keeps its viscosity.
  const GasTransport vac = Gas_Transport(kDryAir, T, 1005.0, true);
  EXPECT_EQ(vac.lam, 0.0);
  EXPECT_DOUBLE_EQ(vac.mu, dry.mu);
}

// The dry gas is the mixture's limit: a trace of vapour moves neither property by more than
// its own share, with and without the Eucken factor, over the range the solver meets.
TEST_F(GasTransportTest, DryGasIsTheLimitOfATraceOfVapour) {
  for (bool euken : {true, false})
    for (double T : {220.0, 300.0, 450.0, 900.0}) {
      GasData dry = kDryAir, trace = kDryAir;
      dry.euken = trace.euken = euken;
      trace.Y = 1e-9;
      const GasTransport a = Gas_Transport(dry, T, 1005.0, false), b = Gas_Transport(trace, T, 1005.0, false);
      EXPECT_NEAR(a.mu, b.mu, 1e-8 * a.mu) << T << " " << euken;
      EXPECT_NEAR(a.lam, b.lam, 1e-8 * a.lam) << T << " " << euken;
      EXPECT_GT(std::abs(a.mu - b.mu), 0.0) << "the trace is felt";
    }
}

TEST_F(GasTransportTest, CollisionIntegralBranches) {
  // At T* = 5.5 the polynomial holds; just above it the power law, and the two nearly meet.
  const double x = std::log(5.5);
  const double poly = 1.5883268 + x * (-0.7949629 + x * (0.28896971 + x * (0.02679945 + x * (-0.052694092 + 0.010213004 * x))));
  EXPECT_DOUBLE_EQ(CollisionIntegral(5.5, 1.0), poly);
  EXPECT_DOUBLE_EQ(CollisionIntegral(5.5000001, 1.0), 1.157 * std::pow(5.5000001, -0.1472));
  EXPECT_NEAR(CollisionIntegral(5.5, 1.0), CollisionIntegral(5.5000001, 1.0), 0.01);
  // Tabulated Lennard-Jones value at T* = 1: 1.587.
  EXPECT_NEAR(CollisionIntegral(97.0, 97.0), 1.587, 0.002);
}

TEST_F(GasTransportTest, WaterAgainstMeasuredValues) {
  struct Case {
    double tc, rho, rho_tol, mu, lam;
  };
  const Case cases[] = {{1, 999.90, 5e-4, 1.731e-3, 0.562},
                        {20, 998.21, 5e-4, 1.002e-3, 0.598},
                        {40, 992.22, 5e-4, 0.653e-3, 0.631},
                        {80, 971.8, 1e-2, 0.354e-3, 0.670}};
  for (const Case& c : cases) {
    const double T = 273.15 + c.tc;
    const double rho = GetRhoWater(T);
    EXPECT_NEAR(rho, c.rho, c.rho_tol * c.rho) << c.tc;
    EXPECT_NEAR(GetMuWater(T), c.mu, 0.025 * c.mu) << c.tc;
    EXPECT_NEAR(GetLamWater(T, rho), c.lam, 0.02 * c.lam) << c.tc;
  }
  EXPECT_EQ(GetRhoWater(277.17933), 999.973);
}

TEST_F(GasTransportTest, VapourPressureAndReferenceState) {
  EXPECT_NEAR(Vapour_Pressure(293.15, 100.0), 2333.7, 0.05);
  EXPECT_EQ(Vapour_MassFraction(1000.0, 2333.7, 28.96), 1.0) << "saturated";
  TaskParams& t = task();
  t.mediumType = code_of(MediumType::gas);
  t.MM_GAS = 28.96, t.param_pf = 97.0, t.d_stolk = 3.617, t.Euken = true, t.Cp_GAS = 1005.0;
  t.P_gas = 101325.0, t.T_ref = 300.0, t.MinAllowT_cur = 1.0;
  Calc_MoistAir();
  const GasTransport dry = Gas_Transport(kDryAir, 300.0, 1005.0, false);
  EXPECT_DOUBLE_EQ(moist_air().Mu_ref, dry.mu);
  EXPECT_DOUBLE_EQ(moist_air().Lam_ref, dry.lam);
  // Below the lowest allowed temperature the properties are those at that temperature.
  t.MinAllowT_cur = 320.0;
  EXPECT_DOUBLE_EQ(Main_GasTransport(-100.0).mu, Gas_Transport(kDryAir, 320.0, 1005.0, false).mu);

  t.mediumType = code_of(MediumType::water);
  t.T_ref = 293.15;
  t.MinAllowT_cur = 1.0;
  Calc_MoistAir();
  EXPECT_NEAR(moist_air().Mu_ref, 1.002e-3, 2.5e-5);
  EXPECT_NEAR(moist_air().Lam_ref, 0.598, 0.012);
  EXPECT_EQ(moist_air().Cp_ref, 4200.0);
}

}  // namespace
}  // namespace solver
