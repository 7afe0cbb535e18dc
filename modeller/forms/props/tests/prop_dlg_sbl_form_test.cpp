#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modeller/forms/frame/tests/probe_source_support.hpp"
#include "modeller/forms/frame/tests/one_object_project.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/forms/materials/select_material_form.hpp"
#include "modeller/forms/props/prop_dlg_hsx_form.hpp"
#include "modeller/forms/props/prop_dlg_sbl_form.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/props_hooks.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/solid_block.hpp"

namespace modeller {
namespace prop_dlg_sbl_form_test {

using doc_testing::OneObjectProject;
namespace c = sbl_controls;

struct Physics {
  bool radiation = true;
  int radiationModel = 0;
  bool transient = false;
  bool solar = false;
};

// A project with one block, current, under the given physics.
struct World : OneObjectProject {
  explicit World(Physics p = {}) {
    f.app.Preferences().undoDepth = 10;
    f.app.Preferences().temporalBehaviour = p.transient ? 1 : 0;
    f.doc.InitNewDocument();
    CGlobalSettings* g = f.doc.GetGlobalSettings();
    g->bEnableRadiation = p.radiation ? 1 : 0;
    g->nRadiationModel = p.radiationModel;
    g->bSolarEnabled = p.solar ? 1 : 0;
    block = static_cast<CProps_SBL*>(Place(kPropsSBL, kGeomBox, "B")->GetProps());
  }
  ~World() { f.app.Units().Category(unit_categories::kTemperature).current = 0; }
  std::unique_ptr<CPropDlgSBLForm> Open(bool modeless, IMaterialSelector* materials = nullptr) {
    if (modeless) ShowModeless();
    return Opened(std::make_unique<CPropDlgSBLForm>(
                      FormHost{.doc = &f.doc, .units = &f.app.Units(), .materials = materials}, *block),
                  modeless);
  }
  CProps_SBL* block = nullptr;
};

TEST(PropDlgSBLFormTest, AModelessOkTellsTheEmissivityAfterThePropertiesAndEndsTheEdit) {
  using namespace doc_hints;
  struct Case {
    const char* emissivity;
    std::vector<std::uint64_t> hints;
  };
  for (const Case& k : {Case{"0.5", {kPropertiesDone, kElementSettings}}, Case{"0.9", {kPropertiesDone}}}) {
    World w;
    auto form = w.Open(true);
    const std::int32_t steps = w.f.doc.UndoPosition();
    ASSERT_TRUE(form->SetText(c::kEmissivity, k.emissivity));
    ASSERT_TRUE(form->SetText(c::kLamX, "12"));
    EXPECT_TRUE(form->Press(1).closed);
    EXPECT_EQ(w.Hints(), k.hints) << k.emissivity;
    EXPECT_EQ(w.f.doc.UndoPosition(), steps + 1);
    EXPECT_FALSE(w.f.doc.IsObjectDialogOpen());
    EXPECT_TRUE(w.f.doc.IsModified());
    EXPECT_EQ(w.block->conductivity[2], 12);  // isotropic: y and z follow x
  }
}

TEST(PropDlgSBLFormTest, RefusalsNameTheirLimitAndControlAndStoreNothing) {
  struct Case {
    const char* name;
    Physics physics;
    int control;
    const char* typed;
    int message;  // 0: accepted
    const char* text;
  };
  const Case cases[] = {
      {"emissivity 1", {}, c::kEmissivity, "1", 447, "Please enter a number less than 1."},
      {"emissivity 0", {}, c::kEmissivity, "0", 443, "Please enter a number greater than 0."},
      {"emissivity 0.99", {}, c::kEmissivity, "0.99", 0, ""},
      {"conductivity -1", {}, c::kLamX, "-1", 441, "Please enter a number greater than or equal to 0."},
      {"conductivity 0", {}, c::kLamX, "0", 0, ""},
      {"solar absorptivity 1", {.solar = true}, c::kSolar, "1", 0, ""},
      {"solar absorptivity 1.5", {.solar = true}, c::kSolar, "1.5", 445, "Please enter a number less than or equal to 1."},
      {"maximum temperature a word", {}, c::kMaxTemp, "hot", 515, "Please enter a number"},
      {"power -3", {}, c::kPower, "-3", 0, ""},
  };
  for (const Case& k : cases) {
    World w(k.physics);
    auto form = w.Open(false);
    ASSERT_TRUE(form->SetText(k.control, k.typed)) << k.name;
    const PressOutcome out = form->Press(1);
    EXPECT_EQ(out.closed, k.message == 0) << k.name;
    if (k.message == 0) continue;
    ASSERT_TRUE(out.refusal) << k.name;
    EXPECT_EQ(out.refusal->message, k.message) << k.name;
    EXPECT_EQ(out.refusal->text, k.text) << k.name;
    EXPECT_EQ(out.refusal->control, k.control) << k.name;
    EXPECT_EQ(w.block->emissivity, 0.9) << k.name;
    EXPECT_EQ(w.block->conductivity[0], 167.473) << k.name;
  }
}

TEST(PropDlgSBLFormTest, PhysicsSwitchesEnableTheirControls) {
  struct Case {
    const char* name;
    Physics physics;
    int control;
    int panel;
    bool enabled;
  };
  const int ht = c::kHeatTransferPanel;
  const Case cases[] = {
      {"steady: density", {}, c::kDensity, ht, false},
      {"steady: heat capacity", {}, c::kHeatCapacity, ht, false},
      {"steady: initial temperature", {}, c::kInitialTemp, ht, false},
      {"transient: density", {.transient = true}, c::kDensity, ht, true},
      {"transient: initial temperature", {.transient = true}, c::kInitialTemp, ht, true},
      {"no radiation: emissivity", {.radiation = false}, c::kEmissivity, kDialogItself, false},
      {"radiation model 0: the switch", {}, c::kEnableEmissivity, kDialogItself, false},
      {"radiation model 1: the switch", {.radiationModel = 1}, c::kEnableEmissivity, kDialogItself, true},
      {"no solar: absorptivity", {}, c::kSolar, kDialogItself, false},
      {"isotropic: y", {}, c::kLamY, ht, false},
  };
  for (const Case& k : cases) {
    World w(k.physics);
    auto form = w.Open(false);
    const FormControl* control = form->Controls().FindIn(k.control, k.panel);
    ASSERT_NE(control, nullptr) << k.name;
    EXPECT_EQ(control->enabled, k.enabled) << k.name;
  }
  // Without radiation an emissivity of 1 from a file is not checked.
  World w({.radiation = false});
  w.block->emissivity = 1;
  EXPECT_TRUE(w.Open(false)->Press(1).closed);
}

// A model switch is refused while a value is: the choice returns, its panel stays.
TEST(PropDlgSBLFormTest, AModelSwitchWithAnInvalidValueIsRefused) {
  World w;
  auto form = w.Open(false);
  ASSERT_TRUE(form->SetText(c::kLamX, "-1"));
  const Check refused = form->Choose(c::kModel, 0);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->control, c::kLamX);
  EXPECT_EQ(form->Control(c::kModel)->value, 1);
  EXPECT_EQ(form->ShownPanel(), c::kHeatTransferPanel);
  ASSERT_TRUE(form->SetText(c::kLamX, "3"));
  EXPECT_FALSE(form->Choose(c::kModel, 0));
  EXPECT_EQ(form->ShownPanel(), c::kTemperaturePanel);
  EXPECT_TRUE(form->Press(1).closed);
  EXPECT_EQ(w.block->blockType, CProps_SBL::kSpecifiedTemperature);
  EXPECT_EQ(w.block->conductivity[1], 3);
}

TEST(PropDlgSBLFormTest, AColdPlateBlockKeepsItsModelAndAModelFromOutsideOpensAsConduction) {
  struct Case {
    std::int32_t stored;
    std::size_t items;
    std::int32_t shown, after_ok;
  };
  for (const Case& k : {Case{2, 3, 2, 2}, Case{7, 2, 1, 1}, Case{-1, 2, 1, 1}, Case{0, 2, 0, 0}}) {
    World w;
    w.block->blockType = k.stored;
    auto form = w.Open(false);
    EXPECT_EQ(form->Control(c::kModel)->items.size(), k.items) << k.stored;
    EXPECT_EQ(form->Control(c::kModel)->value, k.shown) << k.stored;
    EXPECT_EQ(form->ShownPanel(), k.shown) << k.stored;
    EXPECT_TRUE(form->Press(1).closed);
    EXPECT_EQ(w.block->blockType, k.after_ok) << k.stored;
  }
}

// Values show in the current unit on every panel; a typed one is stored in SI. Two panels hold a
// control 10478: the shown panel's is the one typed into.
TEST(PropDlgSBLFormTest, TemperaturesShowInTheCurrentUnitOnEveryPanelAndStoreKelvin) {
  World w;
  w.f.app.Units().Category(unit_categories::kTemperature).current = 1;  // °C
  w.block->blockType = CProps_SBL::kLiquidCooled;
  auto form = w.Open(false);
  EXPECT_EQ(form->Controls().FindIn(c::kTemperature, c::kTemperaturePanel)->text, "20");
  EXPECT_EQ(form->Controls().FindIn(c::kMaxTemp, c::kHeatTransferPanel)->text, "300");
  ASSERT_TRUE(form->SetText(c::kInletTemp, "40"));
  EXPECT_EQ(form->Controls().FindIn(c::kTemperature, c::kTemperaturePanel)->text, "20");
  EXPECT_TRUE(form->Press(1).closed);
  EXPECT_DOUBLE_EQ(w.block->inletTemperature, 313.15);
  EXPECT_DOUBLE_EQ(w.block->specifiedTemperature.GetIndependentValue(), 293.15);
}


// "Material...": the typed values go to the selection as the template, and the chosen solid's
// and surface's values come back into the fields; Cancel there changes nothing.
struct FakeSelector : IMaterialSelector {
  std::optional<MaterialChoice> SelectMaterial(const SelectMaterialRequest& request) override {
    ++calls;
    double v = -1;
    if (request.material != nullptr) request.material->GetParamDouble(kMatConductivityX, v, nullptr);
    template_k = v;
    compare = request.compare;
    surface_part = request.surfacePart;
    solid_only = request.accepted.size() == 1 && request.accepted[0] == &CMaterialSolid::kClass;
    if (!answer) return std::nullopt;
    return MaterialChoice{&solid, &surface};
  }
  CMaterialSolid solid;
  CMaterialSurface surface;
  bool answer = true;
  int calls = 0;
  double template_k = 0;
  std::uint32_t compare = 0;
  bool surface_part = false, solid_only = false;
};

TEST(PropDlgSBLForm, MaterialTakesTheChosenValues) {
  World w({.transient = true});
  FakeSelector selector;
  selector.solid.Init("Al", 237, 237, 237, 2700, 900, kSolidMetals);
  selector.surface.Init("Paint", 0.8, 0.3);
  auto form = w.Open(false, &selector);
  ASSERT_TRUE(form->SetText(c::kLamX, "12"));
  selector.answer = false;
  EXPECT_FALSE(form->Press(c::kMaterial).refusal.has_value());
  EXPECT_EQ(form->Controls().Find(c::kLamX, form->ShownPanel())->text, "12") << "cancelled: nothing changes";
  EXPECT_EQ(selector.template_k, 12);
  EXPECT_EQ(selector.compare, 1u | 2u | 4u | 32u | 64u);
  EXPECT_TRUE(selector.surface_part);
  EXPECT_TRUE(selector.solid_only);

  ASSERT_FALSE(form->SetTable(c::kDensity, {300, 1000, 400, 900}).refusal);
  selector.answer = true;
  EXPECT_FALSE(form->Press(c::kMaterial).refusal.has_value());
  EXPECT_TRUE(form->Control(c::kDensity)->enabled) << "the material's density replaces the table";
  EXPECT_EQ(form->Controls().Find(c::kDensity, form->ShownPanel())->text, "2700");
  EXPECT_TRUE(form->Press(1).closed);
  EXPECT_EQ(w.block->conductivity[1], 237);
  EXPECT_EQ(w.block->emissivity, 0.8);
  EXPECT_EQ(w.block->solarAbsorptivity, 0.3);
  EXPECT_FALSE(w.block->density.IsDependent());
  EXPECT_EQ(w.block->density.GetIndependentValue(), 2700);

  // A value refused stops before the selection.
  World again;
  auto refused = again.Open(false, &selector);
  ASSERT_TRUE(refused->SetText(c::kEmissivity, "1"));
  const PressOutcome out = refused->Press(c::kMaterial);
  ASSERT_TRUE(out.refusal.has_value());
  EXPECT_EQ(out.refusal->message, form_messages::kBelow);
  EXPECT_EQ(selector.calls, 2);
}

// The "T Curve" tables of the conductivity, density and heat capacity: points refused by the
// material check leave everything as it was; a table taken reaches the block on OK only, and an
// emptied table makes the value constant again.
TEST(PropDlgSBLFormTest, TablesOfTheHeatTransferValuesAreCheckedAndStoredOnOk) {
  World w({.transient = true});
  auto form = w.Open(false);
  const TableOutcome negative = form->SetTable(c::kLamCurve, {-5, 10, 300, 20});
  ASSERT_TRUE(negative.refusal);
  EXPECT_EQ(negative.refusal->message, 1489);
  EXPECT_EQ(negative.refusal->text, "Please specify table function argument >= 0.");
  const TableOutcome zero = form->SetTable(c::kDensity, {300, 0});
  ASSERT_TRUE(zero.refusal);
  EXPECT_EQ(zero.refusal->message, 1490);
  EXPECT_TRUE(form->Control(c::kLamX)->enabled);

  EXPECT_FALSE(form->SetTable(c::kLamCurve, {400, 150, 300, 200}).refusal);
  EXPECT_FALSE(form->Control(c::kLamX)->enabled);  // the table, not x's constant, gives k now
  EXPECT_FALSE(w.block->conductivityCurve.IsDependent());
  form->SetText(c::kPower, "7.5");
  EXPECT_FALSE(form->SetTable(c::kHeatCapacity, {300, 900}).refusal);
  EXPECT_FALSE(form->Control(c::kHeatCapacity)->enabled);
  EXPECT_FALSE(form->SetTable(c::kHeatCapacity, {}).refusal);
  EXPECT_TRUE(form->Control(c::kHeatCapacity)->enabled);  // constant again, typed again
  EXPECT_EQ(form->Control(c::kPower)->text, "7.5");       // a table leaves typed values alone
  EXPECT_FALSE(form->Press(form_buttons::kOk).refusal);
  ASSERT_TRUE(w.block->conductivityCurve.IsDependent());
  const CPieceLinearFunc& k = *w.block->conductivityCurve.GetFunction();
  ASSERT_EQ(k.GetCount(), 2);
  EXPECT_EQ(k.At(0), (TPlfPoint{300, 200}));  // sorted by temperature
  EXPECT_EQ(k.At(1), (TPlfPoint{400, 150}));
  EXPECT_FALSE(w.block->heatCapacity.IsDependent());
  EXPECT_EQ(w.block->heatCapacity.GetFunction(), nullptr);
  EXPECT_FALSE(w.block->density.IsDependent());
}

TEST(PropDlgSBLFormTest, ASteadyRunOffersNoDensityTableAndTwoEqualTemperaturesAreRefused) {
  World w;
  auto form = w.Open(false);
  EXPECT_FALSE(form->SetTable(c::kDensity, {300, 1000}).known);
  EXPECT_FALSE(form->SetTable(c::kLamX, {300, 1}).known);  // x's edit is no table editor
  const TableOutcome twice = form->SetTable(c::kLamCurve, {300, 1, 300, 2});
  EXPECT_TRUE(twice.known);
  EXPECT_FALSE(twice.failure.empty());
  EXPECT_TRUE(form->Control(c::kLamX)->enabled);
}

// The table dialog as its window runs it: "T Curve" opens it over the block's dialog on a copy
// of the value's table; its OK refuses a point the material check refuses and stays open, takes
// the points otherwise (the constant's edit gives way to "Edit Table..."), and only the block
// dialog's OK writes the block. "T Curve" pressed on a table makes the constant again but keeps
// the points for the next opening; Cancel of the table dialog changes nothing.
TEST(PropDlgSBLFormTest, TCurveOpensTheTableDialogWhoseOkHandsItsPointsToTheBlockDialog) {
  World w({.transient = true});
  auto form = w.Open(false);
  const int ht = c::kHeatTransferPanel;
  const PressOutcome opened = form->Press(c::kLamTCurve);
  auto* table = dynamic_cast<CTableDlgForm*>(opened.child.get());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Caption(), "Temperature Dependent Thermal Conductivity");
  EXPECT_EQ(table->Table().GetPointCount(), 0);
  ASSERT_TRUE(table->SetTable(linear_func_controls::kGrid, {-5, 10, 300, 20}).known);
  const PressOutcome refused = table->Press(form_buttons::kOk);
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->message, 1489);
  EXPECT_EQ(refused.refusal->control, linear_func_controls::kGrid);
  EXPECT_FALSE(table->Closed());
  EXPECT_EQ(table->Table().GetSelectedPoint(), 0);  // the refused row
  EXPECT_EQ(form->Controls().FindIn(c::kLamTCurve, ht)->value, 0);
  ASSERT_TRUE(table->SetTable(linear_func_controls::kGrid, {400, 150, 300, 200}).failure.empty());
  EXPECT_TRUE(table->Press(form_buttons::kOk).closed);
  EXPECT_EQ(form->Controls().FindIn(c::kLamTCurve, ht)->value, 1);
  EXPECT_TRUE(form->Controls().FindIn(c::kLamCurve + kTableButtonOffset, ht)->shown);
  EXPECT_FALSE(form->Control(c::kLamX)->enabled);
  EXPECT_FALSE(w.block->conductivityCurve.IsDependent());  // the block dialog's OK writes it

  // "Edit Table..." opens the points taken; its Cancel keeps them, whatever was done inside.
  auto again = std::dynamic_pointer_cast<CTableDlgForm>(form->Press(c::kLamCurve + kTableButtonOffset).child);
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(again->Table().GetPointCount(), 2);
  again->Press(linear_func_controls::kRemoveAll);
  EXPECT_EQ(again->Table().GetPointCount(), 0);
  EXPECT_TRUE(again->Press(form_buttons::kCancel).closed);
  EXPECT_EQ(form->Controls().FindIn(c::kLamTCurve, ht)->value, 1);

  // The heat capacity: a table, then "T Curve" again makes it constant and keeps the points.
  auto capacity = std::dynamic_pointer_cast<CTableDlgForm>(form->Press(c::kHeatCapacityTCurve).child);
  ASSERT_NE(capacity, nullptr);
  capacity->SetTable(c::kHeatCapacity, {300, 900, 350, 950});
  capacity->Press(form_buttons::kOk);
  EXPECT_FALSE(form->Control(c::kHeatCapacity)->enabled);
  EXPECT_FALSE(form->Press(c::kHeatCapacityTCurve).child);
  EXPECT_TRUE(form->Control(c::kHeatCapacity)->enabled);
  EXPECT_FALSE(form->Controls().FindIn(c::kHeatCapacity + kTableButtonOffset, ht)->shown);
  auto reopened = std::dynamic_pointer_cast<CTableDlgForm>(form->Press(c::kHeatCapacityTCurve).child);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->Table().GetPointCount(), 2);
  reopened->Press(form_buttons::kCancel);

  EXPECT_TRUE(form->Press(form_buttons::kOk).closed);
  ASSERT_TRUE(w.block->conductivityCurve.IsDependent());
  const CPieceLinearFunc& k = *w.block->conductivityCurve.GetFunction();
  ASSERT_EQ(k.GetCount(), 2);
  EXPECT_EQ(k.At(0), (TPlfPoint{300, 200}));
  EXPECT_EQ(k.At(1), (TPlfPoint{400, 150}));
  EXPECT_FALSE(w.block->heatCapacity.IsDependent());
}

// A conductivity table holds for all three directions: "T Curve" is offered on an isotropic
// block only, and clearing "Isotropic" turns a table back into the constant.
TEST(PropDlgSBLFormTest, AnAnisotropicBlockLeavesItsConductivityTable) {
  World w;
  auto form = w.Open(false);
  auto table = std::dynamic_pointer_cast<CTableDlgForm>(form->Press(c::kLamTCurve).child);
  ASSERT_NE(table, nullptr);
  table->SetTable(c::kLamCurve, {300, 10});
  table->Press(form_buttons::kOk);
  EXPECT_FALSE(form->Control(c::kLamX)->enabled);
  EXPECT_FALSE(form->SetCheck(c::kIsotropic, false));
  EXPECT_TRUE(form->Control(c::kLamX)->enabled);
  EXPECT_EQ(form->Controls().FindIn(c::kLamTCurve, c::kHeatTransferPanel)->value, 0);
  EXPECT_FALSE(form->Press(c::kLamTCurve).known);  // disabled while anisotropic
  EXPECT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_FALSE(w.block->conductivityCurve.IsDependent());
}

// The block's power has the heat source's kinds on the heat-transfer panel: T Curve from the
// popup opens its table, Joule Heating shows "Edit..." for the Joule dialog; the kind, the table
// and the current reach the block's heat source on OK only.
TEST(PropDlgSBLFormTest, ThePowerKindsOfTheHeatSourceReachTheBlocksPowerOnOk) {
  World w;
  probe_source_support::AddProbe(w.f.doc);
  std::vector<int> menu = {hsx_controls::kCurveItem};
  FormHost host{.doc = &w.f.doc, .units = &w.f.app.Units()};
  host.selectPowerType = [&menu](int, bool) {
    const int chosen = menu.empty() ? 0 : menu.front();
    if (!menu.empty()) menu.erase(menu.begin());
    return chosen;
  };
  CPropDlgSBLForm form(host, *w.block);
  form.Open();
  const int ht = c::kHeatTransferPanel;
  auto table = std::dynamic_pointer_cast<CTableDlgForm>(form.Press(hsx_controls::kMenuButton).child);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Caption(), "Temperature Dependent Power = F(T1 - T2)");
  table->SetTable(hsx_controls::kPower, {0, 1, 20, 3});
  probe_source_support::NameTheProbe(*table, "20");
  EXPECT_TRUE(table->Press(form_buttons::kOk).closed);
  EXPECT_EQ(form.PowerKind(), CProps_HSx::kTemperature);
  EXPECT_FALSE(form.Controls().FindIn(c::kPower, ht)->enabled);
  EXPECT_EQ(w.block->heatSource->powerMode, CProps_HSx::kConstant);  // not before OK

  menu = {hsx_controls::kJouleItem};
  EXPECT_FALSE(form.Press(hsx_controls::kMenuButton).child);
  EXPECT_TRUE(form.Controls().FindIn(hsx_controls::kEditJoule, ht)->shown);
  EXPECT_FALSE(form.Controls().FindIn(c::kPower, ht)->shown);
  const PressOutcome joule = form.Press(hsx_controls::kEditJoule);
  ASSERT_NE(joule.child, nullptr);
  EXPECT_TRUE(joule.child->SetText(hsx_controls::kCurrent, "2.5"));
  EXPECT_TRUE(joule.child->Press(form_buttons::kOk).closed);
  EXPECT_EQ(w.block->heatSource->current, CProps_HS3().current);  // still the copy's only

  EXPECT_TRUE(form.Press(form_buttons::kOk).closed);
  EXPECT_EQ(w.block->heatSource->powerMode, CProps_HSx::kJoule);
  EXPECT_EQ(w.block->heatSource->current, 2.5);
  ASSERT_TRUE(w.block->heatSource->tempPower.GetFunction() != nullptr);
  EXPECT_EQ(w.block->heatSource->tempPower.GetFunction()->GetCount(), 2);  // kept for T Curve again
}

// From an import's window an isotropic block stays isotropic; an anisotropic one keeps its box.
TEST(PropDlgSBLFormTest, LockIsotropyHoldsAnIsotropicBlockOnly) {
  for (const bool equal : {true, false}) {
    World w;
    w.block->conductivity[2] = equal ? w.block->conductivity[0] : w.block->conductivity[0] + 1;
    CPropDlgSBLForm form(FormHost{.doc = &w.f.doc, .units = &w.f.app.Units()}, *w.block);
    form.LockIsotropy();
    form.Open();
    EXPECT_EQ(form.Controls().FindIn(c::kIsotropic, c::kHeatTransferPanel)->enabled, !equal) << equal;
    bool known = false;
    form.SetCheck(c::kIsotropic, false, &known);
    EXPECT_EQ(known, !equal) << "a locked box takes no click";
  }
}

// Several blocks at once, on one set: no maximum temperature (the set's own stays), the distribute
// switch given back as the user left it, and the power's Joule kind edited as for one block
// ("Edit..." opens the Joule dialog whose current reaches the set on OK).
TEST(PropDlgSBLFormTest, TheSeveralBlocksVariantGivesBackTheDistributeSwitchAndEditsJoule) {
  for (const bool on : {false, true}) {
    World w;
    w.block->maxTemperature = 400;
    std::vector<int> menu = {hsx_controls::kJouleItem};
    FormHost host{.doc = &w.f.doc, .units = &w.f.app.Units()};
    host.selectPowerType = [&menu](int, bool) {
      const int chosen = menu.empty() ? 0 : menu.front();
      if (!menu.empty()) menu.erase(menu.begin());
      return chosen;
    };
    CPropDlgSBLForm form(host, *w.block, true);
    form.SetDistributePower(!on);
    form.Open();
    const int ht = c::kHeatTransferPanel;
    EXPECT_EQ(form.Controls().FindIn(c::kMaxTemp, ht), nullptr);
    EXPECT_EQ(form.Controls().FindIn(c::kDistributePower, ht)->value, on ? 0 : 1);
    EXPECT_FALSE(form.SetCheck(c::kDistributePower, on));
    EXPECT_FALSE(form.Press(hsx_controls::kMenuButton).child);
    ASSERT_TRUE(form.Controls().FindIn(hsx_controls::kEditJoule, ht)->shown);
    EXPECT_TRUE(form.Controls().FindIn(hsx_controls::kJoule, ht)->enabled);
    const PressOutcome joule = form.Press(hsx_controls::kEditJoule);
    ASSERT_NE(joule.child, nullptr);
    EXPECT_TRUE(joule.child->SetText(hsx_controls::kCurrent, "3"));
    EXPECT_TRUE(joule.child->Press(form_buttons::kOk).closed);
    ASSERT_TRUE(form.Press(form_buttons::kOk).closed);
    EXPECT_EQ(form.GetDistributePower(), on);
    EXPECT_EQ(w.block->heatSource->powerMode, CProps_HSx::kJoule);
    EXPECT_EQ(w.block->heatSource->current, 3);
    EXPECT_EQ(w.block->maxTemperature, 400);
  }
  World w;
  EXPECT_EQ(w.Open(false)->Controls().FindIn(c::kDistributePower, c::kHeatTransferPanel), nullptr);
}

}  // namespace prop_dlg_sbl_form_test
}  // namespace modeller
