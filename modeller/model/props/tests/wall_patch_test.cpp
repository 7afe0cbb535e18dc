#include <gtest/gtest.h>

#include "modeller/model/props/wall_patch.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/fake_document.hpp"

namespace modeller {
namespace {

using testing::Hex;
using testing::Load;
using testing::Store;

TEST(WallPatch, FollowsTheDocumentAmbient) {
  testing::FakeDocument doc;
  doc.ambient_temperature = 300;
  Ref<CProps_EWP> p(new CProps_EWP);
  p->SetOwner(&doc);
  EXPECT_EQ(p->wallType, CProps_EWP::kHtc);
  EXPECT_EQ(p->htcTemperature.GetIndependentValue(), 4.0);
  doc.ambient_temperature = 310;
  CDependentPropImpl* ambient = nullptr;
  ASSERT_TRUE(p->GetAmbientTemperature(ambient));
  EXPECT_EQ(ambient->GetIndependentValue(), 310.0);
  EXPECT_FALSE(p->IsParamSupported(72));
  p->useDocumentAmbient = 0;
  EXPECT_TRUE(p->IsParamSupported(72));
  doc.ambient_temperature = 320;
  p->UpdateAmbient();
  EXPECT_EQ(p->ambientTemperature.GetIndependentValue(), 310.0);  // no longer follows
  p->wallType = CProps_EWP::kTemperature;
  ScalarView solar;
  EXPECT_FALSE(p->GetSolarAbsorptivity(solar));
}

TEST(WallPatch, SolverCopyScalesOnlyANonZeroPower) {
  Ref<CProps_EWP> p(new CProps_EWP);
  p->wallType = CProps_EWP::kPower;
  p->power.SetValue(10);
  Ref<CModelProps> copy;
  ASSERT_TRUE(p->CreateSolverCopy(nullptr, CTransform{}, 0.5, copy));
  EXPECT_EQ(static_cast<CProps_EWP*>(copy.get())->power.GetIndependentValue(), 5.0);
  EXPECT_FALSE(p->CreateSolverCopy(nullptr, CTransform{}, 1.0, copy));
  EXPECT_EQ(copy.get(), p.get());
  p->power.SetValue(0);
  EXPECT_FALSE(p->CreateSolverCopy(nullptr, CTransform{}, 0.5, copy));
}

TEST(WallPatch, RoundTripAndSchemaFive) {
  Ref<CProps_EWP> p(new CProps_EWP);
  p->htcChoice = 1;
  p->radiateToAmbient = 1;
  const auto bytes = Store(p.get());
  Ref<CProps_EWP> back = Load<CProps_EWP>(bytes);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->IsEqual(*p));
  EXPECT_EQ(back->htcChoice, 1);
  EXPECT_EQ(Store(back.get()), bytes);
  // Schema 5: four full dependent values, one coefficient 7.5, emissivity, absorptivity, use
  // document ambient, solar switch.
  const std::string constant = "00  00 00 00 00 00 00 00 00  00 00";
  const auto old = Hex("FF FF 05 00 0A 00 43 50 72 6F 70 73 5F 45 57 50"
                       "FF FF 00 00 0B 00 43 4D 6F 64 65 6C 50 72 6F 70 73"
                       "02 00 00 00" + constant + constant + constant + constant +
                       "00 00 00 00 00 00 1E 40  CD CC CC CC CC CC EC 3F  00 00 00 00 00 00 E0 3F"
                       "01 00 00 00  00 00 00 00");
  Ref<CProps_EWP> s5 = Load<CProps_EWP>(old);
  ASSERT_TRUE(s5);
  EXPECT_EQ(s5->htcTemperature.GetIndependentValue(), 7.5);
  EXPECT_EQ(s5->htcTime.GetIndependentValue(), 7.5);
  EXPECT_EQ(s5->htcChoice, 0);
  EXPECT_EQ(s5->solarEnabled, 0);
  EXPECT_EQ(s5->radiateToAmbient, 0);
}

TEST(WallPatch, SchemaZero) {
  // Type 0, temperature 300, flux 5, coefficient 6, ambient 290 (each one double), emissivity 0.8.
  const auto old = Hex("FF FF 00 00 0A 00 43 50 72 6F 70 73 5F 45 57 50  00 00 00 00"
                       "00 00 00 00 00 C0 72 40  00 00 00 00 00 00 14 40  00 00 00 00 00 00 18 40"
                       "00 00 00 00 00 20 72 40  9A 99 99 99 99 99 E9 3F");
  Ref<CProps_EWP> p = Load<CProps_EWP>(old);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->wallType, CProps_EWP::kTemperature);
  EXPECT_EQ(p->specifiedTemperature.GetIndependentValue(), 300.0);
  EXPECT_EQ(p->heatFlux.GetIndependentValue(), 5.0);
  EXPECT_EQ(p->htcTime.GetIndependentValue(), 6.0);
  EXPECT_EQ(p->ambientTemperature.GetIndependentValue(), 290.0);
  EXPECT_TRUE(p->power.IsZero());
  EXPECT_EQ(p->emissivity, 0.8);
  EXPECT_EQ(p->useDocumentAmbient, 0);
}

}  // namespace
}  // namespace modeller
