#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/text/user_prompt.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/packages/chip_obj_props_dlg_form.hpp"
#include "modeller/forms/packages/package_sheets.hpp"
#include "modeller/forms/packages/register_package_forms.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/objects/packages/chip_obj.hpp"
#include "modeller/objects/packages/delphi_layout.hpp"
#include "modeller/objects/packages/register_packages.hpp"

namespace modeller {
namespace del_sheet_test {

using doc_testing::DocFixture;
namespace d = del_controls;
constexpr int kPackagePage = package_kinds::kDelphi * kPanelsPerSheet, kResistorsPage = kPackagePage + 1;
constexpr int kJunction = 4;

struct World {
  explicit World(std::vector<TNetworkResistor> network) {
    RegisterPackageKinds();
    f.doc.InitNewDocument();
    auto* layout = new CChipObjLayout_DEL;
    layout->SetDefaults(&f.doc);
    layout->network = std::move(network);
    package.reset(new CChipObj(layout));
    package->SetName("D1");
    f.doc.GetRoot()->GetInterior()->AddChild(package.get());
    package->Rebuild();
    for (std::int32_t kind = 0; kind < 6; ++kind) CChipPropsTabs::LastPage(kind) = 0;
  }
  std::unique_ptr<CPropDlgBaseForm> Open() {
    RegisterPackageForms();
    auto form = GetParametricKindForm(CChipObj::kClass.name)(
        *package, FormHost{.doc = &f.doc, .units = &f.app.Units(), .prompt = &prompt});
    form->Open();
    return form;
  }
  const CChipObjLayout_DEL& Layout() const { return static_cast<const CChipObjLayout_DEL&>(*package->Layout()); }
  DocFixture f;
  common::ScriptedPrompt prompt;
  Ref<CChipObj> package;
};

TEST(DelSheet, APowerThatIsNoNumberIsRefusedAtItsFieldInsteadOfKeepingTheOldOne) {
  World w({});
  auto form = w.Open();
  ASSERT_TRUE(form->SetText(d::kPower, "2"));
  ASSERT_TRUE(form->Press(chip_dlg_controls::kApply).closed == false);
  EXPECT_DOUBLE_EQ(w.Layout().power.GetIndependentValue(), 2.0);
  ASSERT_TRUE(form->SetText(d::kPower, "3 W"));
  ASSERT_FALSE(form->Choose(kSheetTabs, 1));
  const PressOutcome out = form->Press(form_buttons::kOk);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->message, 515);
  EXPECT_EQ(out.refusal->control, d::kPower);
  EXPECT_EQ(form->ShownPanel(), kPackagePage);
}

TEST(DelSheet, AnEmptyNetworkGetsOneRowAndStoresNoneWhileItStaysEmpty) {
  World w({});
  auto form = w.Open();
  ASSERT_FALSE(form->Choose(kSheetTabs, 1));
  EXPECT_TRUE(form->Control(d::kRows)->items.empty());
  ASSERT_FALSE(form->Press(d::kAdd).refusal);
  EXPECT_EQ(form->Control(d::kRows)->items.size(), 1u);
  ASSERT_FALSE(form->Press(d::kAdd).refusal);  // the last row is not complete: no second one
  EXPECT_EQ(form->Control(d::kRows)->items.size(), 1u);
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_TRUE(w.Layout().network.empty());
}

TEST(DelSheet, RowsAreEditedCellByCellAndAnIncompleteOneKeepsOkOnTheNetwork) {
  World w({{1, 5, 2.5}});
  auto form = w.Open();
  ASSERT_FALSE(form->Choose(kSheetTabs, 1));
  ASSERT_FALSE(form->Press(d::kAdd).refusal);
  EXPECT_EQ(form->Control(d::kRows)->value, 1);
  ASSERT_FALSE(form->Choose(d::kNodeI, kJunction - 1));  // the list of nodes 1..6
  const std::vector<std::string>& others = form->Control(d::kNodeJ)->items;
  EXPECT_EQ(others.size(), 5u);
  EXPECT_EQ(std::count(others.begin(), others.end(), DelphiNodeName(kJunction)), 0);
  // No node j yet: OK stays on the network's page, without a message.
  ASSERT_FALSE(form->Choose(kSheetTabs, 0));
  PressOutcome out = form->Press(form_buttons::kOk);
  ASSERT_TRUE(out.refusal);
  EXPECT_TRUE(out.refusal->text.empty());
  EXPECT_EQ(form->ShownPanel(), kResistorsPage);
  ASSERT_FALSE(form->Choose(d::kNodeJ, 0));  // Bottom Outer
  ASSERT_TRUE(form->SetText(d::kResistance, "five"));  // dropped
  out = form->Press(form_buttons::kOk);
  ASSERT_TRUE(out.refusal);
  ASSERT_TRUE(form->SetText(d::kResistance, "7"));
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  ASSERT_EQ(w.Layout().network.size(), 2u);
  EXPECT_EQ(w.Layout().network[0], (TNetworkResistor{1, 5, 2.5}));
  EXPECT_EQ(w.Layout().network[1], (TNetworkResistor{kJunction, 1, 7.0}));
}

TEST(DelSheet, RemoveAllAsksFirst) {
  World w({{1, 5, 2.5}, {2, 6, 1.0}});
  auto form = w.Open();
  ASSERT_FALSE(form->Choose(kSheetTabs, 1));
  w.prompt.Then(common::PromptAnswer::No);
  ASSERT_FALSE(form->Press(d::kRemoveAll).refusal);
  EXPECT_EQ(w.prompt.last(), "Are you sure you want to delete all Items?");
  EXPECT_EQ(form->Control(d::kRows)->items.size(), 2u);
  w.prompt.Then(common::PromptAnswer::Yes);
  ASSERT_FALSE(form->Press(d::kRemoveAll).refusal);
  EXPECT_EQ(form->Control(d::kRows)->items.size(), 1u);  // one empty row again
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_TRUE(w.Layout().network.empty());
}

}  // namespace del_sheet_test
}  // namespace modeller
