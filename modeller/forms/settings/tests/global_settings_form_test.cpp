#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/core/commit.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/frame/tests/one_object_project.hpp"
#include "modeller/document/settings/fluid_physics.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/forms/materials/select_material_form.hpp"
#include "modeller/forms/settings/global_settings_form.hpp"
#include "modeller/model/materials/material_obj.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"

namespace modeller {
namespace global_settings_form_test {

using doc_testing::DocFixture;
using doc_testing::RecordingListener;
namespace ec = env_controls;
namespace fc = flow_controls;
namespace u = unit_categories;
using common::PromptAnswer;

constexpr int kOk = form_buttons::kOk, kCancel = form_buttons::kCancel;
constexpr int kFluidPage = 1, kFlowPage = 2;
namespace mc = medium_controls;

// A project at 293.15 K, 101325 Pa with one solid block; the sheet's questions answered from
// the prompt's queue.
struct World {
  World() {
    f.app.Preferences().undoDepth = 10;
    f.app.Units().Category(u::kLength).current = 2;  // m
    f.doc.InitNewDocument();
    block = static_cast<CProps_SBL*>(doc_testing::AddComp(f.doc, kPropsSBL, kGeomBox, "B")->GetProps());
    block->initialTemperature = 300.0;
    Settings().fTemperature = 293.15;
    Settings().fPressure = 101325.0;
    Settings().fAltitude = 0.0;
    f.doc.SetModifiedFlag(false);
    f.doc.ClearHistory();
    f.doc.DocListeners().Add(&listener);
  }
  ~World() {
    f.doc.DocListeners().Remove(&listener);
  }
  CGlobalSettings& Settings() { return *f.doc.GetGlobalSettings(); }
  std::unique_ptr<CGlobalSettingsDlgForm> Open(int page = -1) {
    SheetHost host{.doc = &f.doc, .units = &f.app.Units(), .prompt = &prompt};
    auto form = std::make_unique<CGlobalSettingsDlgForm>(f.doc, host, page);
    form->Open();
    listener.calls.clear();
    return form;
  }
  double Shown(CGlobalSettingsDlgForm& form, int id) {
    double v = 0;
    EXPECT_TRUE(common::ParseDouble(form.Control(id)->text.c_str(), v)) << form.Control(id)->text;
    return v;
  }
  DocFixture f;
  RecordingListener listener;
  common::ScriptedPrompt prompt;
  CProps_SBL* block = nullptr;
};

// Typing an altitude shows the standard atmosphere's pressure at once and the program sees it;
// Cancel puts back the pressure and altitude of the opening (they used to stay), and the closing
// still marks the project and tells the views.
TEST(GlobalSettingsFormTest, AltitudePreviewShowsThePressureAndCancelPutsTheOpeningBack) {
  World w;
  auto form = w.Open();
  ASSERT_FALSE(form->Control(ec::kAltitude)->enabled);
  EXPECT_FALSE(form->Choose(ec::kPressureGiven, 1));
  ASSERT_TRUE(form->Control(ec::kAltitude)->enabled);
  EXPECT_FALSE(form->Control(ec::kPressure)->enabled);

  ASSERT_TRUE(form->SetText(ec::kAltitude, "2*500"));  // a formula is taken while typing
  const double expected = PressureFromAltitude(1000.0, -1.0);
  EXPECT_GT(expected, 89000.0);
  EXPECT_LT(expected, 90000.0);
  EXPECT_NEAR(w.Shown(*form, ec::kPressure), expected, 1.0);
  EXPECT_DOUBLE_EQ(w.Settings().fPressure, expected);
  EXPECT_DOUBLE_EQ(w.Settings().fAltitude, 1000.0);

  ASSERT_TRUE(form->SetText(ec::kAltitude, "10 0"));  // typing on: no number yet, nothing changes
  EXPECT_DOUBLE_EQ(w.Settings().fAltitude, 1000.0);
  ASSERT_TRUE(form->SetText(ec::kAltitude, "30000"));  // above the standard atmosphere: unchanged
  EXPECT_DOUBLE_EQ(w.Settings().fPressure, expected);

  EXPECT_TRUE(form->Press(kCancel).closed);
  EXPECT_DOUBLE_EQ(w.Settings().fPressure, 101325.0);
  EXPECT_DOUBLE_EQ(w.Settings().fAltitude, 0.0);
  EXPECT_TRUE(w.f.doc.IsModified());
  EXPECT_EQ(w.listener.Combined() & doc_hints::kGlobalSettingsClosed, doc_hints::kGlobalSettingsClosed);
  EXPECT_EQ(w.prompt.shown().size(), 0u);
}

// OK stores every made page in one step; its undo gives back the opening, the pressure as it was
// before the preview included.
TEST(GlobalSettingsFormTest, OkStoresInOneStepThatUndoesToTheOpening) {
  World w;
  auto form = w.Open();
  EXPECT_FALSE(form->Choose(ec::kPressureGiven, 1));
  ASSERT_TRUE(form->SetText(ec::kAltitude, "1000"));
  ASSERT_TRUE(form->SetText(ec::kGravityX, "-9.81"));
  ASSERT_TRUE(form->SetText(ec::kGravityY, "0"));
  const std::int32_t before = w.f.doc.UndoPosition();
  EXPECT_TRUE(form->Press(kOk).closed);
  EXPECT_EQ(w.f.doc.UndoPosition(), before + 1);
  EXPECT_EQ(w.Settings().bSpecifyAltitude, 1);
  EXPECT_DOUBLE_EQ(w.Settings().fAltitude, 1000.0);
  EXPECT_NEAR(w.Settings().fPressure, PressureFromAltitude(1000.0, -1.0), 1e-6);
  EXPECT_DOUBLE_EQ(w.Settings().fGVector[0], -9.81);
  EXPECT_DOUBLE_EQ(w.Settings().fGVector[1], 0.0);
  EXPECT_TRUE(w.f.doc.IsModified());
  EXPECT_EQ(w.listener.Combined() & doc_hints::kGlobalSettingsClosed, doc_hints::kGlobalSettingsClosed);

  ASSERT_TRUE(w.f.doc.Undo(false));
  EXPECT_DOUBLE_EQ(w.f.doc.GetGlobalSettings()->fPressure, 101325.0);
  EXPECT_DOUBLE_EQ(w.f.doc.GetGlobalSettings()->fAltitude, 0.0);
  EXPECT_DOUBLE_EQ(w.f.doc.GetGlobalSettings()->fGVector[1], -9.81);
  EXPECT_EQ(w.f.doc.GetGlobalSettings()->bSpecifyAltitude, 0);
}

// Leaving the page with another reference temperature asks whether the components follow it.
TEST(GlobalSettingsFormTest, AChangedReferenceTemperatureAsksBeforeThePageIsLeft) {
  struct Case {
    const char* name;
    const char* typed;
    std::vector<PromptAnswer> answers;
    std::size_t asked;
    bool closes;
    double initial;  // the block's initial temperature afterwards
  };
  const std::vector<Case> cases = {
      {"0.0005 K: the same", "293.1505", {}, 0, true, 300.0},
      {"1 K, No", "294.15", {PromptAnswer::No}, 1, true, 300.0},
      {"1 K, Cancel: stays", "294.15", {PromptAnswer::Cancel}, 1, false, 300.0},
      {"1 K, Yes", "294.15", {PromptAnswer::Yes}, 1, true, 294.15},
  };
  for (const Case& c : cases) {
    World w;
    for (PromptAnswer a : c.answers) w.prompt.Then(a);
    auto form = w.Open();
    ASSERT_TRUE(form->SetText(ec::kTemperature, c.typed)) << c.name;
    const std::int32_t before = w.f.doc.UndoPosition();
    const PressOutcome out = form->Press(kOk);
    EXPECT_EQ(w.prompt.shown().size(), c.asked) << c.name;
    EXPECT_EQ(out.closed, c.closes) << c.name;
    EXPECT_DOUBLE_EQ(w.block->initialTemperature, c.initial) << c.name;
    if (!c.closes) {
      ASSERT_TRUE(out.refusal) << c.name;
      EXPECT_EQ(out.refusal->control, ec::kTemperature) << c.name;
      EXPECT_DOUBLE_EQ(w.Settings().fTemperature, 293.15) << c.name;
      continue;
    }
    EXPECT_DOUBLE_EQ(w.Settings().fTemperature, std::stod(c.typed)) << c.name;
    // Yes is a step of its own before the sheet's.
    EXPECT_EQ(w.f.doc.UndoPosition(), before + (c.initial != 300.0 ? 2 : 1)) << c.name;
  }
}

// No leaves the base temperature as it was: the question comes again when the page is left
// again; Yes makes its step even when the sheet is then cancelled.
TEST(GlobalSettingsFormTest, NoAsksAgainAndYesStaysAfterCancel) {
  World w;
  w.prompt.Then(PromptAnswer::No).Then(PromptAnswer::Yes);
  auto form = w.Open();
  ASSERT_TRUE(form->SetText(ec::kTemperature, "310"));
  EXPECT_FALSE(form->Choose(sheet_controls::kTabs, 1));
  EXPECT_EQ(form->ActivePage(), 1);
  EXPECT_FALSE(form->Choose(sheet_controls::kTabs, 0));
  EXPECT_FALSE(form->Choose(sheet_controls::kTabs, 1));
  EXPECT_EQ(w.prompt.shown().size(), 2u);
  EXPECT_DOUBLE_EQ(w.block->initialTemperature, 310.0);
  EXPECT_TRUE(form->Press(kCancel).closed);
  EXPECT_DOUBLE_EQ(w.block->initialTemperature, 310.0);
  EXPECT_DOUBLE_EQ(w.Settings().fTemperature, 310.0);
  EXPECT_DOUBLE_EQ(w.Settings().fPressure, 101325.0);
}

// The values each page refuses, with the message and its limit in the unit on screen.
TEST(GlobalSettingsFormTest, RefusedValuesNameTheirLimitInTheUnitShown) {
  struct Case {
    const char* name;
    int temperatureUnit;  // 0 K, 1 °C
    std::vector<std::pair<int, int>> choices;
    int id;
    const char* typed;
    int message;  // 0: accepted
    const char* limit;
  };
  const std::vector<Case> cases = {
      {"0 K", 0, {}, ec::kTemperature, "0", 0, ""},
      {"-1 K", 0, {}, ec::kTemperature, "-1", 441, "0"},
      {"-274 °C", 1, {}, ec::kTemperature, "-274", 441, "-273.15"},
      {"a bad formula", 0, {}, ec::kTemperature, "2*(", 1218, ""},
      {"no pressure", 0, {}, ec::kPressure, "0", 443, "0"},
      {"gravity as text", 0, {}, ec::kGravityZ, "down", 1218, ""},
      {"Differential level 1", 0, {{fc::kRegime, 2}, {fc::kModel, 1}}, fc::kLevel, "1", 447, "1"},
      {"Differential level 0.999", 0, {{fc::kRegime, 2}, {fc::kModel, 1}}, fc::kLevel, "0.999", 0, ""},
      {"Algebraic C 0.27", 0, {{fc::kRegime, 2}, {fc::kModel, 0}}, fc::kConstantC, "0.27", 445, "0.26"},
      {"Algebraic C 0.1", 0, {{fc::kRegime, 2}, {fc::kModel, 0}}, fc::kConstantC, "0.1", 0, ""},
      {"Eddy viscosity relaxation 0", 0, {{fc::kRegime, 2}, {fc::kModel, 2}}, fc::kRelax, "0", 443, "0"},
      {"negative kinematic level", 0, {{fc::kRegime, 2}, {fc::kModel, 3}}, fc::kLevel, "-1e-5", 441, "0"},
      {"Prandtl above 1", 0, {}, fc::kPrandtl, "1.5", 445, "1"},
      {"C not a number", 0, {{fc::kRegime, 2}, {fc::kModel, 0}}, fc::kConstantC, "x", 515, ""},
  };
  for (const Case& c : cases) {
    World w;
    w.f.app.Units().Category(u::kTemperature).current = c.temperatureUnit;
    w.prompt.Then(PromptAnswer::No);  // a temperature taken asks about the components
    auto form = w.Open(c.choices.empty() && c.id != fc::kPrandtl ? 0 : kFlowPage);
    for (const auto& [id, index] : c.choices) EXPECT_FALSE(form->Choose(id, index)) << c.name;
    ASSERT_TRUE(form->SetText(c.id, c.typed)) << c.name;
    const PressOutcome out = form->Press(kOk);
    if (c.message == 0) {
      EXPECT_TRUE(out.closed) << c.name << (out.refusal ? " refused: " + out.refusal->text : "");
      continue;
    }
    ASSERT_TRUE(out.refusal) << c.name;
    EXPECT_FALSE(out.closed) << c.name;
    EXPECT_EQ(out.refusal->message, c.message) << c.name;
    EXPECT_EQ(out.refusal->control, c.id) << c.name;
    if (*c.limit != '\0') EXPECT_NE(out.refusal->text.find(c.limit), std::string::npos) << c.name << ": " << out.refusal->text;
  }
}

// The flow choices as stored; a stored model outside the table shows Algebraic.
TEST(GlobalSettingsFormTest, FlowChoicesStoreTheirCodes) {
  struct Case {
    int regime, model;
    std::int32_t enableFlow, flowMode, turbModel;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 0, 0}, {1, 3, 1, 0, 5}, {2, 1, 1, 1, 1}, {2, 2, 1, 1, 3}, {2, 3, 1, 1, 5},
  };
  for (const Case& c : cases) {
    World w;
    auto form = w.Open(kFlowPage);
    EXPECT_FALSE(form->Choose(fc::kRegime, c.regime));
    EXPECT_EQ(form->Control(fc::kModel)->enabled, c.regime == 2);
    if (c.regime == 2) EXPECT_FALSE(form->Choose(fc::kModel, c.model));
    ASSERT_TRUE(form->Press(kOk).closed) << c.regime << " " << c.model;
    EXPECT_EQ(w.Settings().bEnableFlow, c.enableFlow) << c.regime << " " << c.model;
    EXPECT_EQ(w.Settings().nFlowMode, c.flowMode) << c.regime << " " << c.model;
    if (c.regime == 2) EXPECT_EQ(w.Settings().nTurbModel, c.turbModel) << c.regime << " " << c.model;
  }
  World w;
  w.Settings().nTurbModel = 7;
  auto form = w.Open(kFlowPage);
  EXPECT_EQ(form->Control(fc::kModel)->value, 0);
}

// The medium chosen: what the page shows, the Flow page's controls, and what OK stores (vacuum
// stores the flow off even with the Flow page shown and turbulent).
TEST(GlobalSettingsFormTest, TheMediumShowsItsPropertiesAndVacuumTurnsTheFlowOff) {
  struct Case {
    int medium;
    bool gasShown, liquidShown, flowEnabled;
    std::int32_t enableFlow;
  };
  const std::vector<Case> cases = {
      {0, true, false, true, 1}, {1, false, true, true, 1}, {2, false, false, true, 1}, {3, false, false, false, 0}};
  for (const Case& c : cases) {
    World w;
    w.Settings().bEnableFlow = 1;
    w.Settings().nFlowMode = 1;
    auto form = w.Open(kFluidPage);
    EXPECT_FALSE(form->Choose(mc::kMedium, c.medium));
    EXPECT_EQ(form->Control(mc::kMolarMass)->shown, c.gasShown) << c.medium;
    EXPECT_EQ(form->Control(mc::kViscosity)->shown, c.liquidShown) << c.medium;
    EXPECT_EQ(form->Control(mc::kHeatCapacity)->shown, c.gasShown || c.liquidShown) << c.medium;
    for (int id : {fc::kRegime, fc::kModel, fc::kLevel})
      EXPECT_EQ(form->Control(id)->enabled, c.flowEnabled) << c.medium << " " << id;
    EXPECT_FALSE(form->Choose(sheet_controls::kTabs, kFlowPage));
    ASSERT_TRUE(form->Press(kOk).closed) << c.medium;
    EXPECT_EQ(w.Settings().nMediumType, c.medium);
    EXPECT_EQ(w.Settings().bEnableFlow, c.enableFlow) << c.medium;
  }
}

// Both property sets are checked whichever medium is chosen; a liquid value given as a table
// passes whatever its constant; the table's points are checked as they are taken.
TEST(GlobalSettingsFormTest, GasAndLiquidValuesAreCheckedWhicheverMediumIsChosen) {
  struct Case {
    const char* name;
    int id;
    const char* typed;
    int message;  // 0: accepted
  };
  const std::vector<Case> cases = {
      {"humidity 100", mc::kHumidity, "100", 0},         {"humidity 100.5", mc::kHumidity, "100.5", 445},
      {"humidity -1", mc::kHumidity, "-1", 441},         {"no molar mass", mc::kMolarMass, "0", 443},
      {"a liquid viscosity of 0", mc::kViscosity, "0", 476}, {"a liquid density of -1", mc::kDensity, "-1", 476},
      {"no collision diameter", mc::kCollisionDiameter, "0", 443},
  };
  for (const Case& c : cases) {
    World w;
    auto form = w.Open(kFluidPage);
    ASSERT_EQ(form->Control(mc::kMedium)->value, 0) << c.name;
    ASSERT_TRUE(form->SetText(c.id, c.typed)) << c.name;
    const PressOutcome out = form->Press(kOk);
    EXPECT_EQ(out.closed, c.message == 0) << c.name;
    if (c.message != 0) {
      ASSERT_TRUE(out.refusal) << c.name;
      EXPECT_EQ(out.refusal->message, c.message) << c.name;
      EXPECT_EQ(out.refusal->control, c.id) << c.name;
    }
  }
  World w;
  auto form = w.Open(kFluidPage);
  EXPECT_FALSE(form->Choose(mc::kMedium, 1));
  ASSERT_TRUE(form->SetText(mc::kViscosity, "0"));
  const TableOutcome refused = form->SetTable(mc::kViscosity, {-1, 0.001, 400, 0.0005});
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->message, 1489);
  EXPECT_TRUE(form->SetTable(mc::kViscosity, {300, 0.001, 400, 0.0005}).known);
  EXPECT_EQ(form->Control(mc::kViscosityTable)->value, 1);
  EXPECT_FALSE(form->Control(mc::kViscosity)->enabled);
  ASSERT_TRUE(form->Press(kOk).closed);
  const CDependentPropImpl& stored = w.Settings().depLiq_fDynViscosity;
  ASSERT_TRUE(stored.IsDependent());
  EXPECT_EQ(stored.GetFunction()->GetCount(), 2);
  EXPECT_EQ(w.Settings().nMediumType, 1);
}

// One heat capacity field serves the gas and the liquid: what was typed stays with its medium.
// The library's selection answered with a fixed material (none: cancelled); the requests kept.
struct FixedSelector : IMaterialSelector {
  std::optional<MaterialChoice> SelectMaterial(const SelectMaterialRequest& request) override {
    kinds.push_back(request.accepted.empty() ? nullptr : request.accepted.front());
    if (chosen == nullptr) return std::nullopt;
    return MaterialChoice{chosen, nullptr};
  }
  const CMaterialObj* chosen = nullptr;
  std::vector<const ClassInfo*> kinds;
};

// "Materials..." over the shown medium: a liquid with an expansion coefficient gives a density
// table of two points (293.15 K, rho) and (373.15 K, rho / (1 + 80 beta)); a value the chosen
// material lacks keeps the page's (it was read in as an undefined value); a gas takes its five
// values; Cancel in the selection changes nothing; a bad value refuses before it opens.
TEST(GlobalSettingsFormTest, MaterialsTakeTheLibraryValuesOfTheShownMedium) {
  World w;
  w.Settings().nMediumType = kMediumLiquid;
  FixedSelector selector;
  SheetHost host{.doc = &w.f.doc, .units = &w.f.app.Units(), .prompt = &w.prompt, .materials = &selector};
  auto form = std::make_unique<CGlobalSettingsDlgForm>(w.f.doc, host, kFluidPage);
  form->Open();
  CMaterialLiquid coolant;
  coolant.Init("Coolant", 0.6, 1000, 4180, 1e-3, 2e-4);
  selector.chosen = &coolant;
  ASSERT_FALSE(form->Press(mc::kMaterials).refusal);
  EXPECT_EQ(selector.kinds.back(), &CMaterialLiquid::kClass);
  EXPECT_EQ(form->Control(mc::kDensityTable)->value, 1);
  EXPECT_EQ(form->Control(mc::kViscosityTable)->value, 0);
  EXPECT_DOUBLE_EQ(w.Shown(*form, mc::kViscosity), 1e-3);
  EXPECT_DOUBLE_EQ(w.Shown(*form, mc::kHeatCapacity), 4180);

  CMaterialLiquid partial;  // no viscosity, no expansion
  partial.Init("Partial", 0.5, 900, kMaterialUndefined, kMaterialUndefined, kMaterialUndefined);
  selector.chosen = &partial;
  ASSERT_FALSE(form->Press(mc::kMaterials).refusal);
  EXPECT_DOUBLE_EQ(w.Shown(*form, mc::kViscosity), 1e-3) << "a value the material lacks keeps the page's";
  EXPECT_DOUBLE_EQ(w.Shown(*form, mc::kHeatCapacity), 4180);
  EXPECT_DOUBLE_EQ(w.Shown(*form, mc::kDensity), 900);
  EXPECT_EQ(form->Control(mc::kDensityTable)->value, 0) << "no expansion: a constant density";
  selector.chosen = &coolant;
  ASSERT_FALSE(form->Press(mc::kMaterials).refusal);

  selector.chosen = nullptr;  // cancelled
  ASSERT_FALSE(form->Press(mc::kMaterials).refusal);
  EXPECT_EQ(form->Control(mc::kDensityTable)->value, 1);

  EXPECT_FALSE(form->Choose(mc::kMedium, kMediumGas));
  CMaterialGas helium;
  helium.Init("He", 4.0, 5194, 1, 2.551, 10.22);
  selector.chosen = &helium;
  ASSERT_TRUE(form->SetText(mc::kMolarMass, "0"));
  PressOutcome refused = form->Press(mc::kMaterials);
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->control, mc::kMolarMass);
  ASSERT_TRUE(form->SetText(mc::kMolarMass, "28.96"));
  ASSERT_FALSE(form->Press(mc::kMaterials).refusal);
  EXPECT_EQ(selector.kinds.back(), &CMaterialGas::kClass);
  EXPECT_EQ(form->Control(mc::kMonatomic)->value, 1);

  EXPECT_TRUE(form->Press(kOk).closed);
  const CGlobalSettings& s = w.Settings();
  EXPECT_DOUBLE_EQ(s.Gas_fMolecularMass, 4.0);
  EXPECT_DOUBLE_EQ(s.Gas_fHeatCapacity, 5194);
  EXPECT_DOUBLE_EQ(s.Gas_fCollisionDiam, 2.551);
  EXPECT_DOUBLE_EQ(s.Gas_fCharEnergyK, 10.22);
  EXPECT_EQ(s.Gas_bMonoatomic, 1);
  EXPECT_DOUBLE_EQ(s.Liq_fHeatCapacity, 4180);
  ASSERT_TRUE(s.depLiq_fDensity.IsDependent());
  const std::vector<TPlfPoint>& points = s.depLiq_fDensity.GetFunction()->Points();
  ASSERT_EQ(points.size(), 2u);
  EXPECT_DOUBLE_EQ(points[0].argument, 293.15);
  EXPECT_DOUBLE_EQ(points[0].value, 1000.0);
  EXPECT_DOUBLE_EQ(points[1].argument, 373.15);
  EXPECT_NEAR(points[1].value, 984.252, 1e-3);
  EXPECT_FALSE(s.depLiq_fDynViscosity.IsDependent());
  EXPECT_DOUBLE_EQ(s.depLiq_fConductiity.GetIndependentValue(), 0.6);
}

TEST(GlobalSettingsFormTest, TheHeatCapacityFieldServesTheMediumShown) {
  World w;
  w.Settings().Gas_fHeatCapacity = 1007.0;
  w.Settings().Liq_fHeatCapacity = 4181.0;
  auto form = w.Open(kFluidPage);
  EXPECT_DOUBLE_EQ(w.Shown(*form, mc::kHeatCapacity), 1007.0);
  EXPECT_FALSE(form->Choose(mc::kMedium, 1));
  EXPECT_DOUBLE_EQ(w.Shown(*form, mc::kHeatCapacity), 4181.0);
  ASSERT_TRUE(form->SetText(mc::kHeatCapacity, "4000"));
  EXPECT_FALSE(form->Choose(mc::kMedium, 0));
  EXPECT_DOUBLE_EQ(w.Shown(*form, mc::kHeatCapacity), 1007.0);
  ASSERT_TRUE(form->SetText(mc::kHeatCapacity, "1010"));
  ASSERT_TRUE(form->Press(kOk).closed);
  EXPECT_DOUBLE_EQ(w.Settings().Liq_fHeatCapacity, 4000.0);
  EXPECT_DOUBLE_EQ(w.Settings().Gas_fHeatCapacity, 1010.0);
}

// The level field holds the dimensionless level with the Differential model and the kinematic
// one otherwise; what was typed under one model is kept when the model changes.
TEST(GlobalSettingsFormTest, TheLevelFieldFollowsTheModelAndKeepsBothLevels) {
  World w;
  w.Settings().bEnableFlow = 1;
  w.Settings().nFlowMode = 1;
  w.Settings().nTurbModel = 5;
  auto form = w.Open(kFlowPage);
  ASSERT_TRUE(form->SetText(fc::kLevel, "0.0002"));
  EXPECT_FALSE(form->Choose(fc::kModel, 1));
  ASSERT_TRUE(form->SetText(fc::kLevel, "0.05"));
  EXPECT_FALSE(form->Choose(fc::kModel, 3));
  EXPECT_DOUBLE_EQ(w.Shown(*form, fc::kLevel), 0.0002);
  ASSERT_TRUE(form->Press(kOk).closed);
  EXPECT_DOUBLE_EQ(w.Settings().fTurbulence, 0.0002);
  EXPECT_DOUBLE_EQ(w.Settings().fTurbulenceDM, 0.05);
}

// The sheet opens on the page asked for, else on the page last left; a page never shown stores
// nothing (the vacuum's flow switch is left as it was).
TEST(GlobalSettingsFormTest, OpensOnTheLastPageAndStoresOnlyPagesShown) {
  World w;
  {
    auto form = w.Open();
    EXPECT_EQ(form->ActivePage(), 0);
    EXPECT_FALSE(form->IsPageMade(1));
    EXPECT_FALSE(form->Choose(sheet_controls::kTabs, 1));
    EXPECT_TRUE(form->Press(kCancel).closed);
  }
  EXPECT_EQ(w.Open()->ActivePage(), 1);
  EXPECT_EQ(w.Open(0)->ActivePage(), 0);
  w.Settings().nMediumType = 3;
  w.Settings().bEnableFlow = 1;
  auto form = w.Open(0);
  ASSERT_TRUE(form->Press(kOk).closed);
  EXPECT_EQ(w.Settings().bEnableFlow, 1);
}

// A unit changed from a label: every page's values shown in it, the SI values kept; typing
// in the new unit stores SI.
TEST(GlobalSettingsFormTest, AUnitChangeShowsEveryPageAgainInTheNewUnit) {
  World w;
  w.Settings().fTurbulence = 0.0001;
  auto form = w.Open();
  EXPECT_FALSE(form->Choose(sheet_controls::kTabs, 1));
  form->OnUnitsChanging();
  w.f.app.Units().Category(u::kTemperature).current = 1;
  form->OnUnitsChanged();
  EXPECT_NEAR(w.Shown(*form, ec::kTemperature), 20.0, 1e-9);
  EXPECT_FALSE(form->Choose(sheet_controls::kTabs, 0));
  ASSERT_TRUE(form->SetText(ec::kTemperature, "25"));
  w.prompt.Then(PromptAnswer::No);
  ASSERT_TRUE(form->Press(kOk).closed);
  EXPECT_NEAR(w.Settings().fTemperature, 298.15, 1e-9);
  EXPECT_DOUBLE_EQ(w.Settings().fTurbulence, 0.0001);
}

// A value shown rounded in another unit and back keeps its stored value bit for bit through OK;
// a value typed while the other unit was shown is taken in it.
TEST(GlobalSettingsFormTest, AUnitChangeAndBackKeepsTheStoredValuesExactly) {
  World w;
  w.Settings().fTemperature = 301.123456789;
  w.Settings().fPressure = 101325.123456789;
  auto form = w.Open();
  EXPECT_FALSE(form->Choose(sheet_controls::kTabs, 0));
  common::CUnitsCategory& temperature = w.f.app.Units().Category(u::kTemperature);
  form->OnUnitsChanging();
  temperature.current = 2;  // F
  form->OnUnitsChanged();
  ASSERT_NE(form->Control(ec::kTemperature)->text, "301.123");
  form->OnUnitsChanging();
  temperature.current = 0;
  form->OnUnitsChanged();
  w.prompt.Then(PromptAnswer::No);
  ASSERT_TRUE(form->Press(kOk).closed);
  EXPECT_EQ(w.Settings().fTemperature, 301.123456789);
  EXPECT_EQ(w.Settings().fPressure, 101325.123456789);
}

// An undo while the modeless sheet is open replaces the document's settings: OK stores into the
// settings the document holds then.
TEST(GlobalSettingsFormTest, AnUndoWhileOpenLeavesTheSheetStoringIntoTheDocumentsSettings) {
  World w;
  auto form = w.Open();
  {
    CCommit commit = w.f.doc.Commit(CommitKind::kProject, "Prandtl");
    commit.Stage(Change::kSettings);
    w.Settings().fPrandtlNum = 0.5;
    commit.Push();
  }
  ASSERT_TRUE(w.f.doc.Undo(false));
  ASSERT_TRUE(form->SetText(ec::kGravityY, "-1"));
  ASSERT_TRUE(form->Press(kOk).closed);
  EXPECT_DOUBLE_EQ(w.f.doc.GetGlobalSettings()->fGVector[1], -1.0);
  EXPECT_DOUBLE_EQ(w.f.doc.GetGlobalSettings()->fPrandtlNum, 0.9);
}

// Ctrl+Shift+H shows and hides the expert fields of the page shown only.
TEST(GlobalSettingsFormTest, TheExpertKeysToggleTheShownPagesHiddenFields) {
  World w;
  auto form = w.Open();
  EXPECT_FALSE(form->Control(ec::kLengthScale)->shown);
  EXPECT_FALSE(form->Press(sheet_controls::kExpertKeys).closed);
  EXPECT_TRUE(form->Control(ec::kLengthScale)->shown);
  EXPECT_TRUE(form->Control(ec::kAutoLengthScale)->shown);
  EXPECT_FALSE(form->Control(fc::kPrandtl)->shown);
  form->Press(sheet_controls::kExpertKeys);
  EXPECT_FALSE(form->Control(ec::kLengthScale)->shown);
}

}  // namespace global_settings_form_test
}  // namespace modeller
