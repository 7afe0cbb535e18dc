#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modeller/forms/frame/tests/one_object_project.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/forms/frame/tests/probe_source_support.hpp"
#include "modeller/forms/props/prop_dlg_pvr2_form.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/porous_planar.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/model/props/props_hooks.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"

namespace modeller {
namespace prop_dlg_pvr2_form_test {

using doc_testing::OneObjectProject;
namespace pvr = pvr_controls;

// A project holding one porous volume of size (0.2, 0.1, 0.5), current, heat transfer on.
struct World : OneObjectProject {
  World() {
    f.app.Preferences().undoDepth = 10;
    f.doc.InitNewDocument();
    const double size[3] = {0.2, 0.1, 0.5};
    set = static_cast<CProps_PVR*>(Place(kPropsPVR, kGeomBox, "P", size)->GetProps());
  }
  std::unique_ptr<CPropDlgPVR2Form> Open(bool modeless = false) {
    if (modeless) ShowModeless();
    return Opened(std::make_unique<CPropDlgPVR2Form>(FormHost{.doc = &f.doc, .units = &f.app.Units()}, *set, comp),
                  modeless);
  }
  double Size(int axis) const {
    double size[3] = {0, 0, 0};
    comp->GetSize(size);
    return size[axis];
  }
  CProps_PVR* set = nullptr;
};

// The page shown when a dialog stored is where the next one opens; Cancel leaves it; a passing
// Apply ends on "Heat Properties" while the page remembered is the one the user was on.
TEST(PropDlgPVR2FormTest, TheNextDialogOpensOnThePageLastStored) {
  World w;
  {
    auto form = w.Open();
    EXPECT_EQ(form->Page(), pvr::kModelPage);
    form->SelectPage(pvr::kFlowPage);
    ASSERT_TRUE(form->Press(1).closed);
  }
  auto again = w.Open();
  EXPECT_EQ(again->Page(), pvr::kFlowPage);
  ASSERT_FALSE(again->Choose(pvr::kPages, pvr::kModelPage));
  EXPECT_EQ(again->Page(), pvr::kModelPage);
  ASSERT_TRUE(again->Press(2).closed);
  auto third = w.Open();
  EXPECT_EQ(third->Page(), pvr::kFlowPage) << "a cancelled dialog changes nothing";
  ASSERT_FALSE(third->Press(10017).refusal);
  EXPECT_EQ(third->Page(), pvr::kHeatPage);
  // Remembered by the program the document belongs to, not by the forms.
  EXPECT_EQ(w.f.app.Dialogs().Page(CPropDlgPVR2Form::kMemoryName, pvr::kPageCount), pvr::kFlowPage);
  doc_testing::DocFixture other;
  EXPECT_EQ(other.app.Dialogs().Page(CPropDlgPVR2Form::kMemoryName, pvr::kPageCount), pvr::kModelPage);
}

// A kind switch checks and stores nothing; it chooses the panels, and the percent open shown is
// the stored one of the new kind.
TEST(PropDlgPVR2FormTest, AKindSwitchChoosesThePanelsAndShowsTheStoredPercentOpen) {
  World w;
  w.set->objectType = CProps_PVR::kCustom;
  w.set->thermalModel = 1;
  w.set->customOpenRatio = 0.4;
  auto form = w.Open();
  form->SelectPage(pvr::kHeatPage);
  EXPECT_EQ(form->ShownPanel(), pvr::kConjugatePanel);
  EXPECT_TRUE(form->Control(pvr::kMaterial)->enabled);
  ASSERT_TRUE(form->SetText(pvr::kPercentOpen, "120"));
  ASSERT_FALSE(form->Choose(pvr::kKind, CProps_PVR::kLibraryFilter));
  EXPECT_FALSE(form->Control(pvr::kPercentOpen)->shown);
  EXPECT_EQ(form->ShownPanel(), pvr::kFilterHeatPanel);
  EXPECT_FALSE(form->Control(pvr::kMaterial)->enabled);
  ASSERT_FALSE(form->Choose(pvr::kKind, CProps_PVR::kCustom));
  EXPECT_TRUE(form->Control(pvr::kPercentOpen)->shown);
  EXPECT_EQ(form->Control(pvr::kPercentOpen)->text, "40");
  EXPECT_EQ(w.set->objectType, CProps_PVR::kCustom);
  form->SelectPage(pvr::kFlowPage);
  EXPECT_EQ(form->ShownPanel(), pvr::kExpertPanel);
  EXPECT_FALSE(form->Control(pvr::kKind)->shown) << "the model page's radio stays on its page";
  ASSERT_FALSE(form->Choose(pvr::kThermalModel, 0));
  form->SelectPage(pvr::kHeatPage);
  EXPECT_EQ(form->ShownPanel(), pvr::kTemperaturePanel);
}

// One value typed, then OK: refused at its control with its page shown, or stored.
TEST(PropDlgPVR2FormTest, RefusalsShowTheirPageAndControl) {
  struct Case {
    const char* name;
    std::int32_t kind;
    std::int32_t mode;
    int control;
    const char* typed;
    bool refused;
    int page;
  };
  const Case cases[] = {
      {"percent open 0, custom", CProps_PVR::kCustom, 0, pvr::kPercentOpen, "0", true, pvr::kHeatPage},
      {"percent open 100, custom filter", CProps_PVR::kCustomFilter, 0, pvr::kPercentOpen, "100", true, pvr::kHeatPage},
      {"percent open 100 is not a filter's", CProps_PVR::kLibraryFilter, 0, pvr::kPercentOpen, "100", false, 0},
      {"constant flow 0", CProps_PVR::kCustomFilter, 0, pvr::kFlow, "0", true, pvr::kFlowPage},
      {"velocity 0", CProps_PVR::kCustomFilter, 1, pvr::kVelocity, "0", true, pvr::kFlowPage},
      {"pressure drop 0, flow row", CProps_PVR::kCustomFilter, 0, pvr::kPressureDrop, "0", true, pvr::kFlowPage},
      {"pressure drop 0, velocity row", CProps_PVR::kCustomFilter, 1, pvr::kPressureDrop, "0", true, pvr::kFlowPage},
      {"inertial resistance 0", CProps_PVR::kCustom, 0, pvr::kInertial, "0", false, 0},
      {"permeability 0", CProps_PVR::kCustom, 0, pvr::kPermeability, "0", true, pvr::kFlowPage},
      {"negative filter initial temperature", CProps_PVR::kLibraryFilter, 0, pvr::kInitialTemperature, "-1", true,
       pvr::kHeatPage},
  };
  for (const Case& k : cases) {
    World w;
    w.set->objectType = k.kind;
    w.set->flowSpec = k.mode;
    auto form = w.Open();
    const int panel = k.control == pvr::kInitialTemperature ? pvr::kFilterHeatPanel : k.kind;
    FormControl* c = k.control == pvr::kPercentOpen ? form->Controls().FindIn(k.control, kDialogItself)
                                                    : form->Controls().FindIn(k.control, panel);
    ASSERT_NE(c, nullptr) << k.name;
    c->text = k.typed;
    const PressOutcome out = form->Press(1);
    EXPECT_EQ(out.refusal.has_value(), k.refused) << k.name;
    if (!k.refused) continue;
    EXPECT_EQ(out.refusal->control, k.control) << k.name;
    EXPECT_EQ(form->Page(), k.page) << k.name;
    EXPECT_FALSE(form->Closed()) << k.name;
  }
}

// The solver refuses a curve point without a pressure drop: the dialog does first.
TEST(PropDlgPVR2FormTest, AFlowCurveWithAZeroPressureDropIsRefused) {
  World w;
  w.set->objectType = CProps_PVR::kCustomFilter;
  auto form = w.Open();
  form->SelectPage(pvr::kFlowPage);
  ASSERT_FALSE(form->SetTable(pvr::kFlow, {0, 0.01, 20, 0.05}).refusal);
  EXPECT_EQ(form->Control(pvr::kCurve)->value, 1);
  EXPECT_FALSE(form->Control(pvr::kPressureDrop)->enabled) << "a curve gives the pressure drops";
  const PressOutcome out = form->Press(1);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->message, 443);
  EXPECT_EQ(out.refusal->control, pvr::kFlow);
  ASSERT_FALSE(form->SetTable(pvr::kFlow, {1, 0.01, 20, 0.05}).refusal);
  ASSERT_TRUE(form->Press(1).closed);
  EXPECT_TRUE(w.set->pressureDropTable.IsDependent());
  EXPECT_DOUBLE_EQ(GetDependentPropMinArgument(w.set->pressureDropTable), 1.0);
}

// The velocity row shows the flow over the cross-section of the flow direction.
TEST(PropDlgPVR2FormTest, TheApproachVelocityFollowsTheFlowOverTheCrossSection) {
  World w;
  w.set->objectType = CProps_PVR::kCustomFilter;
  w.set->flowDirection = 0;
  auto form = w.Open();
  form->SelectPage(pvr::kFlowPage);
  ASSERT_TRUE(form->SetText(pvr::kFlow, "0.05"));
  EXPECT_EQ(form->Control(pvr::kVelocity)->text, "1");
  ASSERT_FALSE(form->Choose(pvr::kDirection, 2));
  EXPECT_EQ(form->Control(pvr::kVelocity)->text, "2.5");
  ASSERT_TRUE(form->Press(1).closed);
  EXPECT_EQ(w.set->flowDirection, 2);
  EXPECT_DOUBLE_EQ(w.set->pressureDropTable.GetIndependentValue(), 0.05);
  EXPECT_DOUBLE_EQ(w.set->customFilterVelocity, 2.5);

  // The velocity row given: a direction change keeps it and the flow follows.
  auto given = w.Open();
  given->SelectPage(pvr::kFlowPage);
  ASSERT_FALSE(given->Choose(pvr::kMode, 1));
  ASSERT_TRUE(given->SetText(pvr::kVelocity, "3"));
  EXPECT_EQ(given->Control(pvr::kFlow)->text, "0.06");
  ASSERT_FALSE(given->Choose(pvr::kDirection, 0));
  EXPECT_EQ(given->Control(pvr::kVelocity)->text, "3");
  EXPECT_EQ(given->Control(pvr::kFlow)->text, "0.15");
  ASSERT_TRUE(given->Press(1).closed);
  EXPECT_DOUBLE_EQ(w.set->customFilterVelocity, 3);
  EXPECT_DOUBLE_EQ(w.set->pressureDropTable.GetIndependentValue(), 0.15);
}

// A built-in filter stores its row, a pad's density and heat capacity as constants, the
// medium's conductivity on all axes, and makes the object as thick as the medium along the
// flow; custom coefficients change no size.
TEST(PropDlgPVR2FormTest, ABuiltInFilterStoresItsRowAndThicknessAlongTheFlow) {
  World w;
  w.set->objectType = CProps_PVR::kLibraryFilter;
  auto* table = new CPieceLinearFunc();
  table->Add(300, 2000);
  table->Add(400, 1900);
  w.set->density.SetDependenceFunc(table);
  auto form = w.Open(true);
  ASSERT_FALSE(form->Choose(pvr::kFilter, 9));
  ASSERT_FALSE(form->Choose(pvr::kDirection, 1));
  ASSERT_TRUE(form->Press(1).closed);
  form.reset();
  EXPECT_EQ(w.set->libraryFilter, 9);
  EXPECT_NEAR(w.set->filterRatedPressureDrop, 34.872446, 1e-9);
  EXPECT_DOUBLE_EQ(w.set->filterOpenRatio, 0.11);
  EXPECT_EQ(w.set->libraryFlowDirection, 1);
  EXPECT_DOUBLE_EQ(w.Size(1), 0.0254);
  EXPECT_DOUBLE_EQ(w.Size(0), 0.2);
  EXPECT_FALSE(w.set->density.IsDependent());
  EXPECT_DOUBLE_EQ(w.set->density.GetIndependentValue(), 70);
  EXPECT_DOUBLE_EQ(w.set->heatCapacity.GetIndependentValue(), 1045);
  for (double lam : w.set->conductivity) EXPECT_DOUBLE_EQ(lam, 0.026);
  EXPECT_EQ(w.Hints(), (std::vector<std::uint64_t>{doc_hints::kPropertiesDone, doc_hints::kMoved}));

  World custom;
  auto other = custom.Open(true);
  ASSERT_TRUE(other->Press(1).closed);
  other.reset();
  EXPECT_EQ(custom.Hints(), std::vector<std::uint64_t>{doc_hints::kPropertiesDone});
  EXPECT_DOUBLE_EQ(custom.Size(1), 0.1);
}

// A stored row outside the table opens on the first row and stores it.
TEST(PropDlgPVR2FormTest, AFilterRowOutsideTheTableOpensOnTheFirstRow) {
  for (const std::int32_t stored : {-1, 13, 1000}) {
    World w;
    w.set->objectType = CProps_PVR::kLibraryFilter;
    w.set->libraryFilter = stored;
    auto form = w.Open();
    EXPECT_EQ(form->Controls().FindIn(pvr::kFilter, pvr::kFilterPanel)->value, 0) << stored;
    ASSERT_TRUE(form->Press(1).closed);
    EXPECT_EQ(w.set->libraryFilter, 0) << stored;
    EXPECT_DOUBLE_EQ(w.set->filterRatedPressureDrop, GetFilterMedium(0).pressure_drop);
  }
}

// Cancel leaves the set as it was: the conductivity table's constant follows x only when the
// dialog stores.
TEST(PropDlgPVR2FormTest, CancelLeavesTheConductivityTableAsStored) {
  World w;
  w.set->conductivity[0] = 5.0;
  w.set->conductivityTable.SetValue(0.26);
  auto cancelled = w.Open();
  ASSERT_TRUE(cancelled->Press(2).closed);
  EXPECT_DOUBLE_EQ(w.set->conductivityTable.GetIndependentValue(), 0.26);
  auto stored = w.Open();
  ASSERT_TRUE(stored->Press(1).closed);
  EXPECT_DOUBLE_EQ(w.set->conductivityTable.GetIndependentValue(), 5.0);
}

// The emissivity hint comes with a changed emissivity only, whatever the kind and the stored
// switch (without radiation model 1 the switch is not the dialog's to change).
TEST(PropDlgPVR2FormTest, TheEmissivityHintComesWithAChangeOnly) {
  for (const char* typed : {"0.9", "0.5"}) {
    World w;
    CGlobalSettings* g = w.f.doc.GetGlobalSettings();
    g->bEnableRadiation = 1;
    g->nRadiationModel = 0;
    w.set->objectType = CProps_PVR::kCustomFilter;
    w.set->radiationEnabled = 0;
    w.set->emissivity = 0.9;
    auto form = w.Open(true);
    ASSERT_TRUE(form->SetText(pvr::kEmissivity, typed));
    ASSERT_TRUE(form->Press(1).closed);
    form.reset();
    const bool changed = std::string(typed) != "0.9";
    std::vector<std::uint64_t> expected{doc_hints::kPropertiesDone};
    if (changed) expected.push_back(doc_hints::kElementSettings);
    EXPECT_EQ(w.Hints(), expected) << typed;
    EXPECT_EQ(w.set->radiationEnabled, 0) << typed;
  }
}

namespace hsx = hsx_controls;

// The power of the two heat panels that have one: the heat source's kinds, shown with either panel
// on "Heat Properties" and not with the specified temperature; typed on the panel shown, a T
// curve from the popup through its table, stored on OK into the medium's heat source only.
TEST(PropDlgPVR2FormTest, TheHeatPanelsPowerHasTheHeatSourcesKindsAndReachesTheSetOnOk) {
  struct Case {
    const char* name;
    std::int32_t kind, model;
    bool power;
  };
  const Case cases[] = {
      {"custom, conjugate panel", CProps_PVR::kCustom, 1, true},
      {"built-in filter, filter heat panel", CProps_PVR::kLibraryFilter, 1, true},
      {"specified temperature: no power", CProps_PVR::kCustom, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World w;
    probe_source_support::AddProbe(w.f.doc);
    w.set->objectType = k.kind;
    w.set->thermalModel = k.model;
    w.set->heatSource->SetPower(1.0);
    std::vector<int> menu = {hsx::kCurveItem};
    FormHost host{.doc = &w.f.doc, .units = &w.f.app.Units()};
    host.selectPowerType = [&menu](int, bool) {
      const int chosen = menu.empty() ? 0 : menu.front();
      if (!menu.empty()) menu.erase(menu.begin());
      return chosen;
    };
    CPropDlgPVR2Form form(host, *w.set, w.comp);
    form.Open();
    EXPECT_FALSE(form.Control(hsx::kPower)->shown);  // not on the model page
    form.SelectPage(pvr::kHeatPage);
    EXPECT_EQ(form.Control(hsx::kPower)->shown, k.power);
    EXPECT_EQ(form.Control(hsx::kMenuButton)->shown, k.power);
    if (!k.power) {
      EXPECT_FALSE(form.Press(hsx::kMenuButton).known);
      EXPECT_TRUE(form.Press(form_buttons::kOk).closed);
      EXPECT_EQ(w.set->heatSource->tempPower.GetIndependentValue(), 1.0);
      continue;
    }
    ASSERT_TRUE(form.SetText(hsx::kPower, "12"));
    auto table = std::dynamic_pointer_cast<CTableDlgForm>(form.Press(hsx::kMenuButton).child);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->SetTable(hsx::kPower, {0, 10, 20, 14}).failure.empty());
    probe_source_support::NameTheProbe(*table, "300");
    ASSERT_TRUE(table->Press(form_buttons::kOk).closed);
    EXPECT_EQ(form.PowerKind(), CProps_HSx::kTemperature);
    EXPECT_EQ(w.set->heatSource->powerMode, CProps_HSx::kConstant);  // not before OK
    ASSERT_TRUE(form.Press(form_buttons::kOk).closed);
    EXPECT_EQ(w.set->heatSource->powerMode, CProps_HSx::kTemperature);
    ASSERT_TRUE(w.set->heatSource->tempPower.IsDependent());
    EXPECT_EQ(w.set->heatSource->tempPower.GetFunction()->At(1), (TPlfPoint{20, 14}));
    EXPECT_EQ(w.set->heatSource->tempPower.GetIndependentValue(), 12.0);  // the number typed
  }
}

// The conjugate panel's conductivity, density and heat capacity as tables of temperature: each
// "T Curve" opens the table dialog, its points reach the set on OK, its constant edit is then
// not typed over; an anisotropic medium has no conductivity table. The maximum temperature is
// shown (573.15 K), not edited.
TEST(PropDlgPVR2FormTest, TheConjugatePanelsTablesOfTemperatureAreEditedInTheTableDialog) {
  World w;
  w.f.doc.GetSolverSettings()->temporalBehaviour = 1;  // density and heat capacity tables: a transient run
  w.set->objectType = CProps_PVR::kCustom;
  w.set->thermalModel = 1;
  w.set->conductivityTable.SetValue(0.26);
  auto form = w.Open();
  form->SelectPage(pvr::kHeatPage);
  ASSERT_EQ(form->ShownPanel(), pvr::kConjugatePanel);
  EXPECT_EQ(form->Control(pvr::kMaxTemperature)->text, "573.15");
  EXPECT_FALSE(form->Control(pvr::kMaxTemperature)->enabled);
  struct Row {
    int box, editor;
    std::vector<double> points;
  };
  const Row rows[] = {{pvr::kLamTCurve, pvr::kLamCurve, {300, 5, 400, 6}},
                      {pvr::kDensityTCurve, pvr::kDensity, {300, 2000, 400, 1900}},
                      {pvr::kHeatCapacityTCurve, pvr::kHeatCapacity, {300, 800, 400, 900}}};
  for (const Row& row : rows) {
    auto table = std::dynamic_pointer_cast<CTableDlgForm>(form->Press(row.box).child);
    ASSERT_NE(table, nullptr) << row.box;
    EXPECT_TRUE(table->SetTable(row.editor, row.points).failure.empty());
    ASSERT_TRUE(table->Press(form_buttons::kOk).closed) << row.box;
    EXPECT_EQ(form->Control(row.box)->value, 1) << row.box;
    EXPECT_TRUE(form->Control(row.editor + kTableButtonOffset)->shown) << row.box;
  }
  EXPECT_FALSE(form->Control(pvr::kLamX)->enabled) << "a table's constant is not typed over";
  EXPECT_FALSE(form->Control(pvr::kDensity)->enabled);
  // A point below 0 K is refused by the tables' check, at the table's OK.
  auto refused = std::dynamic_pointer_cast<CTableDlgForm>(form->Press(pvr::kDensity + kTableButtonOffset).child);
  ASSERT_NE(refused, nullptr);
  EXPECT_TRUE(refused->SetTable(pvr::kDensity, {-5, 2000}).failure.empty());
  const PressOutcome below = refused->Press(form_buttons::kOk);
  ASSERT_TRUE(below.refusal);
  EXPECT_EQ(below.refusal->message, form_messages::kTableArgumentNegative);
  ASSERT_TRUE(refused->Press(form_buttons::kCancel).closed);
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  ASSERT_TRUE(w.set->conductivityTable.IsDependent());
  EXPECT_EQ(w.set->conductivityTable.GetFunction()->At(1), (TPlfPoint{400, 6}));
  ASSERT_TRUE(w.set->density.IsDependent());
  EXPECT_EQ(w.set->density.GetFunction()->At(0), (TPlfPoint{300, 2000}));
  ASSERT_TRUE(w.set->heatCapacity.IsDependent());
  EXPECT_EQ(w.set->heatCapacity.GetFunction()->GetCount(), 2);

  auto again = w.Open();
  again->SelectPage(pvr::kHeatPage);
  EXPECT_EQ(again->Control(pvr::kLamTCurve)->value, 1);
  EXPECT_FALSE(again->SetCheck(pvr::kIsotropic, false));
  EXPECT_EQ(again->Control(pvr::kLamTCurve)->value, 0);
  EXPECT_FALSE(again->Control(pvr::kLamTCurve)->enabled);
  EXPECT_TRUE(again->Control(pvr::kLamY)->enabled);
  ASSERT_TRUE(again->SetText(pvr::kLamY, "2"));
  ASSERT_TRUE(again->Press(form_buttons::kOk).closed);
  EXPECT_FALSE(w.set->conductivityTable.IsDependent());
  EXPECT_EQ(w.set->conductivity[1], 2.0);
}

// Each heat panel has its own initial temperature: the one typed on the panel shown is stored
// (both stood on one value, and the filter panel's text, read last, overwrote what was typed on
// the conjugate panel).
TEST(PropDlgPVR2FormTest, EachHeatPanelStoresTheInitialTemperatureTypedOnIt) {
  for (const std::int32_t kind : {CProps_PVR::kCustom, CProps_PVR::kLibraryFilter}) {
    World w;
    w.set->objectType = kind;
    w.set->thermalModel = 1;
    w.set->initialTemperature = 293.15;
    auto form = w.Open();
    form->SelectPage(pvr::kHeatPage);
    ASSERT_TRUE(form->SetText(pvr::kInitialTemperature, "310")) << kind;
    ASSERT_TRUE(form->Press(form_buttons::kOk).closed) << kind;
    EXPECT_EQ(w.set->initialTemperature, 310.0) << kind;
  }
}

}  // namespace prop_dlg_pvr2_form_test
}  // namespace modeller
