// The libraries the build writes beside the program, read back by the objects library's own
// reader, and what a dialog takes from one of their heat sinks.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "common/testing/temp_folder.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/libraries/obj_lib.hpp"
#include "modeller/model/props/cooler.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/objects/parametric/axial_fan.hpp"
#include "modeller/objects/parametric/blower.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/objects/parametric/libraries/library_choice.hpp"
#include "modeller/objects/parametric/libraries/shipped_libraries.hpp"
#include "modeller/objects/parametric/tests/test_paths.hpp"

namespace modeller {
namespace shipped_libraries_test {

namespace fs = std::filesystem;

struct Built {
  common::testing::TempFolder temp{"shipped-libs-"};
  CObjLib lib{temp.path(), 0};
  bool Load(const std::string& file) { return lib.Load((fs::path(SHIPPED_LIBRARIES) / file).string()); }
};

// Each entry is one its dialog would keep: the checks the dialogs make at Apply.
bool Sound(const CNodeObj& entry) {
  if (const auto* sink = dynamic_cast<const CHeatSinkPinsObj*>(&entry)) {
    CHeatSinkPinsLayout layout(static_cast<const CHeatSinkPinsLayout&>(*sink->GetLayout()));
    return layout.baseMaterial && layout.FitsWidthwise() && (layout.IsPlate() ? layout.FitPlateLength() : layout.FitsLengthwise());
  }
  if (const auto* fan = dynamic_cast<const CFanHubShroudObj*>(&entry)) {
    const auto& layout = static_cast<const CFanHubShroudLayout&>(*fan->GetLayout());
    const auto& props = static_cast<const CProps_FAN&>(*layout.fanProps);
    return layout.hubDiameter < layout.fanSize[0] && props.flowRate.GetIndependentValue() > 0 && props.power.GetIndependentValue() > 0;
  }
  if (const auto* blower = dynamic_cast<const CBlowerObj*>(&entry)) {
    const auto& layout = static_cast<const CBlowerObjLayout&>(*blower->GetLayout());
    return layout.shape.outletHeight <= layout.shape.width && !layout.faces.empty() &&
           static_cast<const CProps_FAN&>(*layout.fanProps).flowRate.GetIndependentValue() > 0;
  }
  if (const auto* comp = dynamic_cast<const CCompObj*>(&entry)) {
    const auto* tec = dynamic_cast<const CProps_TEC*>(comp->GetProps());
    double size[3];
    comp->GetSize(size);
    return tec != nullptr && tec->coupleCount > 0 && size[0] > 0 && size[1] > 0 && size[2] > 0;
  }
  return false;
}

TEST(ShippedLibraries, EachBuiltFileReadsBackHoldingSoundEntriesOfItsKindOnly) {
  struct Row {
    const char* file;
    bool (*ofKind)(const CNodeObj*);
  };
  const Row rows[] = {
      {"Blowers.hdb", [](const CNodeObj* n) { return dynamic_cast<const CBlowerObj*>(n) != nullptr; }},
      {"Fans.hdb", [](const CNodeObj* n) { return dynamic_cast<const CFanHubShroudObj*>(n) != nullptr; }},
      {"Heatsinks.hdp", [](const CNodeObj* n) { return dynamic_cast<const CHeatSinkPinsObj*>(n) != nullptr; }},
      {"TECs.hdb", [](const CNodeObj* n) {
         const auto* c = dynamic_cast<const CCompObj*>(n);
         return c != nullptr && dynamic_cast<const CProps_TEC*>(c->GetProps()) != nullptr;
       }},
  };
  ASSERT_EQ(ShippedLibraries().size(), std::size(rows));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    Built built;
    ASSERT_TRUE(built.Load(row.file));
    const CContainerObj& root = *built.lib.GetRoot();
    ASSERT_GE(root.GetChildCount(), 3);
    std::set<std::string> names;
    for (std::int32_t i = 0; i < root.GetChildCount(); ++i) {
      const CNodeObj* entry = root.GetChildAt(i);
      EXPECT_TRUE(row.ofKind(entry)) << entry->GetName();
      EXPECT_TRUE(Sound(*entry)) << entry->GetName();
      EXPECT_TRUE(names.insert(entry->GetName()).second) << "twice: " << entry->GetName();
    }
  }
  // Both fin kinds: the plate-fin dialog takes pin-fin sinks too.
  Built sinks;
  ASSERT_TRUE(sinks.Load("Heatsinks.hdp"));
  std::set<std::int32_t> kinds;
  for (std::int32_t i = 0; i < sinks.lib.GetRoot()->GetChildCount(); ++i)
    kinds.insert(static_cast<const CHeatSinkPinsLayout&>(*sinks.lib.GetRoot()->GetChildAt(i)->AsParametric()->GetLayout()).sinkType);
  EXPECT_EQ(kinds, (std::set<std::int32_t>{CHeatSinkPinsLayout::kPlateFin, CHeatSinkPinsLayout::kPinFin}));
}

TEST(ShippedLibraries, AFolderThatCannotBeWrittenIsToldByTheFile) {
  common::testing::TempFolder temp("shipped-libs-");
  std::string error;
  EXPECT_FALSE(WriteShippedLibraries(temp.path() + "/missing", temp.path(), error));
  EXPECT_NE(error.find("Blowers.hdb: could not be written"), std::string::npos) << error;
}

CHeatSinkPinsObj* FirstPinSink(CObjLib& lib) {
  for (std::int32_t i = 0; i < lib.GetRoot()->GetChildCount(); ++i) {
    auto* sink = dynamic_cast<CHeatSinkPinsObj*>(lib.GetRoot()->GetChildAt(i));
    if (sink != nullptr && !static_cast<CHeatSinkPinsLayout&>(*sink->GetLayout()).IsPlate()) return sink;
  }
  return nullptr;
}

// A pin-fin library sink taken into a plate-fin sink: the listed values only, and a base set of
// its own, so that editing the model's base leaves the library entry as it was, also on disk.
TEST(LibraryHeatSink, TakesTheListedValuesAndACopyOfTheBaseSet) {
  Built built;
  ASSERT_TRUE(built.Load("Heatsinks.hdp"));
  CHeatSinkPinsObj* entry = FirstPinSink(built.lib);
  ASSERT_NE(entry, nullptr);
  const auto& from = static_cast<const CHeatSinkPinsLayout&>(*entry->GetLayout());

  Ref<CHeatSinkPinsObj> model(new CHeatSinkPinsObj);
  model->SetHeatSinkType(CHeatSinkPinsLayout::kPlateFin);
  model->ResetLayout(nullptr);
  auto& into = static_cast<CHeatSinkPinsLayout&>(*model->GetLayout());
  into.fabrication = 1;
  into.grooveWidth = 0.0042;
  into.minCellsBetween = 7;
  into.useCompactModel = 1;
  into.countAlong = 1;
  into.finSize[1] = 0.0333;
  std::string name;
  ASSERT_TRUE(TakeLibraryHeatSink(entry, into, name));

  EXPECT_EQ(name, entry->GetName());
  EXPECT_EQ(into.baseWidth, from.baseWidth);
  EXPECT_EQ(into.baseLength, from.baseLength);
  EXPECT_EQ(into.baseThickness, from.baseThickness);
  EXPECT_EQ(into.countAcross, from.countAcross);
  EXPECT_EQ(into.finSize[0], from.finSize[0]);
  EXPECT_EQ(into.finSize[2], from.finSize[2]);
  EXPECT_EQ(into.tipWidth, from.tipWidth);
  // Not listed: the kind, the sink type's, grid and compact-model values and the plate length.
  EXPECT_EQ(into.sinkType, CHeatSinkPinsLayout::kPlateFin);
  EXPECT_EQ(into.countAlong, 1);
  EXPECT_EQ(into.finSize[1], 0.0333);
  EXPECT_EQ(into.fabrication, 1);
  EXPECT_EQ(into.grooveWidth, 0.0042);
  EXPECT_EQ(into.minCellsBetween, 7);
  EXPECT_EQ(into.useCompactModel, 1);

  ASSERT_NE(into.baseMaterial.get(), from.baseMaterial.get());
  EXPECT_TRUE(into.baseMaterial->IsEqual(*from.baseMaterial));
  const double library_k = static_cast<CProps_SBL&>(*from.baseMaterial).conductivity[0];
  static_cast<CProps_SBL&>(*into.baseMaterial).conductivity[0] = 3.5;
  EXPECT_EQ(static_cast<CProps_SBL&>(*from.baseMaterial).conductivity[0], library_k);

  Built again;
  ASSERT_TRUE(again.Load("Heatsinks.hdp"));
  EXPECT_EQ(static_cast<CProps_SBL&>(*static_cast<CHeatSinkPinsLayout&>(*FirstPinSink(again.lib)->GetLayout()).baseMaterial).conductivity[0],
            library_k);
}

TEST(LibraryHeatSink, AnotherKindOrNoObjectChangesNothing) {
  Built fans;
  ASSERT_TRUE(fans.Load("Fans.hdb"));
  Ref<CHeatSinkPinsObj> model(new CHeatSinkPinsObj);
  model->SetHeatSinkType(CHeatSinkPinsLayout::kPlateFin);
  model->ResetLayout(nullptr);
  auto& into = static_cast<CHeatSinkPinsLayout&>(*model->GetLayout());
  const CHeatSinkPinsLayout before(into);
  std::string name = "HS1";
  EXPECT_FALSE(TakeLibraryHeatSink(fans.lib.GetRoot()->GetChildAt(0), into, name));
  EXPECT_FALSE(TakeLibraryHeatSink(nullptr, into, name));
  EXPECT_TRUE(into.IsEqual(before));
  EXPECT_EQ(name, "HS1");
}

}  // namespace shipped_libraries_test
}  // namespace modeller
