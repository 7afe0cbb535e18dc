#include <gtest/gtest.h>

#include <string>

#include "common/units/units_table.hpp"
#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/packages/chip_obj_props_dlg_form.hpp"
#include "modeller/forms/packages/package_sheets.hpp"
#include "modeller/forms/packages/register_package_forms.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/forms/props/prop_dlg_sbl_form.hpp"
#include "modeller/forms/props/register_forms.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/objects/packages/chip_obj.hpp"
#include "modeller/objects/packages/chips_library.hpp"
#include "modeller/forms/packages/chips_lib_dlg_form.hpp"
#include "common/text/user_prompt.hpp"
#include "modeller/objects/packages/bga_layout.hpp"
#include "modeller/objects/packages/qfp_layout.hpp"
#include "modeller/objects/packages/register_packages.hpp"
#include "modeller/objects/packages/to_layout.hpp"

namespace modeller {
namespace chip_obj_props_dlg_form_test {

using doc_testing::DocFixture;
using doc_testing::RecordingListener;
namespace c = chip_dlg_controls;
namespace q = qfp_controls;
constexpr int kQfpPanels = package_kinds::kQfp * kPanelsPerSheet;  // the QFP sheet's first panel

struct World {
  World() {
    RegisterPackageKinds();
    f.doc.InitNewDocument();
    package.reset(new CChipObj(package_kinds::kQfp));
    package->SetName("U1");
    f.doc.GetRoot()->GetInterior()->AddChild(package.get());
    package->Layout()->SetDefaults(&f.doc);
    package->Rebuild();
    for (std::int32_t kind = 0; kind < 6; ++kind) CChipPropsTabs::LastPage(kind) = 0;
    f.doc.DocListeners().Add(&listener);
  }
  ~World() { f.doc.DocListeners().Remove(&listener); }
  std::unique_ptr<CPropDlgBaseForm> Open(std::function<CChipsManager*()> libraries = {}) {
    RegisterPackageForms(std::move(libraries));
    auto form = GetParametricKindForm(CChipObj::kClass.name)(*package, FormHost{.doc = &f.doc, .units = &f.app.Units()});
    form->Open();
    listener.calls.clear();
    return form;
  }
  int Count(std::uint64_t hint) const {
    int n = 0;
    for (const auto& call : listener.calls) n += call.hint == hint ? 1 : 0;
    return n;
  }
  const CChipObjLayout_Qfp* Qfp() const { return dynamic_cast<const CChipObjLayout_Qfp*>(package->Layout()); }
  DocFixture f;
  RecordingListener listener;
  Ref<CChipObj> package;
};

TEST(ChipObjPropsDlgForm, AKindChosenTakesEffectAtTheStoreAndCancelPutsKindNameAndLayoutBack) {
  World w;
  CChipObjLayout* opening = w.package->Layout();
  const int children = w.package->GetChildCount();
  auto form = w.Open();
  auto& dialog = static_cast<CChipObjPropsDlgForm&>(*form);
  EXPECT_EQ(form->Caption(), "IC Package");
  EXPECT_EQ(form->Control(c::kName)->text, "U1");
  EXPECT_EQ(form->Control(c::kKind)->value, package_kinds::kQfp);
  ASSERT_TRUE(form->SetText(q::kLeadWidth, "0.3"));

  // QFP -> TO -> QFP before a store: the QFP sheet keeps what was typed, the package is untouched.
  EXPECT_FALSE(form->Choose(c::kKind, package_kinds::kTO));
  EXPECT_EQ(form->Control(kSheetTabs)->items.size(), 7u);
  EXPECT_FALSE(form->Choose(c::kKind, package_kinds::kQfp));
  EXPECT_EQ(form->Control(q::kLeadWidth)->text, "0.3");
  EXPECT_NE(w.Qfp(), nullptr);
  EXPECT_EQ(w.package->GetChildCount(), children);

  // Apply with TO chosen: a new TO layout filled from its sheet, renamed and rebuilt.
  ASSERT_FALSE(form->Choose(c::kKind, package_kinds::kTO));
  ASSERT_TRUE(form->SetText(c::kName, "Q1"));
  ASSERT_TRUE(form->SetText(to_controls::kLeadPitch, "2"));
  ASSERT_FALSE(form->Press(c::kApply).refusal);
  ASSERT_EQ(w.package->GetPackageKind(), package_kinds::kTO);
  EXPECT_DOUBLE_EQ(static_cast<const CChipObjLayout_TO2*>(w.package->Layout())->leadPitch, 0.002);
  EXPECT_EQ(w.package->GetName(), "Q1");
  EXPECT_EQ(dialog.CurrentKind(), package_kinds::kTO);

  const PressOutcome out = form->Press(form_buttons::kCancel);
  EXPECT_TRUE(out.closed);
  EXPECT_EQ(w.package->Layout(), opening);
  EXPECT_EQ(w.package->GetName(), "U1");
  EXPECT_EQ(w.package->GetChildCount(), children);
  EXPECT_DOUBLE_EQ(w.Qfp()->leadWidth, 0.0004);
  EXPECT_EQ(w.Count(doc_hints::kPropertiesDone), 2);  // the Apply's step, the revert
}

TEST(ChipObjPropsDlgForm, EveryStoreRebuildsWhenItDiffersFromTheLayoutLastBuilt) {
  World w;
  const int children44 = w.package->GetChildCount();
  auto form = w.Open();
  const int leads52 = 1;  // the list's second entry
  ASSERT_FALSE(form->Choose(q::kLeadCount, leads52));
  ASSERT_FALSE(form->Press(c::kApply).refusal);
  EXPECT_EQ(w.Qfp()->leadCount, 52);
  const int children52 = w.package->GetChildCount();
  EXPECT_GT(children52, children44);  // the eight more leads built

  // The opening values again: the package is built from them again, not left with 52 leads.
  ASSERT_FALSE(form->Choose(q::kLeadCount, 0));
  ASSERT_FALSE(form->Press(c::kApply).refusal);
  EXPECT_EQ(w.Qfp()->leadCount, 44);
  EXPECT_EQ(w.package->GetChildCount(), children44);

  // A name alone renames and rebuilds.
  ASSERT_TRUE(form->SetText(c::kName, "U9"));
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_EQ(w.package->GetName(), "U9");
  EXPECT_EQ(w.package->Layout()->name, "U9");
}

TEST(ChipObjPropsDlgForm, ARefusalBringsItsPageToTheFrontAndStoresNothing) {
  World w;
  auto form = w.Open();
  EXPECT_EQ(form->ShownPanel(), kQfpPanels + 0);
  ASSERT_TRUE(form->SetText(q::kDieThickness, "thin"));
  PressOutcome out = form->Press(form_buttons::kOk);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->message, 515);
  EXPECT_EQ(out.refusal->control, q::kDieThickness);
  EXPECT_EQ(form->ShownPanel(), kQfpPanels + 3);
  EXPECT_EQ(form->Control(kSheetTabs)->value, 3);

  ASSERT_TRUE(form->SetText(q::kDieThickness, "0.5"));
  ASSERT_FALSE(form->Choose(q::kLeadCount, 2));  // 64 leads do not fit 13.2 mm
  out = form->Press(form_buttons::kOk);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->message, 5036);
  EXPECT_EQ(form->ShownPanel(), kQfpPanels + 2);
  EXPECT_FALSE(out.closed);
  EXPECT_EQ(w.Qfp()->leadCount, 44);
}

TEST(ChipObjPropsDlgForm, AUnitChangedShowsEveryPageInTheNewUnitAndKeepsTheValues) {
  World w;
  auto form = w.Open();
  ASSERT_TRUE(form->SetText(q::kLeadPitch, "0.75"));  // typed in mm, not yet stored
  form->OnUnitsChanging();
  common::CUnitsCategory& length = w.f.app.Units().Category(unit_categories::kLength);
  int metres = -1;
  for (std::size_t i = 0; i < length.units.size(); ++i)
    if (length.units[i].name == "m") metres = static_cast<int>(i);
  ASSERT_GE(metres, 0);
  length.current = metres;
  form->OnUnitsChanged();
  EXPECT_EQ(form->Control(q::kLeadPitch)->text, "0.00075");
  EXPECT_EQ(form->Control(q::kWidth)->text, "0.0132");
  EXPECT_EQ(form->Control(q::kPaddleThickness)->text, "0.0002");
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_DOUBLE_EQ(w.Qfp()->leadPitch, 0.00075);
  EXPECT_DOUBLE_EQ(w.Qfp()->sizeX, 0.0132);
}

// "Edit..." of a part opens the solid-block dialog on the set the sheet shares with the working
// layout: its OK reaches the package at the package's store, Cancel of the package drops it.
TEST(ChipObjPropsDlgForm, APartsThermalPropertiesAreEditedOnTheSetTheLayoutShares) {
  World w;
  RegisterPropertyForms();
  const double opening = w.Qfp()->moldProps->GetKind() == kPropsSBL
                             ? static_cast<const CProps_SBL&>(*w.Qfp()->moldProps).conductivity[0]
                             : -1;
  auto form = w.Open();
  PressOutcome out = form->Press(q::kMoldEdit);
  ASSERT_TRUE(out.child);
  ASSERT_TRUE(out.child->SetText(sbl_controls::kLamX, "2.5"));
  ASSERT_TRUE(out.child->Press(form_buttons::kOk).closed);
  EXPECT_DOUBLE_EQ(static_cast<const CProps_SBL&>(*w.Qfp()->moldProps).conductivity[0], 2.5);
  ASSERT_TRUE(form->Press(form_buttons::kCancel).closed);
  EXPECT_DOUBLE_EQ(static_cast<const CProps_SBL&>(*w.Qfp()->moldProps).conductivity[0], opening);
}

// "Library..." in selection mode: Select fills the sheet of the chosen package's kind and
// switches the kind; the package takes it at the next store; Cancel of the library changes
// nothing; the library's package is not shared with the package's pages.
TEST(ChipObjPropsDlgForm, ALibraryPackageOfAnotherKindSwitchesKindAndSheetUntilTheStore) {
  World w;
  common::ScriptedPrompt prompt;
  auto libraries = CreateChipsManager(prompt);
  auto form = w.Open([&libraries] { return libraries.get(); });
  PressOutcome out = form->Press(c::kLibrary);
  ASSERT_TRUE(out.child);
  ASSERT_TRUE(out.child->Press(form_buttons::kCancel).closed);
  EXPECT_EQ(form->Control(c::kKind)->value, package_kinds::kQfp);

  out = form->Press(c::kLibrary);
  ASSERT_TRUE(out.child->SetText(chips_lib_controls::kSearch, "256 PBGA"));
  const std::string chosen = out.child->Control(chips_lib_controls::kName)->text;
  ASSERT_TRUE(out.child->Press(chips_lib_controls::kSelect).closed);
  EXPECT_EQ(form->Control(c::kKind)->value, package_kinds::kBga);
  EXPECT_EQ(form->Control(bga_controls::kBallCount)->text, "256");
  EXPECT_NE(w.Qfp(), nullptr);  // the package waits for the store
  EXPECT_EQ(form->Control(c::kName)->text, "U1");
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  ASSERT_EQ(w.package->GetPackageKind(), package_kinds::kBga);
  const auto& bga = static_cast<const CChipObjLayout_Bga&>(*w.package->Layout());
  EXPECT_EQ(bga.ballCount, 256);
  const CChipsBrowserNode_Dir* folder = libraries->BuiltIn()->GetFolder(package_kinds::kBga);
  const CChipObjLayout* library_package = nullptr;
  for (std::int32_t i = 0; i < folder->GetItemCount(); ++i)
    if (folder->GetItem(i)->GetName() == chosen) library_package = folder->GetItem(i)->GetLayout();
  ASSERT_NE(library_package, nullptr);
  EXPECT_NE(static_cast<const CChipObjLayout_Bga*>(library_package)->moldProps.get(), bga.moldProps.get());
}

}  // namespace chip_obj_props_dlg_form_test
}  // namespace modeller
