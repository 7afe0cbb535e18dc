// The axial fan: its children for the defaults, with shroud and hub, and inclined; its resize;
// its power parameter; the comparison that sees the inclination; the older archive schemas.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/objects/parametric/axial_fan.hpp"

namespace modeller {
namespace {

struct Placed {
  double size[3];
  double at[3];
};

Placed Of(const CNodeObj* node) {
  Placed p{};
  TBox3D box;
  node->GetBounds(box, CTransform{});
  for (int a = 0; a < 3; ++a) {
    p.size[a] = box.max(a) - box.min(a);
    p.at[a] = box.min(a);
  }
  return p;
}

void ExpectPlaced(const CNodeObj* node, const Placed& want) {
  ASSERT_NE(node, nullptr);
  const Placed got = Of(node);
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR(got.size[a], want.size[a], 1e-12) << node->GetName() << " size " << a;
    EXPECT_NEAR(got.at[a], want.at[a], 1e-12) << node->GetName() << " at " << a;
  }
}

Ref<CFanHubShroudObj> Fan(double shroud, double hub, bool inclined = false, double angle = 0.0) {
  Ref<CFanHubShroudObj> fan(new CFanHubShroudObj);
  fan->ResetLayout(nullptr);
  fan->Layout()->shroudDepth = shroud;
  fan->Layout()->hubDiameter = hub;
  fan->Layout()->inclined = inclined ? 1 : 0;
  fan->Layout()->inclineAngle = angle;
  fan->ReleaseChildren();
  fan->Rebuild();
  return fan;
}

TEST(AxialFan, DefaultsGiveOneFanPlaneSharingTheLayoutsFanSet) {
  Ref<CFanHubShroudObj> fan = Fan(0, 0);
  ASSERT_EQ(fan->GetGeneratedCount(), 1);
  CCompObj* plane = fan->GetChildAt(0)->AsCompObj();
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(plane->GetName(), "Fan");
  EXPECT_EQ(plane->GetProps(), fan->Layout()->fanProps.get());
  EXPECT_EQ(plane->GetProps()->GetKind(), kPropsFAN);
  ExpectPlaced(plane, {{0.1, 0.1, 0}, {0, 0, 0}});
  EXPECT_EQ(fan->GetTypeStringId(), 1457);
  EXPECT_TRUE(fan->IsResizable());
}

TEST(AxialFan, ShroudAndHubSurroundAndCentreTheFan) {
  Ref<CFanHubShroudObj> fan = Fan(0.02, 0.04);
  ASSERT_EQ(fan->GetGeneratedCount(), 3);
  ExpectPlaced(fan->FindChildByName("Fan"), {{0.1, 0.1, 0}, {0, 0, 0.01}});
  ExpectPlaced(fan->FindChildByName("Hub"), {{0.04, 0.04, 0}, {0.03, 0.03, 0.01}});
  auto* shroud = fan->FindChildByName("Shroud")->AsGroupObj();
  ASSERT_NE(shroud, nullptr);
  ExpectPlaced(shroud->FindChildByName("x-min"), {{0, 0.1, 0.02}, {0, 0, 0}});
  ExpectPlaced(shroud->FindChildByName("x-max"), {{0, 0.1, 0.02}, {0.1, 0, 0}});
  ExpectPlaced(shroud->FindChildByName("y-min"), {{0.1, 0, 0.02}, {0, 0, 0}});
  ExpectPlaced(shroud->FindChildByName("y-max"), {{0.1, 0, 0.02}, {0, 0.1, 0}});
  // Each wall its own set: painting or editing one leaves the others.
  EXPECT_NE(shroud->FindChildByName("x-min")->AsCompObj()->GetProps(), shroud->FindChildByName("x-max")->AsCompObj()->GetProps());

  // Wider by 0.02: the far wall moves, the walls across and the fan grow, the hub stays centred.
  const double size[3] = {0.12, 0.1, 0.0};
  fan->SetSize(size);
  ExpectPlaced(shroud->FindChildByName("x-max"), {{0, 0.1, 0.02}, {0.12, 0, 0}});
  ExpectPlaced(shroud->FindChildByName("y-max"), {{0.12, 0, 0.02}, {0, 0.1, 0}});
  ExpectPlaced(fan->FindChildByName("Fan"), {{0.12, 0.1, 0}, {0, 0, 0.01}});
  ExpectPlaced(fan->FindChildByName("Hub"), {{0.04, 0.04, 0}, {0.04, 0.03, 0.01}});
  // Below the hub's diameter an axis stays as it was.
  const double narrow[3] = {0.03, 0.1, 0.0};
  fan->SetSize(narrow);
  EXPECT_DOUBLE_EQ(fan->Layout()->fanSize[0], 0.12);
}

TEST(AxialFan, AnInclinedFanIsOnePlaneWithoutShroudOrHub) {
  Ref<CFanHubShroudObj> fan = Fan(0.02, 0.04, true, std::numbers::pi / 6);
  ASSERT_EQ(fan->GetGeneratedCount(), 1);
  double size[3];
  fan->GetChildAt(0)->GetSize(size);
  EXPECT_NEAR(size[0], 0.1, 1e-12);
  EXPECT_NEAR(size[1], 0.1 * std::sqrt(3.0) / 2, 1e-12);
  EXPECT_NEAR(size[2], 0.05, 1e-12);

  // The inclination is part of what a dialog compares.
  Ref<CFanHubShroudObj> flat = Fan(0.02, 0.04);
  EXPECT_FALSE(fan->GetLayout()->IsEqual(*flat->GetLayout()));
  Ref<CFanHubShroudObj> steeper = Fan(0.02, 0.04, true, std::numbers::pi / 4);
  EXPECT_FALSE(fan->GetLayout()->IsEqual(*steeper->GetLayout()));
  Ref<CFanHubShroudObj> same = Fan(0.02, 0.04, true, std::numbers::pi / 6);
  EXPECT_TRUE(fan->GetLayout()->IsEqual(*same->GetLayout()));
}

TEST(AxialFan, APowerChangeGoesToTheFanSetAndRebuilds) {
  Ref<CFanHubShroudObj> fan = Fan(0.02, 0);
  ASSERT_TRUE(fan->IsParamSupported(param_ids::kPower));
  ASSERT_TRUE(fan->SetParam(param_ids::kPower, 3.5));
  double power = 0;
  ASSERT_TRUE(fan->GetParam(param_ids::kPower, power));
  EXPECT_DOUBLE_EQ(power, 3.5);
  EXPECT_EQ(fan->GetGeneratedCount(), 2);
  EXPECT_FALSE(fan->IsParamSupported(param_ids::kFlowRate));
  EXPECT_EQ(fan->FanProps(), fan->Layout()->fanProps.get());
}

// A layout of an older schema, written field by field as those versions did.
std::vector<std::uint8_t> OldFanLayout(std::uint32_t schema, double angle) {
  const ClassInfo old{"CFanHubShroudLayout", &CObjLayout::kClass, schema, true, nullptr};
  common::MemorySink sink;
  common::Archive ar(sink, "old.hcb");
  common::WriteClassTag(ar, old);
  common::WriteClassTag(ar, CObjLayout::kClass);
  Ref<CModelProps> fan_set(CreateModelProps(kPropsFAN)), plate(CreateModelProps(kPropsPLT));
  ar.writeObject(fan_set.get());
  ar.writeObject(plate.get());
  ar.writeObject(plate.get());
  for (double v : {0.08, 0.06, 0.0, 0.0}) ar.writeF64(v);
  if (schema >= 1) ar.writeF64(angle);
  return sink.take();
}

TEST(AxialFan, OlderLayoutsReadTheirInclinationFromTheAngle) {
  struct Case {
    std::uint32_t schema;
    double angle;
    std::int32_t inclined;
  };
  for (const Case& c : {Case{0, 0.3, 0}, Case{1, 0.3, 1}, Case{1, 0.0, 0}}) {
    Ref<CFanHubShroudLayout> layout = modeller::testing::Load<CFanHubShroudLayout>(OldFanLayout(c.schema, c.angle));
    ASSERT_NE(layout.get(), nullptr);
    EXPECT_EQ(layout->inclined, c.inclined) << c.schema << " " << c.angle;
    EXPECT_DOUBLE_EQ(layout->fanSize[0], 0.08);
    // Hub and shroud may be one set in an old file; each is the layout's own after loading.
    EXPECT_NE(layout->hubProps.get(), nullptr);
    EXPECT_NE(layout->hubProps.get(), layout->shroudProps.get());
  }
}

}  // namespace
}  // namespace modeller
