#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/forms/parametric/tests/kind_form_project.hpp"
#include "modeller/forms/parametric/axial_fan_dlg_form.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/objects/parametric/axial_fan.hpp"
#include "common/testing/temp_folder.hpp"
#include "modeller/forms/frame/select_object_form.hpp"
#include "modeller/model/libraries/obj_lib.hpp"
#include "modeller/objects/parametric/blower.hpp"

namespace modeller {
namespace axial_fan_dlg_form_test {

using doc_testing::KindFormProject;
namespace c = axial_fan_controls;
namespace u = unit_categories;

// An axial fan of 100 x 100 mm, no shroud, no hub, in a steady project.
struct World : KindFormProject<CFanHubShroudObj> {
  World() { Place(new CFanHubShroudObj, "F1"); }
  std::unique_ptr<CFanHubShroudDlgForm> Open(std::function<int(int, bool)> menu = nullptr,
                                             std::function<std::shared_ptr<CObjLib>(const std::string&)> library = {}) {
    FormHost host;
    host.selectPowerType = std::move(menu);
    host.shippedLibrary = std::move(library);
    return OpenFormAs<CFanHubShroudDlgForm>(std::move(host));
  }
  CProps_FAN& Fan() const { return dynamic_cast<CProps_FAN&>(*Layout().fanProps); }
  std::string Shown(int category, double si) {
    return common::FormatDouble(f.app.Units().FromSICurrent(category, si, false));
  }
  std::vector<std::string> Children() const {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < fan->GetChildCount(); ++i) names.push_back(fan->GetChildAt(i)->GetName());
    return names;
  }
  Ref<CFanHubShroudObj>& fan = object;
};

TEST(AxialFanDlgForm, ApplyBuildsTheShroudAndHubAndCancelPutsTheOpeningLayoutBack) {
  World w;
  CObjLayout* opening = w.fan->GetLayout();
  EXPECT_EQ(w.Children(), std::vector<std::string>{"Fan"});
  auto form = w.Open();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->Caption(), "Axial Fan");
  EXPECT_EQ(form->Control(c::kPages)->items, (std::vector<std::string>{"Layout", "Angle, Shroud, Hub"}));
  EXPECT_FALSE(form->Choose(c::kPages, 1));
  ASSERT_TRUE(form->SetText(c::kHubDiameter, "40"));
  ASSERT_TRUE(form->SetText(c::kShroudDepth, "20"));
  ASSERT_TRUE(form->SetText(c::kHubConductivity, "2"));
  ASSERT_TRUE(form->SetText(c::kFlow, "0.02"));
  ASSERT_FALSE(form->Press(form_buttons::kApply).refusal);
  EXPECT_EQ(w.Children(), (std::vector<std::string>{"Fan", "Shroud", "Hub"}));
  CGroupObj* walls = w.fan->GetChildAt(1)->AsGroupObj();
  ASSERT_NE(walls, nullptr);
  std::vector<std::string> sides;
  for (std::int32_t i = 0; i < walls->GetChildCount(); ++i) sides.push_back(walls->GetChildAt(i)->GetName());
  EXPECT_EQ(sides, (std::vector<std::string>{"x-min", "x-max", "y-min", "y-max"}));
  EXPECT_DOUBLE_EQ(w.Layout().hubDiameter, 0.04);
  const auto& hub = dynamic_cast<const CProps_PLT&>(*w.Layout().hubProps);
  EXPECT_EQ(hub.conductivity[0], 2);
  EXPECT_EQ(hub.conductivity[2], 2);
  // The face less the hub takes the flow.
  EXPECT_NEAR(form->FlowArea(), 0.01 - std::numbers::pi * 0.0004, 1e-15);

  form->Press(form_buttons::kCancel);
  EXPECT_EQ(w.fan->GetLayout(), opening);
  EXPECT_EQ(w.Children(), std::vector<std::string>{"Fan"});
  EXPECT_NE(w.Fan().flowRate.GetIndependentValue(), 0.02);
  EXPECT_FALSE(form->Accepted());
}

struct Row {
  const char* what;
  bool inclined;
  std::vector<std::pair<int, std::string>> texts;
  int message, control, page;  // message -1: accepted
};

TEST(AxialFanDlgForm, RefusesOnThePageOfTheFirstFault) {
  World probe;
  const std::string right_angle = probe.Shown(u::kAngle, std::numbers::pi / 2);
  const std::vector<Row> rows = {
      {"a hub as wide as the fan", false, {{c::kHubDiameter, "100"}}, -1, 0, 0},
      {"a hub wider than the fan", false, {{c::kHubDiameter, "100.1"}}, 445, c::kHubDiameter, 1},
      {"a right angle", true, {{c::kAngle, right_angle}}, 447, c::kAngle, 1},
      {"no angle", true, {{c::kAngle, "0"}}, -1, 0, 0},
      {"a slip of 100", false, {{c::kSlipFactor, "100"}}, -1, 0, 0},
      {"a slip of 100.5", false, {{c::kSlipFactor, "100.5"}}, 445, c::kSlipFactor, 0},
      {"a negative power", false, {{c::kPower, "-1"}}, 441, c::kPower, 0},
      // Disabled for an inclined fan, yet checked.
      {"an inclined fan's negative shroud", true, {{c::kShroudDepth, "-1"}}, 441, c::kShroudDepth, 1},
  };
  for (const Row& row : rows) {
    World w;
    auto form = w.Open();
    ASSERT_TRUE(form);
    // What is enabled only for an inclined fan is typed after the switch, the rest before it.
    std::vector<std::pair<int, std::string>> after;
    for (const auto& [id, text] : row.texts)
      if (!form->SetText(id, text)) after.emplace_back(id, text);
    EXPECT_FALSE(form->SetCheck(c::kInclined, row.inclined));
    for (const auto& [id, text] : after) ASSERT_TRUE(form->SetText(id, text)) << row.what;
    EXPECT_EQ(form->Control(c::kShroudDepth)->enabled, !row.inclined) << row.what;
    const PressOutcome ok = form->Press(form_buttons::kOk);
    EXPECT_EQ(ok.refusal ? ok.refusal->message : -1, row.message) << row.what;
    if (!ok.refusal) continue;
    EXPECT_EQ(ok.refusal->control, row.control) << row.what;
    EXPECT_EQ(form->Page(), row.page) << row.what;
  }
}

TEST(AxialFanDlgForm, ReverseTogglesTheDirectionAndVelocityModeUsesTheFaceLessTheHub) {
  World w;
  w.Layout().hubDiameter = 0.05;
  auto form = w.Open();
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->Press(c::kReverse).refusal);
  EXPECT_EQ(form->Control(c::kDirection)->value, 1);
  EXPECT_FALSE(form->Press(c::kReverse).refusal);
  EXPECT_EQ(form->Control(c::kDirection)->value, 0);
  EXPECT_FALSE(form->Press(c::kReverse).refusal);
  EXPECT_FALSE(form->Choose(c::kFlowSpec, 1));
  ASSERT_TRUE(form->SetText(c::kVelocity, "2"));
  double shown = 0;
  ASSERT_TRUE(common::ParseDouble(form->Control(c::kFlow)->text.c_str(), shown));
  const double area = 0.01 - std::numbers::pi * 0.025 * 0.025;
  EXPECT_NEAR(w.f.app.Units().ToSICurrent(u::kVolumetricFlowRate, shown, false), 2 * area, 1e-5 * area);  // as shown
  ASSERT_FALSE(form->Press(form_buttons::kOk).refusal);
  EXPECT_EQ(w.Fan().flowDirection[2], -1);  // "Backward (-z)"
  EXPECT_EQ(w.Fan().flowSpec, 1);
}

TEST(AxialFanDlgForm, AFlowKindWithoutATableOpensItsTableAndTransientIsNotOfferedInASteadyRun) {
  World w;
  int offered = 0;
  auto form = w.Open([&offered](int, bool) { return offered; });
  ASSERT_TRUE(form);
  offered = 33078;  // "Transient": not in a steady run
  EXPECT_FALSE(form->Press(c::kMenuButton).child);
  EXPECT_EQ(form->FlowKind(), 0);
  offered = 33076;  // "dP Curve"
  const PressOutcome opened = form->Press(c::kMenuButton);
  ASSERT_TRUE(opened.child);
  const TableOutcome table = form->SetTable(c::kFlow, {0, 0.02, 30, 0.005});
  ASSERT_TRUE(table.known && table.failure.empty() && !table.refusal);
  EXPECT_EQ(form->FlowKind(), 1);
  EXPECT_EQ(form->Control(c::kFlowCurve)->text, "dP Curve");
  ASSERT_FALSE(form->Press(form_buttons::kOk).refusal);
  EXPECT_EQ(w.Fan().curveKind, 1);
  EXPECT_TRUE(w.Fan().flowRate.IsDependent());
}

TEST(AxialFanDlgForm, AnOldFanAlongXIsRefusedAtTheOpening) {
  World w;
  w.Fan().flowDirection[0] = 1;
  w.Fan().flowDirection[2] = 0;
  CObjLayout* opening = w.fan->GetLayout();
  auto form = w.Open();
  ASSERT_TRUE(form);
  ASSERT_TRUE(form->OpeningRefusal());
  EXPECT_EQ(form->OpeningRefusal()->message, 1977);
  const PressOutcome ok = form->Press(form_buttons::kOk);
  ASSERT_TRUE(ok.refusal);
  EXPECT_EQ(ok.refusal->message, 1977);
  form->Press(form_buttons::kCancel);
  EXPECT_EQ(w.fan->GetLayout(), opening);
  EXPECT_EQ(w.Fan().flowDirection[0], 1);
}

// "&Library" over a library of a blower and an 80 mm fan: the fan's flow rate, power, speed,
// hub, shroud, size and name are taken and applied (the slip typed stays); Cancel gives the
// opening fan back. The blower changes nothing.
TEST(AxialFanDlgForm, ALibraryFanGivesItsValuesSizeAndNameUntilCancel) {
  common::testing::TempFolder temp("fan-lib-");
  auto lib = std::make_shared<CObjLib>(temp.path(), 0);
  lib->New();
  Ref<CBlowerObj> blower(new CBlowerObj);
  blower->SetName("Blower");
  blower->ResetLayout(nullptr);
  lib->GetRoot()->AddChild(blower.get());
  Ref<CFanHubShroudObj> entry(new CFanHubShroudObj);
  entry->SetName("Fan 80");
  entry->ResetLayout(nullptr);
  auto& l = static_cast<CFanHubShroudLayout&>(*entry->GetLayout());
  l.fanSize[0] = l.fanSize[1] = 0.08;
  l.hubDiameter = 0.035;
  l.shroudDepth = 0.025;
  auto& props = static_cast<CProps_FAN&>(*l.fanProps);
  props.flowRate.SetValue(0.019);
  props.power.SetValue(1.5);
  props.angularVelocity = 314.0;
  entry->Rebuild();
  lib->GetRoot()->AddChild(entry.get());

  World w;
  auto form = w.Open(nullptr, [&](const std::string& file) { return file == "Fans.hdb" ? lib : nullptr; });
  const double opening_size = w.Layout().fanSize[0];
  ASSERT_TRUE(form->SetText(c::kSlipFactor, "40"));
  for (int pick : {1, 2}) {  // the blower, then the fan
    PressOutcome opened = form->Press(c::kLibrary);
    ASSERT_TRUE(opened.child);
    opened.child->Choose(select_object_controls::kTree, pick);
    ASSERT_TRUE(opened.child->Press(form_buttons::kOk).closed);
    EXPECT_EQ(form->Applied(), pick == 2);
  }
  EXPECT_EQ(w.fan->GetName(), "Fan 80");
  EXPECT_DOUBLE_EQ(w.Layout().fanSize[0], 0.08);
  EXPECT_DOUBLE_EQ(w.Layout().hubDiameter, 0.035);
  EXPECT_DOUBLE_EQ(w.Layout().shroudDepth, 0.025);
  EXPECT_DOUBLE_EQ(w.Fan().flowRate.GetIndependentValue(), 0.019);
  EXPECT_DOUBLE_EQ(w.Fan().power.GetIndependentValue(), 1.5);
  EXPECT_NEAR(w.Fan().angularVelocity, 314.0, 1e-3);  // through the shown rpm
  EXPECT_EQ(w.Fan().flowSpec, 0);
  EXPECT_DOUBLE_EQ(w.Fan().slipFactor, 40);
  EXPECT_EQ(w.Children(), (std::vector<std::string>{"Fan", "Shroud", "Hub"}));

  form->Press(form_buttons::kCancel);
  EXPECT_EQ(w.fan->GetName(), "F1");
  EXPECT_DOUBLE_EQ(w.Layout().fanSize[0], opening_size);
  EXPECT_EQ(w.Layout().hubDiameter, 0);
}

}  // namespace axial_fan_dlg_form_test
}  // namespace modeller
