// The hollow box: six walls inside the outer box, the shared power spread by face area, a plate
// wall on its face, the shared thickness parameter, the resize and the older archive schemas.
#include <gtest/gtest.h>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/objects/parametric/hollow_box.hpp"
#include "modeller/objects/parametric/tests/kind_test_support.hpp"

namespace modeller {
namespace {

Ref<CHollowBoxObj> Box(void (*change)(CHollowBoxLayout&) = nullptr) {
  return OnLayout(Ref<CHollowBoxObj>(new CHollowBoxObj), change);
}

TBox3D Bounds(const CNodeObj* node) {
  TBox3D b;
  node->GetBounds(b, CTransform{});
  return b;
}

double Power(CNodeObj* wall) {
  CDependentPropImpl* power = nullptr;
  return wall->AsCompObj()->GetProps()->GetPower(power) ? power->GetIndependentValue() : -1.0;
}

TEST(HollowBox, DefaultsAreSixWallsInsideTheOuterBoxSharingThePowerByArea) {
  Ref<CHollowBoxObj> box = Box([](CHollowBoxLayout& l) {
    CDependentPropImpl* power = nullptr;
    ASSERT_TRUE(l.wallProps[CHollowBoxLayout::kShared]->GetPower(power));
    power->SetValue(3.68);
  });
  struct Want {
    const char* name;
    double lo[3], hi[3];
    double power;
  };
  const double t = 0.001;
  const Want walls[] = {
      {"x-min", {0, 0, 0}, {t, 0.4, 0.03}, 3.68 * 0.012 / 0.368},
      {"x-max", {0.4 - t, 0, 0}, {0.4, 0.4, 0.03}, 3.68 * 0.012 / 0.368},
      {"y-min", {0, 0, 0}, {0.4, t, 0.03}, 3.68 * 0.012 / 0.368},
      {"y-max", {0, 0.4 - t, 0}, {0.4, 0.4, 0.03}, 3.68 * 0.012 / 0.368},
      {"z-min", {0, 0, 0}, {0.4, 0.4, t}, 3.68 * 0.16 / 0.368},
      {"z-max", {0, 0, 0.03 - t}, {0.4, 0.4, 0.03}, 3.68 * 0.16 / 0.368},
  };
  ASSERT_EQ(box->GetGeneratedCount(), 6);
  for (int w = 0; w < 6; ++w) {
    CNodeObj* wall = box->GetChildAt(w);
    EXPECT_EQ(wall->GetName(), walls[w].name);
    const TBox3D b = Bounds(wall);
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(b.min(a), walls[w].lo[a], 1e-12) << walls[w].name << " " << a;
      EXPECT_NEAR(b.max(a), walls[w].hi[a], 1e-12) << walls[w].name << " " << a;
    }
    EXPECT_NEAR(Power(wall), walls[w].power, 1e-12) << walls[w].name;
  }
  // Resized along x: the far wall moves, the walls across grow.
  const double size[3] = {0.5, 0.4, 0.03};
  box->SetSize(size);
  EXPECT_NEAR(Bounds(box->FindChildByName("x-max")).max(0), 0.5, 1e-12);
  EXPECT_NEAR(Bounds(box->FindChildByName("z-max")).max(0), 0.5, 1e-12);
  EXPECT_NEAR(Bounds(box->FindChildByName("y-min")).max(0), 0.5, 1e-12);

  Ref<CHollowBoxObj> open = Box([](CHollowBoxLayout& l) { l.wallMask = 0; });
  EXPECT_EQ(open->GetChildCount(), 0);
}

TEST(HollowBox, APlateWallLiesOnItsFaceAndHoldsTheThickness) {
  Ref<CHollowBoxObj> box = Box([](CHollowBoxLayout& l) {
    l.sameForAllWalls = 0;
    l.wallProps[5].reset(CreateModelProps(kPropsPLT));
    l.wallThickness[5] = 0.002;
  });
  CCompObj* top = box->FindChildByName("z-max")->AsCompObj();
  EXPECT_EQ(top->GetGeometry()->GetGeomKind(), kGeomRect);
  const TBox3D b = Bounds(top);
  EXPECT_NEAR(b.min(2), 0.03, 1e-12);
  EXPECT_NEAR(b.max(2), 0.03, 1e-12);
  EXPECT_DOUBLE_EQ(static_cast<CProps_PLT*>(top->GetProps())->thickness, 0.002);
  // The shared thickness is not offered while the walls have their own.
  EXPECT_FALSE(box->IsParamSupported(52));
  EXPECT_FALSE(box->SetParam(52, 0.003));

  Ref<CHollowBoxObj> same = Box();
  ASSERT_TRUE(same->SetParam(52, 0.003));
  EXPECT_NEAR(Bounds(same->FindChildByName("z-min")).max(2), 0.003, 1e-12);
  EXPECT_FALSE(same->SetParam(49, 0.0));
  ASSERT_TRUE(same->SetParam(49, 0.2));
  EXPECT_NEAR(Bounds(same->FindChildByName("x-max")).max(0), 0.2, 1e-12);
}

// A layout of schema 1 or 2: one set and thickness for every wall.
std::vector<std::uint8_t> OldBox(std::uint32_t schema) {
  const ClassInfo old{"CHollowBoxLayout", &CObjLayout::kClass, schema, true, nullptr};
  common::MemorySink sink;
  common::Archive ar(sink, "old.hcb");
  common::WriteClassTag(ar, old);
  common::WriteClassTag(ar, CObjLayout::kClass);
  Ref<CModelProps> set(CreateModelProps(kPropsSBL));
  ar.writeObject(set.get());
  ar.writeF64(0.002);
  for (double v : {0.1, 0.2, 0.05}) ar.writeF64(v);
  ar.writeI32(63 - 32);  // no top
  if (schema == 2)
    for (int i = 0; i < 6; ++i) ar.writeI32(i);
  return sink.take();
}

TEST(HollowBox, OlderSchemasLoadAsOneSetForAllWallsAndEveryKindRoundTrips) {
  for (std::uint32_t schema : {1u, 2u}) {
    Ref<CHollowBoxLayout> layout = modeller::testing::Load<CHollowBoxLayout>(OldBox(schema));
    ASSERT_NE(layout.get(), nullptr) << schema;
    EXPECT_EQ(layout->sameForAllWalls, 1);
    EXPECT_EQ(layout->wallMask, 31);
    for (int w = 0; w < 6; ++w) {
      EXPECT_DOUBLE_EQ(layout->wallThickness[static_cast<std::size_t>(w)], 0.002);
      ASSERT_NE(layout->wallProps[static_cast<std::size_t>(w)].get(), nullptr);
      EXPECT_NE(layout->wallProps[static_cast<std::size_t>(w)].get(), layout->wallProps[6].get());
    }
  }
  Ref<CHollowBoxObj> box = Box([](CHollowBoxLayout& l) { l.sameForAllWalls = 0; });
  ASSERT_NO_FATAL_FAILURE(ExpectRoundTrip(*box));
}

}  // namespace
}  // namespace modeller
