#include <gtest/gtest.h>

#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/fake_document.hpp"

namespace modeller {
namespace {

using testing::Hex;
using testing::Load;
using testing::Store;

Ref<CPieceLinearFunc> Ramp() {
  Ref<CPieceLinearFunc> t(new CPieceLinearFunc);
  t->Add(0, 1);
  t->Add(100, 4);
  return t;
}

TEST(HeatSource, BothKindsKeepTheirClassAndEveryMember) {
  Ref<CProps_HS2> hs2(new CProps_HS2);
  hs2->timePower.SetDependenceFunc(Ramp().get());
  hs2->tempPower.SetValue(2.5);
  hs2->tempPower.SetConstantT2(300);
  hs2->powerMode = CProps_HSx::kTime;
  hs2->current = 3;
  hs2->currentAxis = 2;
  Ref<CProps_HS3> hs3(new CProps_HS3(12.0));
  for (CModelProps* set : {static_cast<CModelProps*>(hs2.get()), static_cast<CModelProps*>(hs3.get())}) {
    const auto bytes = Store(set);
    Ref<CModelProps> back = Load<CModelProps>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(&back->runtimeClass(), &set->runtimeClass());
    EXPECT_EQ(back->GetKind(), set->GetKind());
    EXPECT_TRUE(back->IsEqual(*set));
    EXPECT_EQ(Store(back.get()), bytes);
  }
}

// The HSx part of an older schema inside an HS2 record of schema 1.
std::vector<std::uint8_t> OldHeatSource(const char* schema, const std::string& tail) {
  return Hex(std::string("FF FF 01 00 0A 00 43 50 72 6F 70 73 5F 48 53 32") +  // CProps_HS2, schema 1
             "FF FF " + schema + " 0A 00 43 50 72 6F 70 73 5F 48 53 78" +      // CProps_HSx
             "FF FF 00 00 0B 00 43 4D 6F 64 65 6C 50 72 6F 70 73" +           // CModelProps
             "00  00 00 00 00 00 00 24 40  00 00" +                          // timePower: constant 10
             "02 00  00 00 00 00 00 00 14 40  00 00  00 00  00 00  00 00 00 00 00 00 00 00  00 00 00 00" +
             tail);
}

TEST(HeatSource, OlderSchemasChooseTheMode) {
  Ref<CProps_HS2> s3 = Load<CProps_HS2>(OldHeatSource("03 00", "01"));
  ASSERT_TRUE(s3);
  EXPECT_EQ(s3->powerMode, CProps_HSx::kTime);
  EXPECT_EQ(s3->resistivity, 1.68e-8);
  EXPECT_EQ(s3->tempPower.GetIndependentValue(), 5.0);
  const std::string joule = "01 00 00 00  00 00 00 00 00 00 00 40  01 00 00 00" + std::string(80, '0');
  Ref<CProps_HS2> s4 = Load<CProps_HS2>(OldHeatSource("04 00", "01" + joule));
  ASSERT_TRUE(s4);
  EXPECT_EQ(s4->powerMode, CProps_HSx::kJoule);
  EXPECT_EQ(s4->current, 2.0);
  EXPECT_EQ(s4->currentAxis, 1);
}

TEST(HeatSource, PowerViewFollowsTheTransientSwitch) {
  testing::FakeDocument doc;
  Ref<CProps_HS3> hs(new CProps_HS3);
  hs->SetOwner(&doc);
  hs->timePower.SetValue(1);
  hs->tempPower.SetValue(2);
  hs->powerMode = CProps_HSx::kTime;
  CDependentPropImpl* power = nullptr;
  ASSERT_TRUE(hs->GetPower(power));
  EXPECT_EQ(power, &hs->tempPower);
  doc.transient = true;
  hs->GetPower(power);
  EXPECT_EQ(power, &hs->timePower);
}

TEST(HeatSource, ParametersAndSolverCopy) {
  Ref<CProps_HS3> hs(new CProps_HS3);
  hs->tempPower.SetDependenceFunc(Ramp().get());
  hs->powerMode = CProps_HSx::kTemperature;
  Ref<CModelProps> copy;
  ASSERT_TRUE(hs->CreateSolverCopy(nullptr, CTransform{}, 0.25, copy));
  auto* scaled = static_cast<CProps_HS3*>(copy.get());
  EXPECT_EQ(scaled->tempPower.GetFunction()->At(1).value, 1.0);
  EXPECT_EQ(scaled->tempPower.GetFunction()->At(1).argument, 100.0);
  EXPECT_EQ(hs->tempPower.GetFunction()->At(1).value, 4.0);
  EXPECT_EQ(hs->SetParam(7, 8.0), 1);
  EXPECT_FALSE(hs->tempPower.IsDependent());
  EXPECT_EQ(hs->powerMode, CProps_HSx::kTemperature);
  hs->powerMode = CProps_HSx::kJoule;
  EXPECT_FALSE(hs->IsParamSupported(7));
  double v = 0;
  EXPECT_EQ(hs->GetParam(7, v), 0);
  EXPECT_EQ(hs->SetParam(7, 1.0), 0);
}

TEST(HeatSource, BadModeOrAxisIsRefused) {
  Ref<CProps_HS2> hs(new CProps_HS2);
  auto bytes = Store(hs.get());
  bytes[bytes.size() - 4] = 7;  // the power mode
  EXPECT_THROW(Load<CProps_HS2>(bytes), common::ArchiveError);
}

}  // namespace
}  // namespace modeller
