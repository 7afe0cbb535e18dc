#include <gtest/gtest.h>

#include "modeller/model/props/resistor.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/old_record_writer.hpp"

namespace modeller {
namespace {

using testing::Load;
using testing::OldRecordWriter;
using testing::Store;

TEST(Resistor, RoundTripResetsTheMonitorSwitch) {
  Ref<CProps_RES> res(new CProps_RES);
  auto bytes = Store(res.get());
  Ref<CProps_RES> back = Load<CProps_RES>(bytes);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->IsEqual(*res));
  EXPECT_EQ(Store(back.get()), bytes);
  res->monitorEnabled = 1;
  res->monitorColor = 255;
  res->rJunctionSide = 7;
  res->heatSource->SetPower(2);
  back = Load<CProps_RES>(Store(res.get()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->monitorEnabled, 0);
  EXPECT_EQ(back->monitorColor, 255);
  res->monitorEnabled = 0;
  EXPECT_TRUE(back->IsEqual(*res));
  EXPECT_EQ(Store(back.get()), Store(res.get()));
  // Parameters 69 and 70: board and case.
  EXPECT_EQ(res->SetParam(70, 3), 1);
  EXPECT_EQ(res->rJunctionCase, 3);
  double v = 0;
  EXPECT_EQ(res->GetParam(69, v), 1);
  EXPECT_EQ(v, 5);
  EXPECT_EQ(res->SetParam(71, 1), 0);
}

TEST(Resistor, OlderModelsAreConverted) {
  // Schema 5, model 2, no stored type (so 2): model 3, type 5, side 1e10.
  auto s5 = OldRecordWriter("CProps_RES", 5, true).I32(2).F64(1).Dep(1.5).F64(4).F64(6).F64(0.8).F64(300).F64(1200)
                .F64(1000).F64(0.7).F64(3).Bytes();
  Ref<CProps_RES> r5 = Load<CProps_RES>(s5);
  ASSERT_TRUE(r5);
  EXPECT_EQ(r5->resistorModel, 3);
  EXPECT_EQ(r5->componentType, 5);
  EXPECT_EQ(r5->rJunctionSide, 1e10);
  EXPECT_EQ(r5->rJunctionCase, 4);
  EXPECT_EQ(r5->heatSource->timePower.GetIndependentValue(), 1.5);
  EXPECT_EQ(r5->maxTemperature, 573.15);
  // Schema 7, model 1: case 0 and side 1e10 whatever was stored.
  CDependentPropObjImpl temp_power;
  temp_power.SetValue(2);
  auto s7 = OldRecordWriter("CProps_RES", 7, true).I32(1).F64(1).Dep(1.5).F64(4).F64(6).F64(0.8).F64(300).F64(1200)
                .F64(1000).F64(0.7).F64(3).I32(0).DepObj(temp_power).U8(1).Bytes();
  Ref<CProps_RES> r7 = Load<CProps_RES>(s7);
  ASSERT_TRUE(r7);
  EXPECT_EQ(r7->rJunctionCase, 0);
  EXPECT_EQ(r7->rJunctionSide, 1e10);
  EXPECT_EQ(r7->componentType, 5);
  EXPECT_EQ(r7->heatSource->powerMode, CProps_HSx::kTime);
  EXPECT_EQ(r7->heatSource->tempPower.GetIndependentValue(), 2);
  for (std::size_t n = 0; n < s7.size(); ++n)
    EXPECT_THROW(Load<CProps_RES>(std::span<const std::uint8_t>(s7.data(), n)), common::ArchiveError) << n;
}

}  // namespace
}  // namespace modeller
