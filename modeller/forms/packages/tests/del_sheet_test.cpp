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
    RegisterPackageForms(f.app.Services());
    auto form = GetParametricKindForm(f.app.Services(), CChipObj::kClass.name)(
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

// The row's resistance is shown at two decimals; OK or a button pressed on another page must not
// write that rounded text back over the stored value. A typed value is taken as typed.
TEST(DelSheet, AResistanceShownRoundedIsStoredUnroundedUntilTyped) {
  World w({{1, kJunction, 0.125}, {kJunction, 5, 1.0 / 3}});
  auto form = w.Open();
  ASSERT_FALSE(form->Choose(kSheetTabs, 1));
  EXPECT_EQ(form->Control(d::kResistance)->text, "0.12");
  ASSERT_FALSE(form->Choose(d::kRows, 1));
  ASSERT_FALSE(form->Press(chip_dlg_controls::kApply).refusal);
  ASSERT_FALSE(form->Choose(d::kRows, 0));
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  ASSERT_EQ(w.Layout().network.size(), 2u);
  EXPECT_EQ(w.Layout().network[0].resistance, 0.125);
  EXPECT_EQ(w.Layout().network[1].resistance, 1.0 / 3);

  form = w.Open();
  ASSERT_FALSE(form->Choose(kSheetTabs, 1));
  ASSERT_TRUE(form->SetText(d::kResistance, "0.13"));  // typed: taken
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_EQ(w.Layout().network[0].resistance, 0.13);
}

// The thickness takes a formula, evaluated to its value in the current length unit; a text that
// is neither number nor formula is refused at its field with 1218.
TEST(DelSheet, TheThicknessTakesAFormula) {
  struct Case {
    const char* text;
    double thickness;  // m; 0: refused
  };
  const Case cases[] = {{"1.5*2", 0.003}, {"(1+1)/4", 0.0005}, {"2.5", 0.0025}, {"2*", 0}, {"1/0", 0}, {"thick", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    World w({});
    ASSERT_EQ(w.f.app.Units().ToSICurrent(unit_categories::kLength, 1, false), 0.001);
    auto form = w.Open();
    ASSERT_TRUE(form->SetText(d::kThickness, c.text));
    const PressOutcome out = form->Press(form_buttons::kOk);
    if (c.thickness == 0) {
      ASSERT_TRUE(out.refusal);
      EXPECT_EQ(out.refusal->message, 1218);
      EXPECT_EQ(out.refusal->control, d::kThickness);
      continue;
    }
    ASSERT_TRUE(out.closed) << (out.refusal ? out.refusal->text : "");
    EXPECT_NEAR(w.Layout().sizeZ, c.thickness, 1e-15);
  }
}

}  // namespace del_sheet_test
}  // namespace modeller
