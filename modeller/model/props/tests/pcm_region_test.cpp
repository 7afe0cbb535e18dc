#include <gtest/gtest.h>

#include "modeller/model/props/pcm_region.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/old_record_writer.hpp"

namespace modeller {
namespace {

using testing::Load;
using testing::OldRecordWriter;
using testing::Store;

template <class T>
void ExpectSameBytesAgain(T* set) {
  const auto bytes = Store(set);
  Ref<T> back = Load<T>(bytes);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->IsEqual(*set));
  EXPECT_EQ(Store(back.get()), bytes);
}

TEST(PcmBlock, DefaultsRoundTripAndSchemaZero) {
  Ref<CProps_PCM> pcm(new CProps_PCM);
  ASSERT_TRUE(pcm->conductivityTable.IsDependent());
  EXPECT_EQ(pcm->conductivityTable.GetFunction()->GetCount(), 2);
  EXPECT_EQ(pcm->conductivityTable.GetFunction()->At(0).argument, 328.15 - 0.05);
  EXPECT_EQ(pcm->GetMaxTableSize(), 2);
  EXPECT_EQ(pcm->density.GetIndependentValue(), 790);
  ASSERT_NO_FATAL_FAILURE(ExpectSameBytesAgain(pcm.get()));
  pcm->meltingRange = 0;
  pcm->latentHeat = 2e5;
  pcm->radiationEnabled = 0;
  ASSERT_NO_FATAL_FAILURE(ExpectSameBytesAgain(pcm.get()));
  SurfaceView view;
  EXPECT_FALSE(pcm->GetSurface(view));

  auto s0 = OldRecordWriter("CProps_PCM", 0, true).F64(300).Dep(800).Dep(2000).F64(0.8).I32(1).F64(0.5).Dep(0.3)
                .F64(330).F64(0.5).F64(1.5e5).Bytes();
  Ref<CProps_PCM> old = Load<CProps_PCM>(s0);
  ASSERT_TRUE(old);
  EXPECT_EQ(old->maxTemperature, 573.15);
  EXPECT_EQ(old->meltingTemperature, 330);
  EXPECT_EQ(old->latentHeat, 1.5e5);
  EXPECT_FALSE(old->conductivityTable.IsDependent());
}

// A region record of an older schema with the given fluid type and gas members.
std::vector<std::uint8_t> OldRegion(std::uint32_t schema, std::int32_t type) {
  OldRecordWriter w("CProps_RGN", schema, true);
  w.Dep(1e-3).F64(0.5).Dep(990).F64(4000);
  if (schema >= 1) w.I32(type);
  if (schema >= 2) w.F64(4).F64(5194).F64(10.22).F64(2.551).I32(1).F64(30);
  if (schema >= 3) w.F64(310);
  return w.Bytes();
}

TEST(FluidRegion, DefaultsOlderSchemasAndEquality) {
  Ref<CProps_RGN> region(new CProps_RGN);
  ASSERT_NE(region->liquidDensity.GetFunction(), nullptr);
  EXPECT_EQ(region->liquidDensity.GetFunction()->GetCount(), 51);
  EXPECT_FALSE(region->liquidDensity.IsDependent());
  EXPECT_EQ(region->liquidDensity.GetFunction()->At(50).value, 958.4);
  ASSERT_NO_FATAL_FAILURE(ExpectSameBytesAgain(region.get()));
  region->fluidType = CProps_RGN::kGas;
  region->monoatomic = 1;
  ASSERT_NO_FATAL_FAILURE(ExpectSameBytesAgain(region.get()));

  Ref<CProps_RGN> s1 = Load<CProps_RGN>(OldRegion(1, 2));
  ASSERT_TRUE(s1);
  EXPECT_EQ(s1->fluidType, 2);
  EXPECT_EQ(s1->molarMass, 28.96);
  EXPECT_EQ(s1->monoatomic, 0);
  EXPECT_EQ(s1->initialTemperature, 293.15);
  Ref<CProps_RGN> s2 = Load<CProps_RGN>(OldRegion(2, 2));
  ASSERT_TRUE(s2);
  EXPECT_EQ(s2->molarMass, 4);
  EXPECT_EQ(s2->monoatomic, 1);
  EXPECT_EQ(s2->initialTemperature, 293.15);
  Ref<CProps_RGN> s0 = Load<CProps_RGN>(OldRegion(0, 2));
  EXPECT_EQ(s0->fluidType, 0);
  EXPECT_EQ(s0->liquidHeatCapacity, 4000);
  EXPECT_THROW(Load<CProps_RGN>(OldRegion(4, 2)), common::ArchiveError);

  CProps_RGN water1, water2;
  water1.fluidType = water2.fluidType = CProps_RGN::kWater;
  water2.liquidConductivity = 9;
  EXPECT_TRUE(water1.IsEqual(water2));
  CProps_RGN gas1, gas2;
  gas1.fluidType = gas2.fluidType = CProps_RGN::kGas;
  gas2.liquidConductivity = 9;
  EXPECT_FALSE(gas1.IsEqual(gas2));
}

}  // namespace
}  // namespace modeller
