// The LED: its one resistor of (1 - efficiency) I V, zero heat at full efficiency, the probe at
// its centre that a voltage curve reads, its size checks and the older schema.
#include <gtest/gtest.h>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"
#include "modeller/objects/parametric/led.hpp"
#include "modeller/objects/parametric/tests/kind_test_support.hpp"

namespace modeller {
namespace {

Ref<CLedObj> Led(void (*change)(CLedLayout&) = nullptr) {
  Ref<CLedObj> led(new CLedObj);
  led->SetName("D1");
  led->ResetLayout(nullptr);
  if (change != nullptr) {
    change(*led->Layout());
    led->Rebuild();
  }
  return led;
}

CProps_HSx& HeatOf(CNodeObj* node) { return *static_cast<CProps_RES*>(node->AsCompObj()->GetProps())->heatSource; }

TEST(Led, ItsResistorDissipatesWhatIsNotEmittedAsLight) {
  Ref<CLedObj> led = Led();
  ASSERT_EQ(led->GetGeneratedCount(), 1);
  CNodeObj* body = led->GetChildAt(0);
  EXPECT_EQ(body->GetName(), "D1");
  CDependentPropImpl* power = nullptr;
  ASSERT_TRUE(body->AsCompObj()->GetProps()->GetPower(power));
  EXPECT_NEAR(power->GetIndependentValue(), 0.3, 1e-15);
  EXPECT_EQ(static_cast<CProps_RES*>(body->AsCompObj()->GetProps())->resistorModel, 3);
  double size[3];
  body->GetSize(size);
  EXPECT_DOUBLE_EQ(size[1], 0.003);

  Ref<CLedObj> ideal = Led([](CLedLayout& l) { l.efficiency = 100; });
  ASSERT_TRUE(ideal->GetChildAt(0)->AsCompObj()->GetProps()->GetPower(power));
  EXPECT_EQ(power->GetIndependentValue(), 0.0);

  const double flat[3] = {0.003, 0.0, 0.003}, bigger[3] = {0.005, 0.004, 0.002};
  EXPECT_FALSE(led->IsValidSize(flat));
  ASSERT_TRUE(led->IsValidSize(bigger));
  led->SetSize(bigger);
  led->GetChildAt(0)->GetSize(size);
  EXPECT_DOUBLE_EQ(size[0], 0.005);
}

TEST(Led, AVoltageCurveReadsTheTemperatureOfAProbeAtTheCentre) {
  Ref<CLedObj> led = Led([](CLedLayout& l) {
    Ref<CPieceLinearFunc> curve(new CPieceLinearFunc);
    curve->Add(293.15, 2.0);
    curve->Add(373.15, 1.8);
    l.voltage.SetDependenceFunc(curve.get());
  });
  ASSERT_EQ(led->GetGeneratedCount(), 2);
  CNodeObj* probe = led->GetChildAt(0);
  EXPECT_EQ(probe->GetName(), "Monitor Probe");
  EXPECT_EQ(probe->AsCompObj()->GetProps()->GetKind(), kPropsMPO);
  for (int a = 0; a < 3; ++a) EXPECT_DOUBLE_EQ(probe->GetTransform().Trans[static_cast<std::size_t>(a)], 0.0015);
  CProps_HSx& heat = HeatOf(led->GetChildAt(1));
  EXPECT_EQ(heat.powerMode, CProps_HSx::kTemperature);
  EXPECT_EQ(heat.tempPower.GetObject(0), probe);
  Ref<CPieceLinearFunc> scaled;
  ASSERT_TRUE(heat.tempPower.GetDependenceFunc(scaled));
  // The curve's heat is 0.15 A of each volt: 0.3 W at 20 C, 0.27 W at 100 C.
  ASSERT_EQ(scaled->GetCount(), 2);
  EXPECT_DOUBLE_EQ(scaled->At(0).argument, 293.15);
  EXPECT_NEAR(scaled->At(0).value, 0.3, 1e-12);
  EXPECT_NEAR(scaled->At(1).value, 0.27, 1e-12);
}

TEST(Led, ASchemaZeroFileHasNoSideResistanceAndEveryFormRoundTrips) {
  const ClassInfo old{"CLedLayout", &CObjLayout::kClass, 0, true, nullptr};
  common::MemorySink sink;
  {
    common::Archive ar(sink, "old.hcb");
    common::WriteClassTag(ar, old);
    common::WriteClassTag(ar, CObjLayout::kClass);
    for (double v : {0.002, 0.002, 0.001}) ar.writeF64(v);
    ar.writeI32(0);
    for (double v : {15.0, 25.0, 0.35}) ar.writeF64(v);
    CDependentPropImpl(3.1).WriteArchive(ar);
    ar.writeF64(30.0);
  }
  Ref<CLedLayout> layout = modeller::testing::Load<CLedLayout>(sink.take());
  ASSERT_NE(layout.get(), nullptr);
  EXPECT_EQ(layout->rJunctionSide, 1e10);
  EXPECT_DOUBLE_EQ(layout->voltage.GetIndependentValue(), 3.1);

  Ref<CLedObj> led = Led();
  ASSERT_NO_FATAL_FAILURE(ExpectRoundTrip(*led));
}

}  // namespace
}  // namespace modeller
