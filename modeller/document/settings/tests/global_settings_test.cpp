#include <gtest/gtest.h>

#include <cmath>

#include "common/model-base/json_access.hpp"
#include "modeller/document/settings/fluid_physics.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/testing/hex_fixture.hpp"

namespace modeller {
namespace {

using namespace doc_testing;

std::string Dep(double v) { return "00 " + F64(v) + "00 00"; }

// The body of a schema-16 object, field by field, with turbulence model `turb`.
std::string Body16(std::int32_t turb) {
  return I32(0) + F64(28.96) + F64(1007) + F64(78.6) + F64(3.711) + I32(0) + F64(40) + F64(0.001) + F64(0.6) +
         F64(998) + F64(4180) + F64(0.0002) + F64(0) + F64(0) + F64(-9.81) + F64(300) + F64(90000) + I32(1) + I32(1) +
         I32(1) + F64(0.2) + F64(0.4) + F64(0.9) + I32(1) + I32(1) + I32(turb) + F64(0.85) + F64(0.0002) + F64(0.02) +
         F64(0.2) + F64(0.5) + F64(0.02) + I32(1) + F64(1500) + Dep(0.001) + Dep(998) + I32(1) + F64(0.5) + F64(0.25) +
         F64(1000) + F64(0) + F64(1) + F64(0) + I32(0) + I32(1) + F64(0.7) + F64(0.8) + Dep(0.6) + F64(0.35) + I32(0);
}

TEST(GlobalSettings, HandMadeFixtureReadsAndWritesBackByteForByte) {
  const auto bytes = Hex(ClassTag("CGlobalSettings", 16) + Body16(5));
  auto g = LoadObject<CGlobalSettings>(bytes);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->Gas_fRelHumidity, 40);
  EXPECT_EQ(g->fGVector[2], -9.81);
  EXPECT_EQ(g->fPressure, 90000);
  EXPECT_EQ(g->nRadiationModel, 1);
  EXPECT_EQ(g->fUrelaxFactor, 0.5);
  EXPECT_EQ(g->fAltitude, 1500);
  EXPECT_EQ(g->bSolarEnabled, 1);
  EXPECT_EQ(g->fNVector[1], 1);
  EXPECT_EQ(g->bUseSecundov, 1);
  EXPECT_EQ(g->fTimeScaleSA, 0.8);
  EXPECT_EQ(g->m_fModelRefSize, 0.35);
  EXPECT_EQ(g->m_bAutoModelRefSize, 0);
  EXPECT_EQ(StoreObject(g.get()), bytes);
}

TEST(GlobalSettings, TurbulenceModelsAndCoarseGridOnLoad) {
  const std::pair<std::int32_t, std::int32_t> models[] = {{0, 0}, {1, 1}, {2, 3}, {3, 3}, {4, 5}, {5, 5}};
  for (auto [stored, read] : models) {
    auto g = LoadObject<CGlobalSettings>(Hex(ClassTag("CGlobalSettings", 16) + Body16(stored)));
    EXPECT_EQ(g->nTurbModel, read) << stored;
  }
  // The coarse-grid switch stored on is off after loading.
  std::string body = Body16(5);
  const std::string coarse = F64(0) + F64(1) + F64(0) + I32(0) + I32(1);
  body.replace(body.find(coarse), coarse.size(), F64(0) + F64(1) + F64(0) + I32(1) + I32(1));
  EXPECT_EQ(LoadObject<CGlobalSettings>(Hex(ClassTag("CGlobalSettings", 16) + body))->bTurbCoarseGrid, 0);
}

TEST(GlobalSettings, OlderSchemas) {
  // Schema 13: everything up to the time scale; the relaxation factor is replaced.
  std::string body13 = Body16(5);
  body13.erase(body13.size() - (Dep(0.6) + F64(0.35) + I32(0)).size());
  auto g13 = LoadObject<CGlobalSettings>(Hex(ClassTag("CGlobalSettings", 13) + body13));
  EXPECT_EQ(g13->fUrelaxFactor, 0.3);
  EXPECT_FALSE(g13->depLiq_fConductiity.IsDependent());
  EXPECT_EQ(g13->depLiq_fConductiity.GetIndependentValue(), 0.6);
  EXPECT_EQ(g13->m_fModelRefSize, 1.0);
  EXPECT_EQ(g13->m_bAutoModelRefSize, 1);
  EXPECT_EQ(g13->fTimeScaleSA, 0.8);

  // Schema 0: the oldest field order, then the common part and nothing of the later schemas.
  const std::string body0 = I32(2) + F64(29) + F64(0.002) + F64(0.5) + F64(1100) + F64(990) + F64(0.0003) + F64(0) +
                            F64(-9.81) + F64(0) + F64(290) + F64(100000) + I32(1) + I32(0) + I32(0) + I32(2) +
                            F64(0.9) + F64(0.0001) + F64(0.01) + F64(0.18) + F64(0.7);
  auto g0 = LoadObject<CGlobalSettings>(Hex(ClassTag("CGlobalSettings", 0) + body0));
  EXPECT_EQ(g0->nMediumType, 2);
  EXPECT_EQ(g0->Gas_fMolecularMass, 29);
  EXPECT_EQ(g0->Gas_fHeatCapacity, 1100);
  EXPECT_EQ(g0->Liq_fHeatCapacity, 1100);
  EXPECT_EQ(g0->Liq_fDensity, 990);
  EXPECT_EQ(g0->Gas_fCharEnergyK, 78.6);
  EXPECT_EQ(g0->bEnableFlow, 1);
  EXPECT_EQ(g0->nTurbModel, 3);
  EXPECT_EQ(g0->fUrelaxFactor, 0.3);
  EXPECT_EQ(g0->fMinRadsrfRelSize, 0.01);
  EXPECT_EQ(g0->depLiq_fDensity.GetIndependentValue(), 990);
  EXPECT_EQ(g0->SolarAlpha, 0.7853981633974483);
  EXPECT_EQ(g0->fNVector[0], -1);
  EXPECT_EQ(g0->fIntIterTol, 0.1);
  EXPECT_EQ(g0->fTimeScaleSA, 0.3);
  // Cut anywhere, the object fails cleanly.
  const auto full = Hex(ClassTag("CGlobalSettings", 16) + Body16(5));
  for (std::size_t n = 0; n < full.size(); n += 7)
    EXPECT_THROW(LoadObject<CGlobalSettings>(std::span(full.data(), n)), common::ArchiveError) << n;
}

TEST(GlobalSettings, DefaultsFollowThePreferences) {
  struct Case {
    std::int32_t flow, radiation;
    std::int32_t enable_flow, flow_mode, enable_rad, rad_model;
  } cases[] = {{0, 0, 0, 1, 0, 0}, {1, 1, 1, 0, 1, 0}, {2, 2, 1, 1, 1, 1}};
  for (const Case& c : cases) {
    CAppPreferences prefs;
    prefs.flowChoice = c.flow;
    prefs.radiationChoice = c.radiation;
    prefs.defaultAmbientTemperature = 310;
    CGlobalSettings g(&prefs);
    EXPECT_EQ(g.bEnableFlow, c.enable_flow);
    EXPECT_EQ(g.nFlowMode, c.flow_mode);
    EXPECT_EQ(g.bEnableRadiation, c.enable_rad);
    EXPECT_EQ(g.nRadiationModel, c.rad_model);
    EXPECT_EQ(g.fTemperature, 310);
  }
  CGlobalSettings g;
  ASSERT_NE(g.depLiq_fDensity.GetFunction(), nullptr);
  EXPECT_EQ(g.depLiq_fDensity.GetFunction()->GetCount(), 51);
  EXPECT_FALSE(g.depLiq_fDensity.IsDependent());
  EXPECT_EQ(g.GetLiquidDensity(), 1000.0);
}

TEST(GlobalSettings, JsonTakesMembersOfTheirOwnKindOnly) {
  CGlobalSettings g;
  g.bTurbCoarseGrid = 1;
  g.fSolarHeatFlux = 900.5;
  common::Json out;
  g.ToJson(out);
  EXPECT_EQ(out.size(), 48u);
  CGlobalSettings h;
  h.FromJson(out);
  common::Json again;
  h.ToJson(again);
  EXPECT_EQ(again, out);
  EXPECT_EQ(h.bTurbCoarseGrid, 1);  // the JSON reader keeps it

  common::Json partial = common::Json::parse(R"({"fPressure": 101325, "fTemperature": 301.5, "nTurbModel": 2.0})");
  CGlobalSettings k;
  k.fPressure = 90000;
  k.FromJson(partial);
  EXPECT_EQ(k.fPressure, 90000);  // an integer for a real member is passed over
  EXPECT_EQ(k.fTemperature, 301.5);
  EXPECT_EQ(k.nTurbModel, 5);     // a real for an integer member too
  k.FromJson(common::Json::parse(R"({"fPressure": 101325.0})"));
  EXPECT_EQ(k.fPressure, 101325.0);
}

TEST(FluidPhysics, DryAirAndWater) {
  CGlobalSettings g;
  g.fTemperature = 300;
  g.fPressure = 101325;
  // Ideal gas: p M / (R T).
  EXPECT_NEAR(g.GetDensity(), 1.1764, 5e-5);
  EXPECT_NEAR(g.GetKinematicViscosity(), 1.717e-5 * std::pow(300 / 273.0, 0.683) / g.GetDensity(), 1e-12);
  g.nMediumType = 2;
  EXPECT_NEAR(g.GetDensity(), 995.7 / (0.984 + 4.83e-4 * 27), 1e-9);
  g.nMediumType = 3;
  EXPECT_EQ(g.GetFluidConductivity(), 0.001);
}

TEST(FluidPhysics, StandardAtmosphere) {
  CGlobalSettings g;
  struct Case {
    double altitude, pressure, tolerance;
  } cases[] = {{0, 101325, 1e-9}, {11000, 22633, 2}, {20000, 5475, 10}};
  for (const Case& c : cases) {
    g.fAltitude = c.altitude;
    EXPECT_NEAR(g.CalcPressureFromAltitude(), c.pressure, c.tolerance) << c.altitude;
  }
  // The two layers meet at the tropopause within their constants' rounding (0.5 Pa of 22633).
  EXPECT_NEAR(PressureFromAltitude(11000, 0), PressureFromAltitude(11000.001, 0), 1.0);
  g.fPressure = 1234;
  g.fAltitude = 30000;
  EXPECT_EQ(g.CalcPressureFromAltitude(), 1234);
}

TEST(FluidPhysics, HumidAirAtZeroHumidityIsDryAir) {
  for (double t : {250.0, 300.0, 350.0}) {
    const HumidAirProperties dry = HumidAir(101325, t, 0.0);
    EXPECT_DOUBLE_EQ(dry.viscosity, ChapmanEnskogViscosity(t, 28.96, 3.711, 78.6)) << t;
  }
  // Chapman-Enskog air at 300 K is within 2 % of the measured 1.846e-5 Pa s.
  EXPECT_NEAR(ChapmanEnskogViscosity(300, 28.96, 3.711, 78.6), 1.846e-5, 0.02 * 1.846e-5);
  // Water vapour is lighter than air: humid air is less dense.
  EXPECT_LT(HumidAir(101325, 320, 80).density, HumidAir(101325, 320, 0).density);
  CGlobalSettings g;
  g.fTemperature = 300;
  g.Gas_fRelHumidity = 50;
  g.UpdateGasProperties();
  EXPECT_EQ(g.Liq_fDynViscosity, HumidAir(g.fPressure, 300, 50).viscosity);
  ASSERT_NE(g.depLiq_fDensity.GetFunction(), nullptr);
  EXPECT_EQ(g.depLiq_fDensity.GetFunction()->GetCount(), 101);
}

TEST(SolarDirection, SunElevationAndDegenerateCases) {
  CGlobalSettings g;
  g.bSolarEnabled = 1;
  g.UpdateSolarDirection();
  const auto d = g.GetSolarDirection();
  const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  ASSERT_GT(len, 0.0);
  // Up is -g = +y: the sun lies 45 degrees above the horizontal.
  EXPECT_NEAR(std::asin(d[1] / len), M_PI / 4, 1e-12);
  g.bSolarEnabled = 0;
  g.UpdateSolarDirection();
  EXPECT_EQ(g.GetSolarDirection(), (std::array<double, 3>{0, 0, 0}));
  g.bSolarEnabled = 1;
  g.fNVector[0] = 0;
  g.fNVector[1] = 2;
  g.UpdateSolarDirection();
  EXPECT_EQ(g.GetSolarDirection(), (std::array<double, 3>{0, 0, 0}));
  // Sun overhead with gravity along -z.
  g.fGVector[1] = 0;
  g.fGVector[2] = -9.81;
  g.fNVector[0] = -1;
  g.fNVector[1] = 0;
  g.SolarAlpha = 1.5707963267948966;
  g.UpdateSolarDirection();
  const auto up = g.GetSolarDirection();
  EXPECT_NEAR(up[0], 0, 1e-12);
  EXPECT_NEAR(up[1], 0, 1e-12);
  EXPECT_NEAR(up[2], 1, 1e-12);
}

}  // namespace
}  // namespace modeller
