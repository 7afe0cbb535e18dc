#include <gtest/gtest.h>

#include <string>

#include "common/units/units_table.hpp"
#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/packages/chip_obj_props_dlg_form.hpp"
#include "modeller/forms/packages/package_sheets.hpp"
#include "modeller/forms/packages/package_working_copy.hpp"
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
#include "modeller/forms/materials/select_material_form.hpp"
#include "modeller/model/materials/material_obj.hpp"
#include "common/units/number_text.hpp"
#include "modeller/objects/packages/bga_layout.hpp"
#include "modeller/objects/packages/dip_layout.hpp"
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
  explicit World(std::int32_t kind = package_kinds::kQfp) {
    RegisterPackageKinds();
    f.doc.InitNewDocument();
    package.reset(new CChipObj(NewPackageLayout(kind)));
    package->SetName("U1");
    f.doc.GetRoot()->GetInterior()->AddChild(package.get());
    package->Layout()->SetDefaults(&f.doc);
    package->Rebuild();
    for (std::int32_t kind = 0; kind < 6; ++kind) CChipPropsTabs::LastPage(kind) = 0;
    f.doc.DocListeners().Add(&listener);
  }
  ~World() { f.doc.DocListeners().Remove(&listener); }
  std::unique_ptr<CPropDlgBaseForm> Open(std::function<CChipsManager*()> libraries = {}) {
    RegisterPackageForms(f.app.Services(), std::move(libraries));
    auto form = GetParametricKindForm(f.app.Services(), CChipObj::kClass.name)(
        *package, FormHost{.doc = &f.doc, .units = &f.app.Units(), .materials = materials});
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
  IMaterialSelector* materials = nullptr;
};

// The material selection as the application answers it: what was asked is kept, the answer set.
struct FakeSelector : IMaterialSelector {
  std::optional<MaterialChoice> SelectMaterial(const SelectMaterialRequest& request) override {
    ++calls;
    asked = request;
    for (int axis = 0; axis < 3; ++axis) request.material->GetParamDouble(kMatConductivityX + axis, template_k[axis], nullptr);
    if (!answer) return std::nullopt;
    return MaterialChoice{&solid, request.surfacePart ? &surface : nullptr};
  }
  CMaterialSolid solid;
  CMaterialSurface surface;
  bool answer = true;
  int calls = 0;
  SelectMaterialRequest asked;
  double template_k[3] = {-1, -1, -1};
};

const double* Conductivity(const Ref<CModelProps>& set) { return static_cast<const CProps_SBL&>(*set).conductivity; }

// The built parts whose solid conducts `kz` across.
int PartsOfConductivity(CNodeObj& node, double kz) {
  int n = 0;
  if (CCompObj* part = node.AsCompObj())
    if (const auto* block = dynamic_cast<const CProps_SBL*>(part->GetProps())) n += block->conductivity[2] == kz ? 1 : 0;
  if (CGroupObj* group = node.AsGroupObj())
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) n += PartsOfConductivity(*group->GetChildAt(i), kz);
  return n;
}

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

// "Material..." applies to the pages of the parts with a thermal set: it offers the library
// material closest to the part's conductivities and gives the part the chosen solid's three;
// Cancel of the package puts the part's own back, OK keeps the chosen ones.
TEST(ChipObjPropsDlgForm, MaterialFollowsThePageAndGivesThePartTheChosenConductivities) {
  World w;
  FakeSelector selector;
  selector.solid.Init("Anisotropic", 237, 120, 30, 2700, 900, kSolidMetals);
  w.materials = &selector;
  const double opening = Conductivity(w.Qfp()->leadProps)[0];
  auto form = w.Open();
  // Package, Mold, Leads, Die, Paddle, Compact Model.
  const bool offered[] = {false, true, true, true, false, false};
  for (int page = 0; page < 6; ++page) {
    form->Choose(kSheetTabs, page);
    EXPECT_EQ(form->Control(c::kMaterial)->enabled, offered[page]) << page;
  }
  form->Choose(kSheetTabs, 2);
  ASSERT_FALSE(form->Press(c::kMaterial).refusal);
  ASSERT_EQ(selector.calls, 1);
  EXPECT_EQ(selector.template_k[0], opening);
  EXPECT_EQ(selector.asked.compare, 1u | 2u | 4u);
  EXPECT_FALSE(selector.asked.surfacePart);
  const double* k = Conductivity(w.Qfp()->leadProps);
  EXPECT_EQ(k[0], 237);
  EXPECT_EQ(k[1], 120);
  EXPECT_EQ(k[2], 30);
  EXPECT_NE(Conductivity(w.Qfp()->moldProps)[0], 237) << "only the page's part";
  ASSERT_TRUE(form->Press(form_buttons::kCancel).closed);
  EXPECT_EQ(Conductivity(w.Qfp()->leadProps)[0], opening);

  form = w.Open();
  form->Choose(kSheetTabs, 2);
  ASSERT_FALSE(form->Press(c::kMaterial).refusal);
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_EQ(Conductivity(w.Qfp()->leadProps)[2], 30);
  EXPECT_GE(PartsOfConductivity(*w.package, 30), 3) << "the leads are rebuilt with it";
}

// A page that does not read or fails its checks is refused before the selection opens; a
// cancelled selection changes nothing.
TEST(ChipObjPropsDlgForm, MaterialRefusesAPageThatDoesNotPassAndACancelledChoiceChangesNothing) {
  World w;
  FakeSelector selector;
  selector.solid.Init("Copper", 390, 390, 390, 8900, 385, kSolidMetals);
  w.materials = &selector;
  auto form = w.Open();
  form->Choose(kSheetTabs, 3);
  const double die = Conductivity(w.Qfp()->dieProps)[0];
  ASSERT_TRUE(form->SetText(q::kDieWidth, "wide"));
  PressOutcome out = form->Press(c::kMaterial);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->message, form_messages::kNotANumber);
  ASSERT_TRUE(form->SetText(q::kDieWidth, "0"));
  out = form->Press(c::kMaterial);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->message, 443);
  EXPECT_EQ(selector.calls, 0);
  ASSERT_TRUE(form->SetText(q::kDieWidth, "2"));
  selector.answer = false;
  EXPECT_FALSE(form->Press(c::kMaterial).refusal);
  EXPECT_EQ(selector.calls, 1);
  EXPECT_EQ(Conductivity(w.Qfp()->dieProps)[0], die);
}

// The pages' own "Material" buttons beside a conductivity field: the field shows the chosen
// solid's conductivity in the current unit and OK stores it, for every kind that has one.
TEST(ChipObjPropsDlgForm, APagesMaterialButtonFillsItsConductivityField) {
  struct Case {
    std::int32_t kind;
    int page, button, field;
    double (*stored)(const CChipObjLayout&);
  };
  const Case cases[] = {
      {package_kinds::kQfp, 4, qfp_controls::kAttachMaterial, qfp_controls::kAttachConductivity,
       [](const CChipObjLayout& l) { return static_cast<const CChipObjLayout_Qfp&>(l).attachConductivity; }},
      {package_kinds::kDip, 4, dip_controls::kAttachMaterial, dip_controls::kAttachConductivity,
       [](const CChipObjLayout& l) { return static_cast<const CChipObjLayout_Dip&>(l).attachConductivity; }},
      {package_kinds::kTO, 5, to_controls::kAttachMaterial, to_controls::kAttachConductivity,
       [](const CChipObjLayout& l) { return static_cast<const CChipObjLayout_TO2&>(l).attachConductivity; }},
      {package_kinds::kBga, 3, bga_controls::kMaskMaterial, bga_controls::kMaskConductivity,
       [](const CChipObjLayout& l) { return static_cast<const CChipObjLayout_Bga&>(l).maskConductivity; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    World w(k.kind);
    FakeSelector selector;
    selector.solid.Init("Epoxy", 0.5, 0.5, 0.5, 1200, 1000, kSolidOthers);
    w.materials = &selector;
    // Conductivity shown in BTU/hr ft F: the field, the template and the store each convert.
    auto& unit = w.f.app.Units().Category(unit_categories::kThermalConductivity);
    unit.current = 1;
    const double factor = w.f.app.Units().FromSICurrent(unit_categories::kThermalConductivity, 1, false);
    ASSERT_NE(factor, 1);
    auto form = w.Open();
    form->Choose(kSheetTabs, k.page);
    ASSERT_TRUE(form->SetText(k.field, common::FormatDouble(3 * factor)));
    ASSERT_FALSE(form->Press(k.button).refusal);
    ASSERT_EQ(selector.calls, 1);
    EXPECT_NEAR(selector.template_k[0], 3, 3e-5);  // through the shown text's digits
    EXPECT_EQ(form->Control(k.field)->text, common::FormatDouble(0.5 * factor));
    ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
    EXPECT_NEAR(k.stored(*w.package->Layout()), 0.5, 5e-6);
  }
}

// A kind chosen but not yet applied: its sheet's parts have their sets, so "Edit..." opens on
// them and "Material..." changes them, and Apply hands what was chosen to the package.
TEST(ChipObjPropsDlgForm, ANewKindsPartsAreEditedBeforeItsApply) {
  World w;
  RegisterPropertyForms();
  FakeSelector selector;
  selector.solid.Init("Copper", 390, 390, 390, 8900, 385, kSolidMetals);
  w.materials = &selector;
  auto form = w.Open();
  struct Case {
    std::int32_t kind;
    int page, edit;
  };
  for (const Case& k : {Case{package_kinds::kBga, 1, bga_controls::kMoldEdit}, Case{package_kinds::kDip, 3, dip_controls::kDieEdit},
                        Case{package_kinds::kTO, 1, to_controls::kMoldEdit}}) {
    ASSERT_FALSE(form->Choose(c::kKind, k.kind));
    form->Choose(kSheetTabs, k.page);
    const PressOutcome edit = form->Press(k.edit);
    EXPECT_TRUE(edit.known) << k.kind;
    EXPECT_NE(edit.child, nullptr) << k.kind;
    ASSERT_TRUE(form->Control(c::kMaterial)->enabled) << k.kind;
    const int before = selector.calls;
    EXPECT_FALSE(form->Press(c::kMaterial).refusal) << k.kind;
    EXPECT_EQ(selector.calls, before + 1) << k.kind;
  }
  ASSERT_FALSE(form->Press(c::kApply).refusal);
  const auto* to = dynamic_cast<const CChipObjLayout_TO2*>(w.package->Layout());
  ASSERT_NE(to, nullptr);
  EXPECT_EQ(Conductivity(to->moldProps)[0], 390);
  EXPECT_NE(Conductivity(to->dieProps)[0], 390) << "only the page's part";
  EXPECT_GE(PartsOfConductivity(*w.package, 390), 1) << "the mold is rebuilt with it";
}

}  // namespace chip_obj_props_dlg_form_test
}  // namespace modeller
