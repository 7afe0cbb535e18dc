#include <gtest/gtest.h>

#include "modeller/model/props/cooler.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/old_record_writer.hpp"

namespace modeller {
namespace {

using testing::Load;
using testing::OldRecordWriter;
using testing::Store;

TEST(Cooler, DefaultsViewsAndParameters) {
  Ref<CProps_TEC> tec(new CProps_TEC);
  EXPECT_EQ(tec->GetMaxTableSize(), 1);
  EXPECT_TRUE(tec->coupleConductivity.SetDependent(true));
  EXPECT_EQ(tec->GetMaxTableSize(), 11);
  tec->coupleConductivity.SetDependent(false);
  ScalarView view;
  EXPECT_TRUE(tec->GetDensity(view));
  EXPECT_EQ(view->Get(), 7530);
  EXPECT_FALSE(tec->GetHeatCapacity(view));
  EXPECT_EQ(view->Get(), 544);
  EXPECT_TRUE(tec->GetConductivity(view, false));
  view->Set(99);  // the view's own copy
  EXPECT_EQ(tec->coupleConductivity.GetIndependentValue(), 1.51);
  EXPECT_FALSE(tec->IsConductivityZero());
  EXPECT_EQ(tec->SetParam(64, 2.5), 1);
  EXPECT_EQ(tec->driveMode, CProps_TEC::kCurrent);
  EXPECT_EQ(tec->SetParam(63, 280), 1);
  EXPECT_EQ(tec->driveMode, CProps_TEC::kColdSideTemperature);
  EXPECT_EQ(tec->current, 2.5);
  EXPECT_TRUE(tec->IsObjFuncSupported(8));
  EXPECT_FALSE(tec->IsObjFuncSupported(9));
  const auto bytes = Store(tec.get());
  Ref<CProps_TEC> back = Load<CProps_TEC>(bytes);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->IsEqual(*tec));
  EXPECT_EQ(Store(back.get()), bytes);
}

TEST(Cooler, OlderSchemas) {
  auto old = [](std::uint32_t schema, double radiation) {
    OldRecordWriter w("CProps_TEC", schema, true);
    w.I32(1).I32(71).F64(0.002).Dep(1e-5).Dep(2e-4).Dep(1.5).F64(7000).F64(500).F64(270).F64(2).F64(0.8);
    w.F64(radiation).F64(5);
    if (schema >= 1) w.F64(9);
    if (schema >= 2) w.F64(0.5);
    return w.Bytes();
  };
  Ref<CProps_TEC> s2 = Load<CProps_TEC>(old(2, 0.0));
  ASSERT_TRUE(s2);
  EXPECT_EQ(s2->radiationEnabled, 0);
  EXPECT_EQ(s2->voltage, 9);
  EXPECT_EQ(s2->solarAbsorptivity, 0.5);
  EXPECT_EQ(s2->coupleCount, 71);
  Ref<CProps_TEC> s0 = Load<CProps_TEC>(old(0, 2.0));
  ASSERT_TRUE(s0);
  EXPECT_EQ(s0->radiationEnabled, 1);
  EXPECT_EQ(s0->voltage, 0);
  EXPECT_EQ(s0->solarAbsorptivity, 0.9);
}

}  // namespace
}  // namespace modeller
