// The radial heat sink: its stack for the defaults, one fin, a height too small for its fins,
// the power shared by volume, the fin count's check, the stretch and the older schema.
#include <gtest/gtest.h>

#include <numbers>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/tree/dependent_prop.hpp"
#include "modeller/objects/parametric/radial_heat_sink.hpp"
#include "modeller/objects/parametric/tests/kind_test_support.hpp"

namespace modeller {
namespace {

Ref<CRadialHeatSinkObj> Radial(void (*change)(CRadialHeatSinkLayout&) = nullptr) {
  return OnLayout(Ref<CRadialHeatSinkObj>(new CRadialHeatSinkObj), change);
}

double Z(const CNodeObj* node) { return node->GetTransform().Trans[2]; }

double SolidPower(CNodeObj* part) {
  CDependentPropImpl* power = nullptr;
  return part->AsCompObj()->GetProps()->GetPower(power) ? power->GetIndependentValue() : 0.0;
}

TEST(RadialHeatSink, DefaultsStackFourFinsOnTheirPostsSharingThePowerByVolume) {
  Ref<CRadialHeatSinkObj> sink = Radial([](CRadialHeatSinkLayout& l) {
    CDependentPropImpl* power = nullptr;
    ASSERT_TRUE(l.props->GetPower(power));
    power->SetValue(2.0);
  });
  const CRadialHeatSinkLayout& l = *sink->Layout();
  EXPECT_NEAR(l.ComputeEvenGap(), 0.001, 1e-15);
  const double pi4 = std::numbers::pi / 4;
  EXPECT_NEAR(l.SolidVolume(), pi4 * (0.024 * 0.024 * 0.001 + 4 * 0.04 * 0.04 * 0.001 + 3 * 0.016 * 0.016 * 0.001), 1e-18);
  struct Part {
    const char* name;
    double z;
  };
  const Part parts[] = {{"ContactPost", 0},        {"Pin - 1", 0.001}, {"CenterPost - 1", 0.002}, {"Pin - 2", 0.003},
                        {"CenterPost - 2", 0.004}, {"Pin - 3", 0.005}, {"CenterPost - 3", 0.006}, {"Pin - 4", 0.007}};
  ASSERT_EQ(sink->GetGeneratedCount(), 8);
  double total = 0;
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(sink->GetChildAt(i)->GetName(), parts[i].name);
    EXPECT_NEAR(Z(sink->GetChildAt(i)), parts[i].z, 1e-15) << parts[i].name;
    total += SolidPower(sink->GetChildAt(i));
  }
  EXPECT_NEAR(total, 2.0, 1e-12);
  EXPECT_NEAR(SolidPower(sink->GetChildAt(1)) / SolidPower(sink->GetChildAt(0)), (0.04 * 0.04) / (0.024 * 0.024), 1e-9);
  double layout_power = 0;
  CDependentPropImpl* own = nullptr;
  ASSERT_TRUE(sink->Layout()->props->GetPower(own));
  layout_power = own->GetIndependentValue();
  EXPECT_DOUBLE_EQ(layout_power, 2.0);  // the layout's own set is never scaled

  // Taller by 0.003: each gap grows by 0.001, the fins move up, the posts grow.
  const double size[3] = {0, 0, 0.011};
  sink->SetSize(size);
  EXPECT_NEAR(Z(sink->FindChildByName("Pin - 2")), 0.004, 1e-15);
  EXPECT_NEAR(Z(sink->FindChildByName("Pin - 4")), 0.010, 1e-15);
  double post[3];
  sink->FindChildByName("CenterPost - 3")->GetSize(post);
  EXPECT_NEAR(post[2], 0.002, 1e-15);
  EXPECT_DOUBLE_EQ(sink->Layout()->height, 0.011);
}

TEST(RadialHeatSink, OneFinTooLowAStackAndTheFinCountsCheck) {
  Ref<CRadialHeatSinkObj> one = Radial([](CRadialHeatSinkLayout& l) { l.finCount = 1; });
  ASSERT_EQ(one->GetGeneratedCount(), 2);
  EXPECT_EQ(one->GetChildAt(1)->GetName(), "Pin - 1");
  EXPECT_NEAR(Z(one->GetChildAt(1)), 0.001, 1e-15);

  Ref<CRadialHeatSinkObj> low = Radial([](CRadialHeatSinkLayout& l) { l.height = 0.004; });
  EXPECT_EQ(low->GetChildCount(), 0);

  Ref<CRadialHeatSinkObj> sink = Radial();
  EXPECT_FALSE(sink->SetParam(46, 8));  // eight fins of 1 mm and the post do not fit 8 mm
  EXPECT_EQ(sink->Layout()->finCount, 4);
  EXPECT_TRUE(sink->SetParam(46, 3.6));
  EXPECT_EQ(sink->Layout()->finCount, 3);
  EXPECT_EQ(sink->GetGeneratedCount(), 6);
  EXPECT_TRUE(sink->SetParam(47, 3));
  EXPECT_EQ(sink->GetGeneratedCount(), 6);
}

TEST(RadialHeatSink, ASchemaZeroFileGetsTheDefaultCellsAndEveryFormRoundTrips) {
  const ClassInfo old{"CRadialHeatSinkLayout", &CObjLayout::kClass, 0, true, nullptr};
  common::MemorySink sink;
  {
    common::Archive ar(sink, "old.hcb");
    common::WriteClassTag(ar, old);
    common::WriteClassTag(ar, CObjLayout::kClass);
    Ref<CModelProps> set(CreateModelProps(kPropsSBL));
    ar.writeObject(set.get());
    ar.writeI32(3);
    for (double v : {0.03, 0.001, 0.01}) ar.writeF64(v);
    ar.writeI32(0);
    for (double v : {0.001, 0.02, 0.009}) ar.writeF64(v);
  }
  Ref<CRadialHeatSinkLayout> layout = modeller::testing::Load<CRadialHeatSinkLayout>(sink.take());
  ASSERT_NE(layout.get(), nullptr);
  EXPECT_EQ(layout->cellsBetweenFins, 2);
  EXPECT_EQ(layout->cellsAlongDiameter, 8);
  EXPECT_EQ(layout->contactPost, 0);

  Ref<CRadialHeatSinkObj> radial = Radial();
  ASSERT_NO_FATAL_FAILURE(ExpectRoundTrip(*radial));
}

}  // namespace
}  // namespace modeller
