#include <gtest/gtest.h>

#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/porous_planar.hpp"
#include "modeller/model/props/vent.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/fake_document.hpp"

namespace modeller {
namespace {

using testing::Hex;
using testing::Load;
using testing::Store;

TEST(Fans, VelocityParameterSwitchesTheFlowKind) {
  Ref<CProps_FAN> fan(new CProps_FAN);
  fan->SetParam(62, 2.5);
  EXPECT_EQ(fan->flowSpec, 1);
  EXPECT_EQ(fan->GetFlowDirection(), 1);
  fan->SetParam(62, 0);
  EXPECT_EQ(fan->flowSpec, 0);
  EXPECT_EQ(fan->GetFlowDirection(), 0);  // a constant flow rate of 0
  Ref<CPieceLinearFunc> curve(new CPieceLinearFunc);
  curve->Add(0, 0);
  curve->Add(10, 0);
  fan->flowRate.SetDependenceFunc(curve.get());
  fan->curveKind = 1;
  EXPECT_EQ(fan->GetFlowDirection(), 1);  // a curve of zeros still blows
}

TEST(Fans, FailedFansBecomePlatesAndVents) {
  testing::FakeDocument doc;
  Ref<CProps_FAN> fan(new CProps_FAN);
  fan->SetOwner(&doc);
  fan->power.SetValue(3);
  fan->failedFan = 1;
  CDependentPropImpl* power = nullptr;
  EXPECT_FALSE(fan->GetPower(power));
  Ref<CModelProps> copy;
  ASSERT_TRUE(fan->CreateSolverCopy(nullptr, CTransform{}, 1.0, copy));
  auto* plate = dynamic_cast<CProps_PPR*>(copy.get());
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->objectType, CProps_PPR::kPerforatedPlate);
  EXPECT_EQ(plate->fanFailed, 1);

  Ref<CProps_EFN> efn(new CProps_EFN);
  efn->SetOwner(&doc);
  efn->ambientTemperature.SetValue(305);
  efn->reserved = 7;
  efn->failedFan = 1;
  ASSERT_TRUE(efn->CreateSolverCopy(nullptr, CTransform{}, 1.0, copy));
  auto* vent = dynamic_cast<CProps_EVT*>(copy.get());
  ASSERT_NE(vent, nullptr);
  EXPECT_EQ(vent->ventType, CProps_EVT::kPerforatedPlate);
  EXPECT_EQ(vent->ambientTemperature.GetIndependentValue(), 305.0);
  EXPECT_EQ(vent->reserved, 7);
  EXPECT_EQ(vent->failedFan, 1);
}

TEST(Fans, RunningFanCopyTurnsAndScales) {
  testing::FakeDocument doc;
  Ref<CProps_FAN> fan(new CProps_FAN);
  fan->SetOwner(&doc);
  fan->angularVelocity = 10;
  fan->flowRate.SetValue(0.2);
  fan->power.SetValue(4);
  CTransform t;
  ASSERT_TRUE(t.SetAxes(1, 2, -3));  // local z to world -z
  Ref<CModelProps> copy;
  ASSERT_TRUE(fan->CreateSolverCopy(nullptr, t, 0.25, copy));
  auto* c = static_cast<CProps_FAN*>(copy.get());
  EXPECT_EQ(c->angularVelocity, -10.0);
  EXPECT_EQ(c->flowDirection[2], -1.0);
  EXPECT_EQ(c->flowRate.GetIndependentValue(), 0.05);
  EXPECT_EQ(c->power.GetIndependentValue(), 1.0);
  fan->densityCorrection = 1;
  EXPECT_DOUBLE_EQ(fan->GetDensityFactor(), 1.0);
}

TEST(FansArchive, RoundTripsAndALegacyDirection) {
  Ref<CProps_FAN> fan(new CProps_FAN);
  fan->gaugeNames = {"G1", "G2"};
  fan->power.SetValue(2);
  Ref<CProps_EFN> efn(new CProps_EFN);
  efn->solarEnabled = 0;
  for (CModelProps* set : {static_cast<CModelProps*>(fan.get()), static_cast<CModelProps*>(efn.get())}) {
    const auto bytes = Store(set);
    Ref<CModelProps> back = Load<CModelProps>(bytes);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsEqual(*set));
    EXPECT_EQ(Store(back.get()), bytes);
  }
  // A fan base part of schema 1 with the direction (0.6, 0, 0.7), inside a fan record of schema 1.
  const std::string d0 = "00 00 00 00 00 00 00 00";
  const auto old = Hex("FF FF 01 00 0A 00 43 50 72 6F 70 73 5F 46 41 4E"
                       "FF FF 01 00 0B 00 43 50 72 6F 70 73 5F 46 41 4E 78"
                       "FF FF 00 00 0B 00 43 4D 6F 64 65 6C 50 72 6F 70 73" + d0 + d0 + d0 +
                       "00" + d0 + "00 00" + "33 33 33 33 33 33 E3 3F" + d0 + "66 66 66 66 66 66 E6 3F");
  Ref<CProps_FAN> legacy = Load<CProps_FAN>(old);
  ASSERT_TRUE(legacy);
  EXPECT_EQ(legacy->flowDirection[0], 0.0);
  EXPECT_EQ(legacy->flowDirection[2], 1.0);
  EXPECT_EQ(legacy->slipFactor, 5.0);
  // A gauge-name count far beyond the bytes left.
  auto bytes = Store(fan.get());
  const std::vector<std::uint8_t> two = {2, 0, 0, 0, 2, 'G', '1'};
  auto at = std::search(bytes.begin(), bytes.end(), two.begin(), two.end());
  ASSERT_NE(at, bytes.end());
  at[3] = 0x7F;
  EXPECT_THROW(Load<CProps_FAN>(bytes), common::ArchiveError);
}

TEST(FansArchive, BasePartOfSchemaZero) {
  // A fan record of schema 0: the base part without a tag; swirl 3, viscosity, level, then the
  // flow rate in the oldest table form (two points).
  const std::string d0 = "00 00 00 00 00 00 00 00";
  const auto old = Hex("FF FF 00 00 0A 00 43 50 72 6F 70 73 5F 46 41 4E"
                       "00 00 00 00 00 00 08 40" + d0 + d0 +
                       "02 00 00 00" + d0 + "9A 99 99 99 99 99 B9 3F  00 00 00 00 00 00 59 40" + d0);
  Ref<CProps_FAN> fan = Load<CProps_FAN>(old);
  ASSERT_TRUE(fan);
  EXPECT_EQ(fan->angularVelocity, 3.0);
  EXPECT_EQ(fan->flowDirection[2], 1.0);
  EXPECT_EQ(fan->curveKind, 1);  // the table is a fan curve
  ASSERT_TRUE(fan->flowRate.IsDependent());
  EXPECT_EQ(fan->flowRate.GetFunction()->At(1).argument, 100.0);
  EXPECT_TRUE(fan->power.IsZero());
}

}  // namespace
}  // namespace modeller
