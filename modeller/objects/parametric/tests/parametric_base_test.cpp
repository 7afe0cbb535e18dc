// The parametric object contract: generated children first and counted, what a rebuild keeps of
// them by name, layouts owned one per object through copies and joint edits, and the archive
// and JSON forms with their checks.
#include <gtest/gtest.h>

#include <functional>

#include "common/archive/archive_error.hpp"
#include "common/model-base/json_access.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/objects/parametric/axial_fan.hpp"
#include "modeller/objects/parametric/comp_array.hpp"
#include "modeller/objects/parametric/crossflow_fan.hpp"
#include "modeller/objects/parametric/inclined_block.hpp"
#include "modeller/objects/parametric/parametric_hooks.hpp"
#include "modeller/objects/parametric/radial_heat_sink.hpp"
#include "modeller/project-io/report/report_elements.hpp"
#include "modeller/project-io/report/report_writer.hpp"
#include "modeller/objects/parametric/led.hpp"
#include "modeller/objects/parametric/child_state_map.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/objects/parametric/generated_parts.hpp"

namespace modeller {
namespace {

using modeller::testing::Load;
using modeller::testing::Store;

// A plate-fin sink of defaults, built as the insert command builds it.
Ref<CHeatSinkPinsObj> DefaultPlateSink() {
  Ref<CHeatSinkPinsObj> sink(new CHeatSinkPinsObj);
  sink->SetName("Sink");
  sink->SetHeatSinkType(CHeatSinkPinsLayout::kPlateFin);
  sink->ResetLayout(nullptr);
  return sink;
}

CCompObj* Part(CGroupObj* group, const char* path_first, const char* second = nullptr) {
  CNodeObj* node = group->FindChildByName(path_first);
  if (second != nullptr && node != nullptr && node->AsGroupObj() != nullptr) node = node->AsGroupObj()->FindChildByName(second);
  return node != nullptr ? node->AsCompObj() : nullptr;
}

TEST(ParametricObj, GeneratedChildrenComeFirstAndARebuildLeavesTheOthers) {
  Ref<CHeatSinkPinsObj> sink = DefaultPlateSink();
  ASSERT_EQ(sink->GetGeneratedCount(), 2);
  const double size[3] = {0.01, 0.01, 0.01}, at[3] = {0, 0, 0};
  sink->AddChild(MakePart(CreateModelProps(kPropsSBL), kGeomBox, "Mine", size, at).get());
  sink->ReleaseChildren();
  sink->Rebuild();
  ASSERT_EQ(sink->GetChildCount(), 3);
  EXPECT_EQ(sink->GetChildAt(0)->GetName(), "Base");
  EXPECT_EQ(sink->GetChildAt(1)->GetName(), "Pins");
  EXPECT_EQ(sink->GetChildAt(2)->GetName(), "Mine");
  EXPECT_EQ(sink->GetGeneratedCount(), 2);
  // Generated children carry the rebuild's marks with the owner's disabled bit; the user's child none.
  EXPECT_EQ(sink->GetChildAt(0)->GetFlags() & kGeneratedChildFlags, kGeneratedChildFlags);
  EXPECT_EQ(Part(sink.get(), "Pins", "pin-y1-x1")->GetFlags() & kGeneratedChildFlags, kGeneratedChildFlags);
  EXPECT_EQ(sink->GetChildAt(2)->GetFlags() & kGeneratedChildFlags, 0u);
  EXPECT_TRUE(sink->HasFlags(kNoDisassembleFlag));

  // With nothing counted as generated nothing is released.
  sink->SetFixedChildCount(0);
  sink->ReleaseChildren();
  EXPECT_EQ(sink->GetChildCount(), 3);
}

TEST(ParametricObj, ARebuildGivesBackColoursAndViewFlagsByNameButAParameterChangeDoesNot) {
  Ref<CHeatSinkPinsObj> sink = DefaultPlateSink();
  Part(sink.get(), "Base")->GetVisualProps()->SetColor(0x123456);
  Part(sink.get(), "Base")->SetFlags(0x20000, 0);
  Part(sink.get(), "Pins", "pin-y1-x3")->GetVisualProps()->SetColor(0xABCDEF);
  // The dialog's way: an edited clone handed back, then a rebuild.
  Ref<CObjLayout> edited(CloneLayout(sink->GetLayout()));
  edited->Release();
  static_cast<CHeatSinkPinsLayout*>(edited.get())->finSize[2] = 0.02;
  sink->SetLayout(edited.get());
  sink->Rebuild();
  EXPECT_EQ(Part(sink.get(), "Base")->GetVisualProps()->GetColor(), 0x123456u);
  EXPECT_TRUE(Part(sink.get(), "Base")->HasFlags(0x20000));
  EXPECT_EQ(Part(sink.get(), "Pins", "pin-y1-x3")->GetVisualProps()->GetColor(), 0xABCDEFu);
  EXPECT_NE(Part(sink.get(), "Pins", "pin-y1-x2")->GetVisualProps()->GetColor(), 0xABCDEFu);
  double s[3];
  Part(sink.get(), "Pins", "pin-y1-x3")->GetSize(s);
  EXPECT_DOUBLE_EQ(s[2], 0.02);

  // A parameter change releases the children first: they take the build's appearance.
  ASSERT_TRUE(sink->SetParam(15, 0.015));
  EXPECT_NE(Part(sink.get(), "Base")->GetVisualProps()->GetColor(), 0x123456u);
  EXPECT_FALSE(Part(sink.get(), "Base")->HasFlags(0x20000));
}

TEST(ParametricObj, CopiesAndJointEditsEachOwnTheirLayout) {
  Ref<CHeatSinkPinsObj> a = DefaultPlateSink(), b = DefaultPlateSink();
  ASSERT_TRUE(a->SetParam(13, 7));  // seven fins
  ASSERT_TRUE(b->CopySelectedPropertiesFrom(a.get()));
  EXPECT_NE(a->GetLayout(), b->GetLayout());
  EXPECT_TRUE(a->GetLayout()->IsEqual(*b->GetLayout()));
  EXPECT_EQ(b->GetChildAt(1)->AsGroupObj()->GetChildCount(), 7);
  // A later change on one leaves the other's parameters and children as they were.
  ASSERT_TRUE(a->SetParam(13, 3));
  EXPECT_EQ(b->Layout()->countAcross, 7);
  EXPECT_EQ(b->GetChildAt(1)->AsGroupObj()->GetChildCount(), 7);
  // Another kind's layout is not taken.
  Ref<CFanHubShroudObj> fan(new CFanHubShroudObj);
  fan->ResetLayout(nullptr);
  EXPECT_FALSE(b->CopySelectedPropertiesFrom(fan.get()));

  Ref<CNodeObj> copy(a->Clone());
  auto* c = dynamic_cast<CHeatSinkPinsObj*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c->GetLayout(), a->GetLayout());
  EXPECT_NE(c->Layout()->baseMaterial.get(), a->Layout()->baseMaterial.get());
  EXPECT_EQ(c->GetGeneratedCount(), a->GetGeneratedCount());
  EXPECT_TRUE(c->IsEqual(*a));
}

TEST(ParametricObj, EveryKindStoresLoadsAndStoresTheSameBytes) {
  Ref<CHeatSinkPinsObj> sink = DefaultPlateSink();
  Ref<CFanHubShroudObj> fan(new CFanHubShroudObj);
  fan->ResetLayout(nullptr);
  fan->Layout()->shroudDepth = 0.02;
  fan->Layout()->hubDiameter = 0.04;
  fan->ReleaseChildren();
  fan->Rebuild();
  Ref<CHeatSinkPinsObj> pins(new CHeatSinkPinsObj);
  pins->ResetLayout(nullptr);
  pins->Layout()->fabrication = 1;
  pins->Layout()->useCompactModel = 1;
  pins->ReleaseChildren();
  pins->Rebuild();
  for (CParametricObj* object : std::initializer_list<CParametricObj*>{sink.get(), fan.get(), pins.get()}) {
    const auto first = Store(object);
    Ref<CParametricObj> loaded = Load<CParametricObj>(first);
    ASSERT_NE(loaded.get(), nullptr) << object->runtimeClass().name;
    EXPECT_EQ(loaded->runtimeClass().name, object->runtimeClass().name);
    EXPECT_EQ(loaded->GetGeneratedCount(), object->GetGeneratedCount());
    EXPECT_TRUE(loaded->IsEqual(*object)) << object->runtimeClass().name;
    EXPECT_EQ(Store(loaded.get()), first) << object->runtimeClass().name;
  }
}

TEST(ParametricObj, CutAndBadCountFilesFailWithTheArchiveError) {
  Ref<CHeatSinkPinsObj> sink = DefaultPlateSink();
  const auto bytes = Store(sink.get());
  // Every cut of the record fails cleanly.
  for (std::size_t n = 0; n < bytes.size(); n += 7) {
    const std::span<const std::uint8_t> cut(bytes.data(), n);
    EXPECT_THROW(Load<CParametricObj>(cut), common::ArchiveError) << n;
  }
  // A generated count past the children would release what is not there.
  sink->SetFixedChildCount(3);
  EXPECT_THROW(Load<CParametricObj>(Store(sink.get())), common::ArchiveError);
  sink->SetFixedChildCount(2);
  // Fin counts whose product passes a million are refused before anything is built.
  sink->Layout()->countAcross = 2000;
  sink->Layout()->countAlong = 1000;
  EXPECT_THROW(Load<CParametricObj>(Store(sink.get())), common::ArchiveError);
}

TEST(ParametricObj, ChildrenReadFromJsonCountAsGeneratedSoARebuildReplacesThem) {
  Ref<CHeatSinkPinsObj> sink = DefaultPlateSink();
  Json json;
  sink->ToJson(json);
  Ref<CHeatSinkPinsObj> read(new CHeatSinkPinsObj);
  read->FromJson(json);
  EXPECT_EQ(read->GetChildCount(), 2);
  EXPECT_EQ(read->GetGeneratedCount(), 2);
  read->ResetLayout(nullptr);
  EXPECT_EQ(read->GetChildCount(), 2);  // not the read pair before a new one
}

// An LED as each older version wrote it, field by field: the object's tag, the parametric part of
// schema `s` over a group of one extra part, and its layout (in place for schema 0).
std::vector<std::uint8_t> OldLed(std::uint32_t s) {
  const ClassInfo old_parametric{"CParametricObj", &CGroupObj::kClass, s, true, nullptr};
  const ClassInfo old_layout{"CLedLayout", &CObjLayout::kClass, 0, true, nullptr};
  common::MemorySink sink;
  common::Archive ar(sink, "old.hcb");
  common::WriteClassTag(ar, CLedObj::kClass);
  common::WriteClassTag(ar, old_parametric);
  const double size[3] = {0.002, 0.002, 0.001}, at[3] = {0, 0, 0};
  Ref<CCompObj> part = MakePart(CreateModelProps(kPropsSBL), kGeomBox, "D7", size, at);
  if (s >= 3) {
    Ref<CGroupObj> group(new CGroupObj);
    group->SetName("D7");
    group->AddChild(part.get());
    SerializeTaggedGroupPart(ar, *group, CGroupObj::kSchema);
  } else {
    // The oldest group part: the node's name, flags and place, then the children; no grid.
    ar.writeString("D7");
    ar.writeU32(0);
    common::WriteTransform(ar, CTransform{});
    ar.writeU32(1);
    ar.writeObject(part.get());
  }
  if (s >= 2) ar.writeI32(0);  // a generated count that later readers do not trust
  auto led_fields = [&ar] {
    common::WriteClassTag(ar, CObjLayout::kClass);
    for (double v : {0.002, 0.002, 0.001}) ar.writeF64(v);
    ar.writeI32(0);
    for (double v : {15.0, 25.0, 0.35}) ar.writeF64(v);
    CDependentPropImpl(3.1).WriteArchive(ar);
    ar.writeF64(30.0);
  };
  // From schema 1 on the layout is an object of its own; before, its fields follow in place.
  if (s >= 1) common::WriteClassTag(ar, old_layout);
  led_fields();
  return sink.take();
}

TEST(ParametricObj, OlderSchemasCountEveryChildAsGeneratedAndReadTheirLayout) {
  for (std::uint32_t s = 0; s <= 4; ++s) {
    Ref<CLedObj> led = Load<CLedObj>(OldLed(s));
    ASSERT_NE(led.get(), nullptr) << "schema " << s;
    EXPECT_EQ(led->GetName(), "D7") << s;
    ASSERT_EQ(led->GetChildCount(), 1) << s;
    EXPECT_EQ(led->GetGeneratedCount(), 1) << "schema " << s << " stored 0 or nothing";
    EXPECT_EQ(led->GetChildAt(0)->GetFlags() & kGeneratedChildFlags, kGeneratedChildFlags) << s;
    ASSERT_NE(led->Layout(), nullptr) << s;
    EXPECT_DOUBLE_EQ(led->Layout()->current, 0.35) << s;
    EXPECT_EQ(led->Layout()->rJunctionSide, 1e10) << s;
    // Saved again in today's form it loads back the same.
    const auto bytes = Store(led.get());
    Ref<CLedObj> again = Load<CLedObj>(bytes);
    ASSERT_NE(again.get(), nullptr) << s;
    EXPECT_TRUE(again->IsEqual(*led)) << s;
    EXPECT_EQ(Store(again.get()), bytes) << s;
  }
}

// A new reference temperature reaches generated solids through their layout: what the view sets
// is what every solid the kind builds next starts from; kinds without solids to warm give none.
TEST(ParametricObj, TheInitialTemperatureViewReachesTheSolidsARebuildMakes) {
  struct Case {
    const char* kind;
    std::function<Ref<CParametricObj>()> make;
    bool has_view;
  };
  auto made = [](CParametricObj* object, const std::function<void(CObjLayout&)>& shape = {}) {
    Ref<CParametricObj> held(object);
    held->ResetLayout(nullptr);
    if (shape) shape(*held->GetLayout());
    return held;
  };
  const Case cases[] = {
      {"components array", [&] { return made(new CCompArrayObj); }, true},
      {"plate-fin sink", [&] { return made(new CHeatSinkPinsObj); }, true},
      {"radial sink", [&] { return made(new CRadialHeatSinkObj); }, true},
      {"inclined block", [&] { return made(new CInclinedObj); }, true},
      // Shrouds and panels are thin plates, which keep no temperature of their own.
      {"axial fan with a shroud", [&] {
         return made(new CFanHubShroudObj, [](CObjLayout& l) { static_cast<CFanHubShroudLayout&>(l).shroudDepth = 0.02; });
       }, false},
      {"crossflow fan", [&] { return made(new CCrossflowFanObj); }, false},
      {"LED", [&] { return made(new CLedObj); }, false},
  };
  for (const Case& c : cases) {
    Ref<CParametricObj> object = c.make();
    ScalarView view;
    ASSERT_EQ(object->GetLayout()->GetInitialTemperatureProp(view), c.has_view) << c.kind;
    ScalarView second;
    EXPECT_EQ(object->GetLayout()->GetTemperatureProp(second), c.has_view) << c.kind;
    if (!c.has_view) {
      EXPECT_FALSE(view) << c.kind;
      continue;
    }
    ASSERT_TRUE(view) << c.kind;
    view->Set(333.0);
    EXPECT_EQ(second->Get(), 333.0) << c.kind;
    object->ReleaseChildren();
    object->Rebuild();
    // Every generated solid with an initial temperature starts from it.
    std::int32_t warmed = 0;
    std::function<void(CNodeObj*)> visit = [&](CNodeObj* node) {
      if (CCompObj* comp = node->AsCompObj()) {
        ScalarView t;
        if (comp->GetProps() != nullptr && comp->GetProps()->GetInitialTemperature(t) && comp->GetProps()->GetKind() == kPropsSBL) {
          EXPECT_EQ(t->Get(), 333.0) << c.kind << " " << comp->GetName();
          ++warmed;
        }
      }
      if (CGroupObj* group = node->AsGroupObj())
        for (std::int32_t i = 0; i < group->GetChildCount(); ++i) visit(group->GetChildAt(i));
    };
    visit(object.get());
    EXPECT_GT(warmed, 0) << c.kind;
  }
}

// A report that keeps the text it was given.
class TextReport final : public CReportWriter {
 public:
  TextReport() : CReportWriter(info_) {}
  void BeginGroup(std::int32_t) override {}
  void BeginTitledGroup(const std::string& title) override { text += title + "|"; }
  void EndGroup() override {}
  void WriteLabel(std::int32_t) override {}
  void WriteBool(bool) override {}
  void WriteEnum(std::int32_t) override {}
  void WriteInt(std::int64_t value) override { text += std::to_string(value) + "|"; }
  void WriteDouble(double) override {}
  void WriteVector(const double[3]) override {}
  void WriteText(const std::string& t) override { text += t + "|"; }
  void WriteQuotedText(const std::string&) override {}
  void BeginTable(std::int32_t) override {}
  void NextRow() override {}
  void EndTable() override {}
  std::string text;

 private:
  CProjReportElementsInfo info_;
};

// The property dialogs and report section a kind registers are what its objects open and write;
// a kind that registered none has no dialog and writes nothing.
TEST(ParametricObj, DialogsAndReportSectionsAreTheKindsRegisteredHooks) {
  Ref<CCompArrayObj> array(new CCompArrayObj);
  array->ResetLayout(nullptr);
  Ref<CLedObj> led(new CLedObj);
  led->ResetLayout(nullptr);
  std::vector<const CParametricObj*> edited, paneled;
  ParametricKindHooks hooks;
  hooks.edit_properties = [&](CParametricObj& object, IModelDocument*, CParentWindow*) {
    edited.push_back(&object);
    return true;
  };
  hooks.create_property_panel = [&](CParametricObj& object, IModelDocument*, CParentWindow*) -> CPropertyPanel* {
    paneled.push_back(&object);
    return nullptr;  // as a dialog that could not be created
  };
  hooks.write_report = [](const CObjLayout& layout, CReportWriter& report, const CParametricObj& owner, IModelDocument*) {
    report.BeginTitledGroup(owner.GetName());
    report.WriteInt(static_cast<const CCompArrayLayout&>(layout).countX);
  };
  // The hooks the program registered for the kind come back at the end: the tests after this one
  // in the process write the kind's real report section.
  const ParametricKindHooks registered = GetParametricKindHooks("CCompArrayObj");
  RegisterParametricKindHooks("CCompArrayObj", hooks);
  EXPECT_TRUE(array->HasPropertyDialog());
  EXPECT_TRUE(array->EditProperties(nullptr, nullptr));
  EXPECT_EQ(array->CreatePropertyPanel(nullptr, nullptr), nullptr);
  EXPECT_EQ(edited, (std::vector<const CParametricObj*>{array.get()}));
  EXPECT_EQ(paneled, (std::vector<const CParametricObj*>{array.get()}));
  array->SetName("Bank");
  TextReport report;
  array->GetLayout()->WriteReport(report, *array, nullptr);
  EXPECT_EQ(report.text, "Bank|2|");

  EXPECT_FALSE(led->HasPropertyDialog());
  EXPECT_FALSE(led->EditProperties(nullptr, nullptr));
  TextReport none;
  led->GetLayout()->WriteReport(none, *led, nullptr);
  EXPECT_TRUE(none.text.empty());
  RegisterParametricKindHooks("CCompArrayObj", {});
  EXPECT_FALSE(array->HasPropertyDialog());
  RegisterParametricKindHooks("CCompArrayObj", registered);
}

}  // namespace
}  // namespace modeller
