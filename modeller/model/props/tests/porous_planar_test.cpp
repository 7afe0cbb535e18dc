#include <gtest/gtest.h>

#include <numbers>

#include "modeller/model/props/loss_correlations.hpp"
#include "modeller/model/props/porous_planar.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/fake_document.hpp"

namespace modeller {
namespace {

using testing::Hex;
using testing::Load;
using testing::Store;

TEST(Grille, TheWorkedCase) {
  testing::FakeDocument doc;
  Ref<CProps_PPR> p(new CProps_PPR);
  p->objectType = CProps_PPR::kGrille;
  p->slatPitch = 0.01;
  p->slatThickness = 0.002;
  p->thickness = 0.001;
  double ratio = 0, k = 0;
  ASSERT_TRUE(p->GetFreeAreaRatio(&doc, ratio));
  EXPECT_DOUBLE_EQ(ratio, 0.8);
  ASSERT_TRUE(p->GetSolverValueType3(&doc, 0.1, k));
  EXPECT_NEAR(k, 385.134, 5e-4);
  double plate = 0;
  EXPECT_FALSE(p->GetSolverValueType2(&doc, plate));
}

TEST(Grille, OutsideTheAngleTableKeepsTheNearestFactor) {
  // Free-area ratio 0.9 (above the table) at 30 degrees takes the 0.85 row; 75 degrees takes 60.
  const double angle30 = 30 * std::numbers::pi / 180;
  const double open = GrilleLoss(0.01, 0.001, angle30, 0.001, 0.1);
  const double flat = GrilleLoss(0.01, 0.001, 0, 0.001, 0.1);
  EXPECT_NEAR(open / flat, 2.5, 1e-12);
  const double steep = GrilleLoss(0.01, 0.002, 75 * std::numbers::pi / 180, 0.001, 0.1);
  EXPECT_NEAR(steep / GrilleLoss(0.01, 0.002, 0, 0.001, 0.1), 10.0, 1e-12);
  EXPECT_GT(GrilleLoss(0.01, 0.006, angle30, 0.001, 0.1), 0.0);  // ratio 0.4, below the table
}

TEST(PerforatedPlate, HandValuesAcrossTheReynoldsRanges) {
  struct Case {
    double f, re, expected;
  };
  const Case cases[] = {
      {0.5, 100000, 3999.395977195557}, {0.5, 99999, 3799.4257195453606}, {0.5, 25, 5759.79463224649},
      {0.5, 10, 14479.806712702577},    {0.5, 5, 26400.0},                 {0.45, 150, 4188.69940543203},
  };
  for (const auto& c : cases) EXPECT_NEAR(PerforatedPlateLoss(c.f, c.re, 0.001), c.expected, 1e-8 * c.expected) << c.re;
  // Through the set: Re = d v / nu.
  testing::FakeDocument doc;
  doc.kinematic_viscosity = 2e-8;
  Ref<CProps_PPR> p(new CProps_PPR);
  p->objectType = CProps_PPR::kPerforatedPlate;
  p->holeDiameter = 0.001;
  p->plateVelocity = 2.0;  // Re 100000
  double k = 0;
  ASSERT_TRUE(p->GetSolverValueType2(&doc, k));
  EXPECT_NEAR(k, 3999.395977195557, 1e-6);
}

TEST(TableLookup, EdgesOfTheTwoArgumentTable) {
  const double rows[] = {0, 1}, cols[] = {0, 10};
  const double table[] = {1, 2, 0, 4};
  EXPECT_EQ(LookupTable2(rows, cols, table, 1.5, 5), 0.0);   // outside
  EXPECT_EQ(LookupTable2(rows, cols, table, 0, 10), 2.0);    // exact
  EXPECT_EQ(LookupTable2(rows, cols, table, 0, 5), 1.5);     // on a row
  EXPECT_EQ(LookupTable2(rows, cols, table, 1, 5), 0.0);     // on a row with a zero neighbour
  EXPECT_EQ(LookupTable2(rows, cols, table, 0.5, 5), 1.75);  // bilinear
}

TEST(PorousSheet, RoundTripSolverCopyAndOldSchema) {
  Ref<CProps_PPR> p(new CProps_PPR);
  p->objectType = CProps_PPR::kCustomFilter;
  p->slatAngle = 0.3;
  p->heatSource->SetPower(2);
  const auto bytes = Store(p.get());
  Ref<CProps_PPR> back = Load<CProps_PPR>(bytes);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->IsEqual(*p));
  EXPECT_EQ(back->slatAngle, 0.3);
  EXPECT_EQ(Store(back.get()), bytes);

  Ref<CModelProps> same;
  EXPECT_FALSE(p->CreateSolverCopy(nullptr, CTransform{}, 1.0, same));
  EXPECT_EQ(same.get(), p.get());
  Ref<CModelProps> half;
  ASSERT_TRUE(p->CreateSolverCopy(nullptr, CTransform{}, 0.5, half));
  CDependentPropImpl* power = nullptr;
  half->GetPower(power);
  EXPECT_EQ(power->GetIndependentValue(), 1.0);

  // Schema 2: no class record; thickness, conductivity, power 3 W, emissivity, inertial
  // resistance, permeability, open ratio 0.35, radiation off, air filter off.
  const auto old = Hex(
      "FF FF 02 00 0A 00 43 50 72 6F 70 73 5F 50 50 52"
      "FC A9 F1 D2 4D 62 50 3F  00 00 00 00 00 00 F0 3F  00 00 00 00 00 00 08 40"
      "CD CC CC CC CC CC EC 3F  00 00 00 00 00 70 97 40  00 00 00 00 00 00 F0 3F  66 66 66 66 66 66 D6 3F"
      "00 00 00 00  00 00 00 00");
  Ref<CProps_PPR> s2 = Load<CProps_PPR>(old);
  ASSERT_TRUE(s2);
  EXPECT_EQ(s2->objectType, CProps_PPR::kCustom);
  EXPECT_EQ(s2->customOpenRatio, 0.35);
  EXPECT_EQ(s2->airFilter, 0);
  EXPECT_EQ(s2->radiationEnabled, 0);
  EXPECT_EQ(s2->solarAbsorptivity, 0.9);
  CDependentPropImpl* p3 = nullptr;
  s2->GetPower(p3);
  EXPECT_EQ(p3->GetIndependentValue(), 3.0);
}

}  // namespace
}  // namespace modeller
