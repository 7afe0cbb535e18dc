// The objects array: copies of its pattern named and placed x fastest, the parameter rules, the
// stretch that widens the pitch, a group pattern's copies and their limit, and its archive form.
#include <gtest/gtest.h>

#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/objects/parametric/generated_parts.hpp"
#include "modeller/objects/parametric/led.hpp"
#include "modeller/objects/parametric/obj_array.hpp"

namespace modeller {
namespace {

// A 0.01 m solid block, rotated a quarter turn about z as a user may have left it.
Ref<CCompObj> PatternBlock(const char* name = "U7") {
  const double size[3] = {0.01, 0.01, 0.004}, at[3] = {0.3, 0.2, 0.1};
  Ref<CCompObj> block = MakePart(CreateModelProps(kPropsSBL), kGeomBox, name, size, at);
  block->Transform().RotateQuarterTurns(2, 1);
  return block;
}

Ref<CObjArrayObj> ArrayOf(CNodeObj* pattern) {
  Ref<CObjArrayObj> array(new CObjArrayObj(pattern));
  array->ResetLayout(nullptr);
  return array;
}

double CopyAt(const CNodeObj* node, int axis) { return node->GetTransform().Trans[static_cast<std::size_t>(axis)]; }

TEST(ObjArray, DefaultsGiveFourCopiesOfThePatternAtTheirPitch) {
  Ref<CCompObj> block = PatternBlock();
  Ref<CObjArrayObj> array = ArrayOf(block.get());
  EXPECT_EQ(array->GetPattern(), block.get());
  struct Copy {
    const char* name;
    double x, y;
  };
  const Copy copies[] = {{"z1-y1-x1", 0, 0}, {"z1-y1-x2", 0.12, 0}, {"z1-y2-x1", 0, 0.12}, {"z1-y2-x2", 0.12, 0.12}};
  ASSERT_EQ(array->GetGeneratedCount(), 4);
  for (int i = 0; i < 4; ++i) {
    CNodeObj* copy = array->GetChildAt(i);
    EXPECT_EQ(copy->GetName(), copies[i].name);
    EXPECT_DOUBLE_EQ(CopyAt(copy, 0), copies[i].x);
    EXPECT_DOUBLE_EQ(CopyAt(copy, 1), copies[i].y);
    EXPECT_DOUBLE_EQ(CopyAt(copy, 2), 0.0);
    EXPECT_EQ(copy->GetFlags() & (0x1CFE0 | kGeneratedChildFlags), 0x1CFE0u | kGeneratedChildFlags);
    // The pattern's rotation stays; its place does not.
    int turns[3];
    copy->GetTransform().GetQuarterTurns(turns);
    EXPECT_EQ(turns[2], 1);
    EXPECT_NE(copy, block.get());
  }
  EXPECT_EQ(array->GetTypeStringId(), 1310);
  EXPECT_TRUE(array->HasFlags(kNoDisassembleFlag));
}

TEST(ObjArray, ParametersAcceptAndRefuseAsTheirRulesSay) {
  struct Case {
    std::int32_t id;
    double value;
    bool accepted;
    double after;
  };
  // In turn on one array of a 0.01 m block: each row starts from what the rows before left.
  const Case cases[] = {
      {53, 0, false, 2},         {53, -3, false, 2},        {53, 2.7, true, 2},      {54, 3, true, 3},
      {59, 0.005, false, 0.12},  {59, -0.02, true, -0.02},  {61, 0.01, true, 0.01},  {55, 1e6, false, 1},  // 6e6 copies
      {60, std::nan(""), false, 0.12},
  };
  Ref<CCompObj> block = PatternBlock();
  Ref<CObjArrayObj> array = ArrayOf(block.get());
  for (const Case& c : cases) {
    EXPECT_EQ(array->SetParam(c.id, c.value) != 0, c.accepted) << c.id << " = " << c.value;
    double now = 0;
    ASSERT_TRUE(array->GetParam(c.id, now));
    EXPECT_DOUBLE_EQ(now, c.after) << c.id;
  }
  ASSERT_EQ(array->GetGeneratedCount(), 2 * 3);
  EXPECT_DOUBLE_EQ(CopyAt(array->GetChildAt(1), 0), -0.02);
  EXPECT_FALSE(array->Layout()->CanResizeAlong(0));  // a negative pitch
  EXPECT_TRUE(array->Layout()->CanResizeAlong(1));
  EXPECT_FALSE(array->Layout()->CanResizeAlong(2));  // one layer
}

TEST(ObjArray, StretchingARowWidensThePitchAndMovesTheCopies) {
  Ref<CCompObj> block = PatternBlock();
  block->SetTransform(CTransform{});
  Ref<CObjArrayObj> array = ArrayOf(block.get());
  ASSERT_TRUE(array->SetParam(53, 3));
  ASSERT_TRUE(array->SetParam(54, 1));
  ASSERT_TRUE(array->SetParam(59, 0.02));
  const double wide[3] = {0.07, 0.0, 0.0};
  array->SetSize(wide);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(CopyAt(array->GetChildAt(i), 0), 0.03 * i, 1e-15) << i;
  EXPECT_NEAR(array->Layout()->pitch[0], 0.03, 1e-15);
  double size[3];
  array->GetSize(size);
  EXPECT_NEAR(size[0], 0.07, 1e-15);
  EXPECT_FALSE(array->Layout()->CanResizeAlong(1));
}

TEST(ObjArray, AGroupPatternIsCopiedWholeAndItsNodesBoundTheCopies) {
  const double at[3] = {0, 0, 0};
  Ref<CGroupObj> group = MakeGroup("Pair", at);
  group->AddChild(PatternBlock("A").get());
  group->AddChild(PatternBlock("B").get());
  Ref<CObjArrayObj> array = ArrayOf(group.get());
  ASSERT_EQ(array->GetGeneratedCount(), 4);
  CGroupObj* copy = array->GetChildAt(3)->AsGroupObj();
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->GetChildCount(), 2);
  EXPECT_EQ(copy->GetChildAt(1)->GetName(), "B");
  EXPECT_EQ(copy->GetChildAt(1)->GetFlags() & 0x1CFE0u, 0x1CFE0u);
  // 3 nodes a copy: 333,333 copies are within a million nodes, 333,334 are not.
  ASSERT_TRUE(array->SetParam(54, 1));
  EXPECT_FALSE(array->SetParam(53, 333334));
  EXPECT_EQ(array->GetGeneratedCount(), 2);

  // A parametric pattern compares by its layout; counts and pitches always.
  Ref<CLedObj> led(new CLedObj);
  led->ResetLayout(nullptr);
  Ref<CObjArrayObj> leds = ArrayOf(led.get());
  Ref<CObjArrayObj> same(static_cast<CObjArrayObj*>(leds->Clone()));
  EXPECT_TRUE(same->Layout()->IsEqual(*leds->Layout()));
  EXPECT_NE(same->GetPattern(), leds->GetPattern());  // a clone owns its pattern
  static_cast<CLedLayout*>(same->GetPattern()->AsParametric()->GetLayout())->current = 0.5;
  EXPECT_FALSE(same->Layout()->IsEqual(*leds->Layout()));
}

TEST(ObjArray, TheArchiveKeepsThePatternAndRefusesTooManyCopies) {
  const double at[3] = {0, 0, 0};
  Ref<CGroupObj> group = MakeGroup("Pair", at);
  group->AddChild(PatternBlock("A").get());
  Ref<CObjArrayObj> array = ArrayOf(group.get());
  array->SetName("Bank");
  const auto bytes = modeller::testing::Store(array.get());
  Ref<CObjArrayObj> loaded = modeller::testing::Load<CObjArrayObj>(bytes);
  ASSERT_NE(loaded.get(), nullptr);
  EXPECT_TRUE(loaded->IsEqual(*array));
  ASSERT_NE(loaded->GetPattern(), nullptr);
  EXPECT_EQ(loaded->GetPattern()->AsGroupObj()->GetChildAt(0)->GetName(), "A");
  EXPECT_EQ(modeller::testing::Store(loaded.get()), bytes);
  loaded->ReleaseChildren();
  loaded->Rebuild();
  EXPECT_TRUE(loaded->IsEqual(*array));

  // Counts past the limit fail the read before anything is built, however they multiply.
  for (std::int32_t n : {1000, 2000000000}) {
    array->Layout()->counts[0] = array->Layout()->counts[1] = n;
    EXPECT_THROW(modeller::testing::Load<CObjArrayObj>(modeller::testing::Store(array.get())), common::ArchiveError) << n;
  }
  // Negative counts (they multiplied past any integer too) are out of the count's range: the
  // read fails naming the array and the count, as a components array's does.
  array->Layout()->counts[0] = -2061584321;
  array->Layout()->counts[1] = -1;
  try {
    modeller::testing::Load<CObjArrayObj>(modeller::testing::Store(array.get()));
    ADD_FAILURE() << "read";
  } catch (const common::ArchiveError& e) {
    EXPECT_EQ(common::RefusalText(e), "Object \"Bank\": Count X -2.06158e+09 is outside 0 .. 1e+06");
  }
}

}  // namespace
}  // namespace modeller
