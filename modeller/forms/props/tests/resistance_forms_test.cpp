#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "modeller/forms/frame/tests/probe_source_support.hpp"
#include "modeller/forms/frame/tests/one_object_project.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/forms/props/prop_dlg_evt_form.hpp"
#include "modeller/forms/props/prop_dlg_hsx_form.hpp"
#include "modeller/forms/props/prop_dlg_ppr_form.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/props_hooks.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"

namespace modeller {
namespace resistance_forms_test {

using doc_testing::OneObjectProject;
namespace rc = resistance_controls;
namespace evt = evt_controls;
namespace ppr = ppr_controls;
namespace u = unit_categories;

struct Physics {
  bool heatTransfer = true;
  bool radiation = false;
  int radiationModel = 0;
  bool transient = false;
};

// A project holding one vent or planar resistance, current, under the given physics.
template <class Props>
struct World : OneObjectProject {
  explicit World(Physics p = {}) {
    f.app.Preferences().undoDepth = 10;
    f.app.Preferences().temporalBehaviour = p.transient ? 1 : 0;
    f.doc.InitNewDocument();
    CGlobalSettings* g = f.doc.GetGlobalSettings();
    g->bEnableHeatTransfer = p.heatTransfer ? 1 : 0;
    g->bEnableRadiation = p.radiation ? 1 : 0;
    g->nRadiationModel = p.radiationModel;
    set = static_cast<Props*>(this->Place(Kind(), kGeomBox, "R")->GetProps());
  }
  ~World() { f.app.Units().Category(u::kLength).current = 0; }
  static std::int32_t Kind() { return std::is_same_v<Props, CProps_EVT> ? kPropsEVT : kPropsPPR; }
  using Form = std::conditional_t<std::is_same_v<Props, CProps_EVT>, CPropDlgEVTForm, CPropDlgPPRForm>;
  std::unique_ptr<Form> Open(bool modeless = false, double area = 4.0) {
    if (modeless) ShowModeless();
    return Opened(std::make_unique<Form>(FormHost{.doc = &f.doc, .units = &f.app.Units(), .selectPowerType = powerMenu},
                                         *set, area),
                  modeless);
  }
  Props* set = nullptr;
  std::function<int(int, bool)> powerMenu;  // the "Select Power Type" popup's answer
};

// One value typed on a kind's page, then OK: refused with the message and its limit at the
// control, or stored.
struct PageCase {
  const char* name;
  int page;
  int control;
  const char* typed;
  int message;  // 0: accepted
  const char* text;
};

const PageCase kPageCases[] = {
    {"slat angle 60 deg", rc::kGrillePage, rc::kSlatAngle, "60", 0, ""},
    {"slat angle 60.01 deg", rc::kGrillePage, rc::kSlatAngle, "60.01", 445, "Please enter a number less than or equal to 60."},
    {"slat angle -1 deg", rc::kGrillePage, rc::kSlatAngle, "-1", 441, "Please enter a number greater than or equal to 0."},
    {"pitch equal to the slat thickness", rc::kGrillePage, rc::kSlatPitch, "2", 988,
     "Slat pitch must be greater than slat thickness."},
    {"slat thickness 0", rc::kGrillePage, rc::kSlatThickness, "0", 443, "Please enter a number greater than 0."},
    {"percent open 100", rc::kPlatePage, rc::kPercentOpen, "100", 447, "Please enter a number less than 100."},
    {"percent open 0", rc::kPlatePage, rc::kPercentOpen, "0", 443, "Please enter a number greater than 0."},
    {"percent open 99.9", rc::kPlatePage, rc::kPercentOpen, "99.9", 0, ""},
    {"hole diameter 0", rc::kPlatePage, rc::kHoleDiameter, "0", 443, "Please enter a number greater than 0."},
    {"inertial resistance 0", rc::kExpertPage, rc::kInertial, "0", 0, ""},
    {"inertial resistance -1", rc::kExpertPage, rc::kInertial, "-1", 441, "Please enter a number greater than or equal to 0."},
    {"permeability 0", rc::kExpertPage, rc::kPermeability, "0", 443, "Please enter a number greater than 0."},
    {"custom percent open 0.1", rc::kExpertPage, rc::kPercentOpen, "0.1", 0, ""},
    {"flow rate 0", rc::kCustomFilterPage, rc::kFlow, "0", 443, "Please enter a number greater than 0."},
    {"pressure drop 0", rc::kCustomFilterPage, rc::kPressureDrop, "0", 443, "Please enter a number greater than 0."},
};

template <class Props>
void RunPageCases() {
  for (const PageCase& k : kPageCases) {
    World<Props> w;
    w.set->slatThickness = 0.002;  // 2 mm
    auto form = w.Open();
    ASSERT_FALSE(form->Choose(rc::kKind, k.page)) << k.name;
    ASSERT_EQ(form->ShownPanel(), k.page) << k.name;
    ASSERT_TRUE(form->SetText(k.control, k.typed)) << k.name;
    const PressOutcome out = form->Press(1);
    if (k.message == 0) {
      EXPECT_FALSE(out.refusal) << k.name << " " << out.refusal->text;
      EXPECT_EQ(ResistanceKindIndex(ResistanceSet<Props>::Type(*w.set)), k.page) << k.name;
      continue;
    }
    ASSERT_TRUE(out.refusal) << k.name;
    EXPECT_EQ(out.refusal->message, k.message) << k.name;
    EXPECT_EQ(out.refusal->text, k.text) << k.name;
    EXPECT_EQ(out.refusal->control, k.control) << k.name;
    EXPECT_FALSE(out.closed) << k.name;
    EXPECT_EQ(ResistanceSet<Props>::Type(*w.set), 0) << k.name << ": nothing stored";
  }
}

TEST(ResistanceFormsTest, EachPageRefusesItsBadValuesAtTheirControlForBothFamilies) {
  RunPageCases<CProps_EVT>();
  RunPageCases<CProps_PPR>();
}

// A percent open is shown 0-100 and stored as a ratio; the slat angle in degrees as radians;
// the stored type numbers of the grille and the plate are the other way round from the radios.
TEST(ResistanceFormsTest, StoredValuesAreInSIWithTheTypeOfThePage) {
  World<CProps_EVT> w;
  auto form = w.Open();
  form->Choose(rc::kKind, rc::kPlatePage);
  ASSERT_TRUE(form->SetText(rc::kPercentOpen, "99.9"));
  ASSERT_TRUE(form->SetText(rc::kHoleDiameter, "3"));  // mm
  ASSERT_TRUE(form->Press(1).closed);
  EXPECT_EQ(w.set->ventType, CProps_EVT::kPerforatedPlate);
  EXPECT_DOUBLE_EQ(w.set->plateOpenRatio, 0.999);
  EXPECT_DOUBLE_EQ(w.set->holeDiameter, 0.003);
  auto grille = w.Open();
  grille->Choose(rc::kKind, rc::kGrillePage);
  ASSERT_TRUE(grille->SetText(rc::kSlatAngle, "45"));
  ASSERT_TRUE(grille->Press(1).closed);
  EXPECT_EQ(w.set->ventType, CProps_EVT::kGrille);
  EXPECT_NEAR(w.set->slatAngle, 0.7853981633974483, 1e-15);
}

// A flow curve with a pressure drop of 0 at a point: the solver refuses such a curve for vents
// and planar resistances alike, so both dialogs refuse it; from 1 Pa on it is taken.
TEST(ResistanceFormsTest, AFlowCurveWithAZeroPressureDropIsRefusedByBothDialogs) {
  const auto run = [](auto& w) {
    auto form = w.Open();
    form->Choose(rc::kKind, rc::kCustomFilterPage);
    ASSERT_FALSE(form->SetTable(rc::kFlow, {0, 0.01, 20, 0.05}).refusal);
    EXPECT_FALSE(form->Control(rc::kPressureDrop)->enabled);
    EXPECT_FALSE(form->Control(rc::kFlow)->enabled);
    EXPECT_EQ(form->Control(rc::kCurve)->value, 1);
    const PressOutcome out = form->Press(1);
    ASSERT_TRUE(out.refusal);
    EXPECT_EQ(out.refusal->text, "Please enter a number greater than 0.");
    EXPECT_EQ(out.refusal->control, rc::kFlow);
    ASSERT_FALSE(form->SetTable(rc::kFlow, {1, 0.01, 20, 0.05}).refusal);
    EXPECT_TRUE(form->Press(1).closed);
  };
  World<CProps_EVT> vent;
  run(vent);
  ASSERT_TRUE(vent.set->flowRate.IsDependent());
  EXPECT_EQ(vent.set->flowRate.GetFunction()->GetCount(), 2);
  World<CProps_PPR> sheet;
  run(sheet);
  EXPECT_EQ(sheet.set->objectType, CProps_PPR::kCustomFilter);
  EXPECT_TRUE(sheet.set->pressureDropTable.IsDependent());
  EXPECT_EQ(sheet.set->airFilter, 1);
}

// The custom filter's rows: the flow and the approach velocity follow each other over the
// object's area; mode 1 leaves the flow row disabled; the box cleared makes the flow constant.
TEST(ResistanceFormsTest, TheCustomFiltersFlowAndVelocityFollowEachOtherOverTheArea) {
  World<CProps_EVT> w;
  auto form = w.Open(false, 4.0);
  form->Choose(rc::kKind, rc::kCustomFilterPage);
  ASSERT_TRUE(form->SetText(rc::kFlow, "2"));
  EXPECT_EQ(form->Control(rc::kVelocity)->text, "0.5");
  EXPECT_FALSE(form->Control(rc::kVelocity)->enabled);
  ASSERT_FALSE(form->Choose(rc::kMode, 1));
  EXPECT_FALSE(form->Control(rc::kFlow)->enabled);
  EXPECT_FALSE(form->Control(rc::kCurve)->enabled);
  EXPECT_TRUE(form->Control(rc::kPressureDrop)->enabled);
  EXPECT_FALSE(form->SetTable(rc::kFlow, {1, 1, 2, 2}).known) << "no curve in the velocity row";
  ASSERT_TRUE(form->SetText(rc::kVelocity, "1"));
  EXPECT_EQ(form->Control(rc::kFlow)->text, "4");
  ASSERT_TRUE(form->Press(1).closed);
  EXPECT_EQ(w.set->flowMode, 1);
  EXPECT_DOUBLE_EQ(w.set->approachVelocity, 1.0);
  EXPECT_DOUBLE_EQ(w.set->flowRate.GetIndependentValue(), 4.0);
  EXPECT_FALSE(w.set->flowRate.IsDependent());
}

// Leaving a page is refused while its values are, the page and its text staying; the radio of
// the shown kind checks the page and changes nothing.
TEST(ResistanceFormsTest, APageWithABadValueCannotBeLeft) {
  World<CProps_PPR> w;
  auto form = w.Open();
  form->Choose(rc::kKind, rc::kGrillePage);
  ASSERT_TRUE(form->SetText(rc::kSlatPitch, "1"));  // below the slat thickness of 2 mm
  const Check refused = form->Choose(rc::kKind, rc::kPlatePage);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->message, 988);
  EXPECT_EQ(form->ShownPanel(), rc::kGrillePage);
  EXPECT_EQ(form->Control(rc::kKind)->value, rc::kGrillePage);
  EXPECT_EQ(form->Control(rc::kSlatPitch)->text, "1");
  EXPECT_TRUE(form->Choose(rc::kKind, rc::kGrillePage)) << "the same kind checks its page too";
  ASSERT_TRUE(form->SetText(rc::kSlatPitch, "5"));
  EXPECT_FALSE(form->Choose(rc::kKind, rc::kGrillePage));
  EXPECT_EQ(form->Control(rc::kSlatPitch)->text, "5");
  ASSERT_TRUE(form->Press(2).closed);
  EXPECT_EQ(w.set->objectType, CProps_PPR::kLibraryFilter) << "Cancel stores nothing";
}

// The library kind: a grille switched to it without touching the combo stores the row shown;
// another row changes the conductivity (its edit hidden) and the thickness. A stored index
// outside the table opens on the first row and stores it.
TEST(ResistanceFormsTest, TheLibraryKindStoresTheRowShownWithItsThicknessAndConductivity) {
  struct Case {
    std::int32_t storedIndex;
    int chosen;  // -1: the combo untouched
    int row;
  };
  for (const Case& k : {Case{0, -1, 0}, Case{3, 9, 9}, Case{25, -1, 0}, Case{-4, 12, 12}}) {
    World<CProps_EVT> w;
    w.set->ventType = CProps_EVT::kGrille;
    w.set->catalogueIndex = k.storedIndex;
    w.set->conductivity = 5.0;
    auto form = w.Open();
    EXPECT_EQ(form->ShownPanel(), rc::kGrillePage);
    EXPECT_TRUE(form->Control(evt::kConductivity)->shown);
    ASSERT_FALSE(form->Choose(rc::kKind, rc::kLibraryPage));
    EXPECT_FALSE(form->Control(evt::kConductivity)->shown);
    EXPECT_FALSE(form->Control(evt::kMaterial)->enabled);
    if (k.chosen >= 0) ASSERT_FALSE(form->Choose(rc::kFilter, k.chosen));
    EXPECT_EQ(form->Control(rc::kFilter)->value, k.row);
    EXPECT_DOUBLE_EQ(form->Conductivity(), 0.026);
    ASSERT_TRUE(form->Press(1).closed);
    const TFilterMedium& medium = GetFilterMedium(k.row);
    EXPECT_EQ(w.set->ventType, CProps_EVT::kFilter);
    EXPECT_EQ(w.set->catalogueIndex, k.row);
    EXPECT_DOUBLE_EQ(w.set->thickness, medium.thickness);
    EXPECT_DOUBLE_EQ(w.set->conductivity, 0.026);
    EXPECT_DOUBLE_EQ(w.set->filterPressureDrop, medium.pressure_drop);
    EXPECT_DOUBLE_EQ(w.set->filterOpenRatio, medium.open_ratio);
    EXPECT_DOUBLE_EQ(w.set->filterVelocity, 1.524);
  }
  EXPECT_DOUBLE_EQ(GetFilterMedium(9).pressure_drop, 34.872446);
  EXPECT_DOUBLE_EQ(GetFilterMedium(9).thickness, 0.0254);
}

// Stored values of the current kind that fail at the opening: its page is shown with the
// message, and a project opened so does not stop the dialog from being used.
TEST(ResistanceFormsTest, AStoredKindThatFailsAtTheOpeningShowsItsPageAndMessage) {
  World<CProps_EVT> w;
  w.set->ventType = CProps_EVT::kGrille;
  w.set->slatPitch = w.set->slatThickness;
  auto form = w.Open();
  EXPECT_EQ(form->ShownPanel(), rc::kGrillePage);
  ASSERT_TRUE(form->OpeningRefusal());
  EXPECT_EQ(form->OpeningRefusal()->message, 988);
  ASSERT_TRUE(form->SetText(rc::kSlatPitch, "8"));
  EXPECT_TRUE(form->Press(1).closed);
  EXPECT_DOUBLE_EQ(w.set->slatPitch, 0.008);
}

// The vent's own checks: the gauge pressure keeps the absolute pressure above 0, the
// conductivity is above 0 even with heat transfer off (then the temperature is neither
// enabled nor checked), an emissivity of 1 is refused with radiation.
TEST(ResistanceFormsTest, TheVentsOwnRefusals) {
  struct Case {
    const char* name;
    Physics physics;
    int control;
    const char* typed;
    int message;
  };
  const Case cases[] = {
      {"gauge at minus the reference", {}, evt::kGaugePressure, "-101325", 443},
      {"gauge 1 Pa above it", {}, evt::kGaugePressure, "-101324", 0},
      {"conductivity 0 without heat transfer", {.heatTransfer = false}, evt::kConductivity, "0", 443},
      {"temperature below 0 K", {}, evt::kTemperature, "-1", 441},
      {"emissivity 1", {.radiation = true}, evt::kEmissivity, "1", 447},
      {"emissivity 1 without radiation", {}, evt::kEmissivity, "1", 0},
  };
  for (const Case& k : cases) {
    World<CProps_EVT> w(k.physics);
    if (!k.physics.heatTransfer) w.set->conductivity = 0;
    auto form = w.Open();
    if (!k.physics.heatTransfer) {
      EXPECT_FALSE(form->Control(evt::kTemperature)->enabled) << k.name;
      EXPECT_FALSE(form->Control(evt::kConductivity)->enabled) << k.name;
    }
    FormControl* c = form->Control(k.control);
    c->text = k.typed;  // typed whether enabled or not: the disabled ones are still stored
    const PressOutcome out = form->Press(1);
    EXPECT_EQ(out.refusal ? out.refusal->message : 0, k.message) << k.name;
    if (out.refusal) EXPECT_EQ(out.refusal->control, k.control) << k.name;
  }
  World<CProps_EVT> cold({.heatTransfer = false});
  auto form = cold.Open();
  form->Control(evt::kTemperature)->text = "-1";
  EXPECT_TRUE(form->Press(1).closed) << "the temperature is not checked without heat transfer";
}

// Tables of time for the gauge pressure and the temperature are offered in a transient run only.
TEST(ResistanceFormsTest, ATableOfTimeIsOfferedInATransientRunOnly) {
  World<CProps_EVT> steady;
  auto form = steady.Open();
  EXPECT_FALSE(form->SetTable(evt::kTemperature, {0, 300, 10, 310}).known);
  EXPECT_FALSE(form->Control(evt::kTemperatureTable)->shown);
  World<CProps_EVT> transient({.transient = true});
  auto timed = transient.Open();
  ASSERT_TRUE(timed->Control(evt::kGaugeTable)->shown);
  ASSERT_TRUE(timed->SetTable(evt::kGaugePressure, {0, 10, 60, -101325}).known);
  EXPECT_FALSE(timed->Control(evt::kGaugePressure)->enabled);
  const PressOutcome out = timed->Press(1);
  ASSERT_TRUE(out.refusal) << "the table's smallest pressure is checked";
  EXPECT_EQ(out.refusal->control, evt::kGaugePressure);
  ASSERT_FALSE(timed->SetCheck(evt::kGaugeTable, false));
  EXPECT_TRUE(timed->Press(1).closed);
  EXPECT_FALSE(transient.set->gaugePressure.IsDependent());
}

// A modeless OK that changed the emissivity and, through the library row, the thickness:
// the properties, then the emissivity, then at the dialog's end the size.
TEST(ResistanceFormsTest, AModelessOkTellsPropertiesEmissivityThenThicknessAtTheEnd) {
  using namespace doc_hints;
  struct Case {
    const char* emissivity;
    int row;
    std::vector<std::uint64_t> hints;
  };
  for (const Case& k : {Case{"0.5", 9, {kPropertiesDone, kElementSettings, kMoved}},
                        Case{"0.9", 0, {kPropertiesDone}}}) {
    World<CProps_EVT> w({.radiation = true});
    w.set->thickness = GetFilterMedium(0).thickness;
    auto form = w.Open(true);
    const std::int32_t steps = w.f.doc.UndoPosition();
    ASSERT_TRUE(form->SetText(evt::kEmissivity, k.emissivity));
    ASSERT_FALSE(form->Choose(rc::kFilter, k.row));
    EXPECT_TRUE(form->Press(1).closed);
    form.reset();
    EXPECT_EQ(w.Hints(), k.hints) << k.emissivity;
    EXPECT_EQ(w.f.doc.UndoPosition(), steps + 1);
    EXPECT_DOUBLE_EQ(w.set->thickness, GetFilterMedium(k.row).thickness);
  }
  static_assert(kMoved == (kModel | kGeometry));
}

// The planar resistance: "Air Filter" is asked of given coefficients only; filters store 1 and
// slats 0 whatever the box; heat transfer off disables the power and the conductivity, which
// must still be above 0; Cancel keeps the power.
TEST(ResistanceFormsTest, ThePlanarResistancesAirFilterPowerAndConductivity) {
  struct Case {
    int page;
    int box;
    std::int32_t stored;
  };
  for (const Case& k : {Case{rc::kGrillePage, 1, 0}, Case{rc::kLibraryPage, 0, 1}, Case{rc::kExpertPage, 1, 1},
                        Case{rc::kExpertPage, 0, 0}, Case{rc::kPlatePage, 1, 0}}) {
    World<CProps_PPR> w;
    auto form = w.Open();
    form->Choose(rc::kKind, k.page);
    FormControl* box = form->Control(ppr::kAirFilter);
    EXPECT_EQ(box->shown, k.page == rc::kExpertPage) << k.page;
    box->value = k.box;
    ASSERT_TRUE(form->Press(1).closed) << k.page;
    EXPECT_EQ(w.set->airFilter, k.stored) << k.page;
  }
  World<CProps_PPR> w({.heatTransfer = false});
  w.set->heatSource->SetPower(3.0);
  auto form = w.Open();
  EXPECT_FALSE(form->Control(ppr::kPower)->enabled);
  EXPECT_FALSE(form->Control(ppr::kConductivity)->enabled);
  form->Control(ppr::kPower)->text = "7";
  form->Control(ppr::kConductivity)->text = "0";
  const PressOutcome out = form->Press(1);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->control, ppr::kConductivity);
  ASSERT_TRUE(form->Press(2).closed);
  EXPECT_DOUBLE_EQ(w.set->heatSource->timePower.GetIndependentValue(), 3.0);
  auto again = w.Open();
  again->Control(ppr::kPower)->text = "7";
  ASSERT_TRUE(again->Press(1).closed);
  EXPECT_DOUBLE_EQ(w.set->heatSource->timePower.GetIndependentValue(), 7.0);
}

// The planar resistance's power takes the heat source's kinds through the same popup: a T curve
// chosen opens its table and follows it, Cancel keeps the stored constant, OK stores the curve;
// Joule heating opens its dialog on the copy; without heat transfer the popup is off.
TEST(ResistanceFormsTest, ThePlanarResistancesPowerKindsComeFromThePopup) {
  namespace hsx = hsx_controls;
  World<CProps_PPR> w;
  w.set->heatSource->SetPower(3.0);
  probe_source_support::AddProbe(w.f.doc);
  int answer = hsx::kCurveItem;
  w.powerMenu = [&answer](int, bool) { return answer; };
  for (const bool ok : {false, true}) {
    auto form = w.Open();
    auto table = std::dynamic_pointer_cast<CTableDlgForm>(form->Press(hsx::kMenuButton).child);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->SetTable(hsx::kPower, {0, 1, 50, 4}).failure.empty());
    probe_source_support::NameTheProbe(*table, "20");
    ASSERT_TRUE(table->Press(form_buttons::kOk).closed);
    EXPECT_FALSE(form->Control(ppr::kPower)->enabled) << "a table's constant is not edited";
    ASSERT_TRUE(form->Press(ok ? form_buttons::kOk : form_buttons::kCancel).closed);
    EXPECT_EQ(w.set->heatSource->powerMode, ok ? CProps_HSx::kTemperature : CProps_HSx::kConstant);
    EXPECT_EQ(w.set->heatSource->tempPower.IsDependent(), ok);
  }
  answer = hsx::kJouleItem;
  auto form = w.Open();
  ASSERT_FALSE(form->Press(hsx::kMenuButton).refusal);
  EXPECT_FALSE(form->Control(ppr::kPower)->shown);
  const PressOutcome joule = form->Press(hsx::kEditJoule);
  ASSERT_TRUE(joule.child);
  ASSERT_TRUE(joule.child->SetText(hsx::kCurrent, "2.5"));
  ASSERT_TRUE(joule.child->Press(form_buttons::kOk).closed);
  EXPECT_DOUBLE_EQ(w.set->heatSource->current, 0) << "the copy, until OK";
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_EQ(w.set->heatSource->powerMode, CProps_HSx::kJoule);
  EXPECT_DOUBLE_EQ(w.set->heatSource->current, 2.5);

  World<CProps_PPR> off({.heatTransfer = false});
  off.powerMenu = w.powerMenu;
  auto sheet = off.Open();
  EXPECT_FALSE(sheet->Press(hsx::kMenuButton).known);
}

// With the emissivity switch (radiation model 1) cleared an emissivity of 0 passes, the
// cleared switch is stored and told as an emissivity change.
TEST(ResistanceFormsTest, TheEmissivitySwitchClearedLetsAnyEmissivityPass) {
  World<CProps_PPR> w({.radiation = true, .radiationModel = 1});
  auto form = w.Open(true);
  ASSERT_FALSE(form->SetCheck(ppr::kEnableEmissivity, false));
  EXPECT_FALSE(form->Control(ppr::kEmissivity)->enabled);
  form->Control(ppr::kEmissivity)->text = "0";
  ASSERT_TRUE(form->Press(1).closed);
  EXPECT_EQ(w.set->radiationEnabled, 0);
  EXPECT_EQ(w.Hints(), (std::vector<std::uint64_t>{doc_hints::kPropertiesDone, doc_hints::kElementSettings}));
  World<CProps_PPR> other({.radiation = true});
  auto fixed = other.Open();
  EXPECT_FALSE(fixed->Control(ppr::kEnableEmissivity)->enabled);
  EXPECT_EQ(fixed->Control(ppr::kEnableEmissivity)->value, 1);
  fixed->Control(ppr::kEmissivity)->text = "0";
  EXPECT_TRUE(fixed->Press(1).refusal);
}

// A unit changed while the dialog is open shows the typed values again in the new unit.
TEST(ResistanceFormsTest, AUnitChangeShowsTheTypedValuesInTheNewUnit) {
  World<CProps_EVT> w;
  auto form = w.Open();
  form->Choose(rc::kKind, rc::kGrillePage);
  ASSERT_TRUE(form->SetText(rc::kSlatPitch, "25.4"));  // mm
  form->OnUnitsChanging();
  w.f.app.Units().Category(u::kLength).current = 4;  // in
  form->OnUnitsChanged();
  EXPECT_EQ(form->Control(rc::kSlatPitch)->text, "1");
  ASSERT_TRUE(form->Press(1).closed);
  EXPECT_DOUBLE_EQ(w.set->slatPitch, 0.0254);
}

}  // namespace resistance_forms_test
}  // namespace modeller
