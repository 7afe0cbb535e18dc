#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/core/commit.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/forms/settings/solver_settings_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {
namespace solver_settings_form_test {

using doc_testing::DocFixture;
using doc_testing::RecordingListener;
namespace sc = steady_controls;
namespace mc = solver_method_controls;
namespace u = unit_categories;

constexpr int kOk = form_buttons::kOk, kCancel = form_buttons::kCancel;
constexpr int kSteadyPage = 0, kMethodPage = 1, kPlotPage = 2, kRestartPage = 3;
namespace pc = plot_controls;
namespace rc = restart_controls;

// A new project run transient over 100 s in steps of 0.3 s, times in seconds.
struct World {
  World() {
    f.app.Preferences().undoDepth = 10;
    f.app.Units().Category(u::kTime).current = 0;
    f.doc.InitNewDocument();
    Settings().temporalBehaviour = 1;
    Settings().timeInterval = 100.0;
    Settings().timeStep.SetValue(0.3);
    f.doc.SetModifiedFlag(false);
    f.doc.ClearHistory();
    f.doc.DocListeners().Add(&listener);
  }
  ~World() {
    f.doc.DocListeners().Remove(&listener);
  }
  CSolverSettings& Settings() { return *f.doc.GetSolverSettings(); }
  std::unique_ptr<CSolverSettingsDlgForm> Open(int page = kSteadyPage, common::IUserPrompt* prompt = nullptr) {
    f.app.Dialogs().KeepPage(CSolverSettingsDlgForm::kMemoryName, page);
    SheetHost host{.doc = &f.doc, .units = &f.app.Units(), .prompt = prompt};
    auto form = std::make_unique<CSolverSettingsDlgForm>(f.doc, host);
    form->Open();
    listener.calls.clear();
    return form;
  }
  static double Shown(CSolverSettingsDlgForm& form, int id) {
    double v = 0;
    EXPECT_TRUE(common::ParseDouble(form.Control(id)->text.c_str(), v)) << form.Control(id)->text;
    return v;
  }
  DocFixture f;
  RecordingListener listener;
};

// The interval, the step and the number of steps follow each other; a tiny step showed a garbage
// count (its 32-bit field overflowed): the count stops at the largest one.
TEST(SolverSettingsFormTest, StepsIntervalAndStepFollowEachOther) {
  World w;
  auto form = w.Open();
  EXPECT_EQ(form->Control(sc::kSteps)->text, "334");
  ASSERT_TRUE(form->SetText(sc::kSteps, "50"));
  EXPECT_DOUBLE_EQ(World::Shown(*form, sc::kStep), 2.0);
  ASSERT_TRUE(form->SetText(sc::kInterval, "10"));
  EXPECT_DOUBLE_EQ(World::Shown(*form, sc::kStep), 0.2);
  ASSERT_TRUE(form->SetText(sc::kStep, "1e-12"));
  EXPECT_EQ(form->Control(sc::kSteps)->text, "2147483647");
  ASSERT_TRUE(form->SetText(sc::kStep, "0.25"));
  EXPECT_EQ(form->Control(sc::kSteps)->text, "40");

  EXPECT_TRUE(form->Press(kOk).closed);
  EXPECT_EQ(w.Settings().temporalBehaviour, 1);
  EXPECT_DOUBLE_EQ(w.Settings().timeInterval, 10.0);
  EXPECT_DOUBLE_EQ(w.Settings().timeStep.GetIndependentValue(), 0.25);
  EXPECT_TRUE(w.f.doc.IsModified());
  EXPECT_EQ(w.listener.Combined() & doc_hints::kSolverSettingsClosed, doc_hints::kSolverSettingsClosed);
}

// The time step made a curve of time from the sheet: "Curve" does nothing before a table exists;
// the table's points are checked (a negative time 1543, a step not above 0 1558); a curve empties
// and disables the number of steps, back to the constant shows the typed step's count; OK stores
// the curve, Cancel keeps the stored constant.
TEST(SolverSettingsFormTest, TheTimeStepBecomesACurveMadeInTheSheet) {
  World w;
  auto form = w.Open();
  EXPECT_FALSE(form->SetCheck(sc::kStepCurve, 1));
  EXPECT_EQ(form->Control(sc::kStepCurve)->value, 0) << "no table yet";
  EXPECT_TRUE(form->Control(sc::kStep)->enabled);

  struct BadPoints {
    std::vector<double> pairs;
    int message;
  };
  for (const BadPoints& c : {BadPoints{{-1, 0.1, 50, 0.5}, 1543}, BadPoints{{0, 0.1, 50, 0}, 1558}}) {
    TableOutcome out = form->SetTable(sc::kStep, c.pairs);
    ASSERT_TRUE(out.refusal);
    EXPECT_EQ(out.refusal->message, c.message);
    EXPECT_FALSE(out.refusal->text.empty());
    EXPECT_EQ(form->Control(sc::kStepCurve)->value, 0);
  }
  ASSERT_TRUE(form->SetText(sc::kStep, "0.25"));
  ASSERT_FALSE(form->SetTable(sc::kStep, {0, 0.1, 50, 0.5}).refusal);
  EXPECT_EQ(form->Control(sc::kStepCurve)->value, 1);
  EXPECT_FALSE(form->Control(sc::kStep)->enabled);
  EXPECT_TRUE(form->Control(sc::kSteps)->text.empty());
  EXPECT_FALSE(form->Control(sc::kSteps)->enabled);

  EXPECT_FALSE(form->SetCheck(sc::kStepCurve, 0));
  EXPECT_TRUE(form->Control(sc::kStep)->enabled);
  EXPECT_EQ(form->Control(sc::kSteps)->text, "400") << "the constant typed before the curve";
  EXPECT_FALSE(form->SetCheck(sc::kStepCurve, 1));
  EXPECT_TRUE(form->Control(sc::kSteps)->text.empty());

  PressOutcome table = form->Press(sc::kStep + kTableButtonOffset);
  EXPECT_NE(std::dynamic_pointer_cast<CTableDlgForm>(table.child), nullptr) << "the table dialog opens over the sheet";
  ASSERT_TRUE(table.child->Press(kCancel).closed);

  EXPECT_TRUE(form->Press(kOk).closed);
  const CDependentPropImpl& stored = w.Settings().timeStep;
  ASSERT_TRUE(stored.IsDependent());
  EXPECT_DOUBLE_EQ(GetDependentPropMin(stored, false), 0.1);
  EXPECT_DOUBLE_EQ(GetDependentPropMax(stored, false), 0.5);

  World other;
  auto cancelled = other.Open();
  ASSERT_FALSE(cancelled->SetTable(sc::kStep, {0, 0.1, 50, 0.5}).refusal);
  EXPECT_TRUE(cancelled->Press(kCancel).closed);
  EXPECT_FALSE(other.Settings().timeStep.IsDependent());
  EXPECT_DOUBLE_EQ(other.Settings().timeStep.GetIndependentValue(), 0.3);
}

TEST(SolverSettingsFormTest, StepCountForClampsAndRefusesNoStep) {
  EXPECT_EQ(StepCountFor(100.0, 0.3), 334);
  EXPECT_EQ(StepCountFor(1.0, 1e-300), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(StepCountFor(1.0, 0.0), 0);
  EXPECT_EQ(StepCountFor(std::nan(""), 1.0), 0);
}

// A distribution by maximum or by count adds its times once each; one that would add more than
// 100,000 times (tiny steps ran out of memory) is refused naming the count.
TEST(SolverSettingsFormTest, DistributionsAddTimesOnceAndRefuseHugeOnes) {
  struct Case {
    const char* name;
    int mode;
    const char *min, *step, *max, *count;
    std::vector<double> times;  // empty: refused
    int message;
  };
  const Case cases[] = {
      {"by maximum", 0, "0", "0.3", "1", "10", {0, 0.3, 0.6, 0.9}, 0},
      {"by count", 1, "0", "0.5", "1", "4", {0, 0.5, 1, 1.5, 2}, 0},
      {"min not below max", 0, "1", "0.3", "1", "4", {}, 1311},
      {"no step size", 0, "0", "0", "1", "4", {}, 1312},
      {"no count", 1, "0", "0.5", "1", "0", {}, 1313},
      {"tiny step", 0, "0", "1e-9", "1", "4", {}, 0},
      {"huge count", 1, "0", "0.5", "1", "2000000000", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    auto form = w.Open();
    EXPECT_FALSE(form->Choose(sc::kDistMode, c.mode));
    for (auto [id, text] : {std::pair{sc::kDistMin, c.min}, std::pair{sc::kDistStep, c.step}}) ASSERT_TRUE(form->SetText(id, text));
    if (c.mode == 0) ASSERT_TRUE(form->SetText(sc::kDistMax, c.max));
    else ASSERT_TRUE(form->SetText(sc::kDistCount, c.count));
    PressOutcome out = form->Press(sc::kAddDistribution);
    if (c.times.empty()) {
      ASSERT_TRUE(out.refusal);
      EXPECT_EQ(out.refusal->message, c.message);
      EXPECT_FALSE(out.refusal->text.empty()) << "a refusal without a text showed no message";
      if (c.message == 0) EXPECT_NE(out.refusal->text.find("100000"), std::string::npos) << out.refusal->text;
      EXPECT_TRUE(form->SteadyPage().OutputTimes().empty());
      continue;
    }
    ASSERT_FALSE(out.refusal) << out.refusal->text;
    ASSERT_FALSE(form->Press(sc::kAddDistribution).refusal);  // again: nothing repeated
    ASSERT_EQ(form->SteadyPage().OutputTimes().size(), c.times.size());
    for (std::size_t i = 0; i < c.times.size(); ++i) EXPECT_NEAR(form->SteadyPage().OutputTimes()[i], c.times[i], 1e-12);
    EXPECT_TRUE(form->Press(kOk).closed);
    EXPECT_EQ(w.Settings().outputTimes.size(), c.times.size());
  }
}

// Single output times typed into the grid's chosen row: a new row inserts at its ascending place
// and Enter moves on, a row's own time replaced, a time already listed (522) or no number (523)
// refused with the editor emptied, Delete on a row removing its time; the rows follow the unit.
TEST(SolverSettingsFormTest, OutputTimesTypedOneByOneStayAscendingAndUnique) {
  World w;
  w.Settings().outputTimes = {10.0};
  auto form = w.Open();
  const auto rows = [&form] { return form->Control(sc::kOutputTimeRows)->items; };
  const auto type = [&form](int row, const char* text) {
    EXPECT_FALSE(form->Choose(sc::kOutputTimeRows, row));
    EXPECT_TRUE(form->SetText(sc::kOutputTimeEditor, text));
    return form->Press(sc::kOutputTimeEnter);
  };
  EXPECT_EQ(rows(), (std::vector<std::string>{"10", ""}));
  EXPECT_EQ(form->Control(sc::kOutputTimeRows)->value, 1);

  ASSERT_FALSE(type(1, "2.5").refusal);
  EXPECT_EQ(rows(), (std::vector<std::string>{"2.5", "10", ""}));
  EXPECT_EQ(form->Control(sc::kOutputTimeRows)->value, 1) << "Enter moves to the row after the new time";
  EXPECT_TRUE(form->Control(sc::kOutputTimeEditor)->text.empty());

  ASSERT_FALSE(type(1, "30").refusal);  // the 10 s row replaced
  EXPECT_EQ(rows(), (std::vector<std::string>{"2.5", "30", ""}));
  ASSERT_FALSE(type(0, "2.50000001").refusal) << "a row's own time may be typed again";

  struct Refused {
    const char* text;
    int message;
  };
  for (const Refused& c : {Refused{"30.00000005", 522}, Refused{"abc", 523}, Refused{"", 523}}) {
    SCOPED_TRACE(c.text);
    PressOutcome out = type(2, c.text);
    ASSERT_TRUE(out.refusal);
    EXPECT_EQ(out.refusal->message, c.message);
    EXPECT_FALSE(out.refusal->text.empty()) << "the refusal says why";
    EXPECT_TRUE(form->Control(sc::kOutputTimeEditor)->text.empty());
    EXPECT_EQ(form->SteadyPage().OutputTimes().size(), 2u);
  }

  EXPECT_FALSE(form->Choose(sc::kOutputTimeRows, 0));
  ASSERT_FALSE(form->Press(sc::kOutputTimeDelete).refusal);
  EXPECT_FALSE(form->Choose(sc::kOutputTimeRows, 1));  // the empty row: nothing to delete
  ASSERT_FALSE(form->Press(sc::kOutputTimeDelete).refusal);
  ASSERT_FALSE(type(1, "90").refusal);

  form->OnUnitsChanging();
  w.f.app.Units().Category(u::kTime).current = 2;  // min
  form->OnUnitsChanged();
  EXPECT_EQ(rows(), (std::vector<std::string>{"0.5", "1.5", ""}));
  ASSERT_FALSE(type(2, "2").refusal);  // 2 min

  EXPECT_TRUE(form->Press(kOk).closed);
  EXPECT_EQ(w.Settings().outputTimes, (std::vector<double>{30.0, 90.0, 120.0}));
}

// A negative time typed passes the grid but not OK: 524 on its row, nothing stored.
TEST(SolverSettingsFormTest, ANegativeOutputTimeIsRefusedOnOkAtItsRow) {
  World w;
  w.Settings().outputTimes = {1.0, 2.0};
  auto form = w.Open();
  EXPECT_FALSE(form->Choose(sc::kOutputTimeRows, 2));
  EXPECT_TRUE(form->SetText(sc::kOutputTimeEditor, "-1"));
  ASSERT_FALSE(form->Press(sc::kOutputTimeEnter).refusal);
  PressOutcome out = form->Press(kOk);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->message, 524);
  EXPECT_EQ(out.refusal->control, sc::kOutputTimeRows);
  EXPECT_EQ(form->Control(sc::kOutputTimeRows)->value, 0);
  EXPECT_FALSE(out.closed);
  EXPECT_EQ(w.Settings().outputTimes, (std::vector<double>{1.0, 2.0}));
}

TEST(SolverSettingsFormTest, MergeKeepsOneOfNeighboursWithinATenthOfAMicrosecond) {
  std::vector<double> times = {1.0, 0.5, 1.0 + 5e-8, 0.0, 2.0};
  MergeOutputTimes(times);
  EXPECT_EQ(times, (std::vector<double>{0.0, 0.5, 1.0, 2.0}));
}

// The stopping temperature shows in the current unit (373.15 K as 100 °C) and only for the
// second criterion.
TEST(SolverSettingsFormTest, MaxTemperatureCriterionShowsTheTemperatureInTheCurrentUnit) {
  World w;
  w.f.app.Units().Category(u::kTemperature).current = 1;  // °C
  auto form = w.Open();
  EXPECT_FALSE(form->Control(sc::kCriterionValue)->shown);
  EXPECT_FALSE(form->Choose(sc::kCriterion, 1));
  ASSERT_TRUE(form->Control(sc::kCriterionValue)->shown);
  EXPECT_NEAR(World::Shown(*form, sc::kCriterionValue), 100.0, 1e-9);
  ASSERT_TRUE(form->SetText(sc::kCriterionValue, "90"));
  EXPECT_TRUE(form->Press(kOk).closed);
  EXPECT_EQ(w.Settings().stopCriterion, 1);
  EXPECT_NEAR(w.Settings().stopTemperature, 363.15, 1e-9);
}

// The run's kind shows one panel of the page: the steady run's iterations, or the transient run's
// time steps and output times (they had stood under "Steady State" too).
TEST(SolverSettingsFormTest, TheRunsKindShowsItsOwnControlsOnly) {
  World w;
  auto form = w.Open();
  const auto shown = [&](int id) { return form->Control(id)->shown; };
  EXPECT_TRUE(shown(sc::kInterval) && shown(sc::kSteps) && shown(sc::kOutputTimeEditor));
  EXPECT_FALSE(shown(sc::kIterations) || shown(sc::kPrecision) || shown(sc::kFanRelax));
  ASSERT_FALSE(form->Choose(sc::kRunType, 0));  // "Steady State"
  EXPECT_TRUE(shown(sc::kIterations) && shown(sc::kPrecision) && shown(sc::kFanRelax));
  EXPECT_FALSE(shown(sc::kInterval) || shown(sc::kSteps) || shown(sc::kOutputTimeEditor) || shown(sc::kCriterion));
  ASSERT_FALSE(form->Choose(sc::kRunType, 1));
  EXPECT_TRUE(shown(sc::kInterval));
  EXPECT_TRUE(form->Press(kOk).closed);
  EXPECT_EQ(w.Settings().temporalBehaviour, 1);
}

// Each check refuses with its message at its control and keeps the sheet open, nothing stored.
TEST(SolverSettingsFormTest, ChecksRefuseAtTheirControls) {
  struct Case {
    const char* name;
    int page, id;
    const char* text;
    int message;
  };
  const Case cases[] = {
      {"no iterations", kSteadyPage, sc::kIterations, "0", form_messages::kAbove},
      {"negative precision", kSteadyPage, sc::kPrecision, "-1", form_messages::kNotBelow},
      {"fan relaxation above 1", kSteadyPage, sc::kFanRelax, "1.5", form_messages::kNotAbove},
      {"no interval", kSteadyPage, sc::kInterval, "0", form_messages::kAbove},
      {"no step", kSteadyPage, sc::kStep, "0", form_messages::kAbove},
      {"iterations not whole", kSteadyPage, sc::kIterations, "2.5", 0},
      {"momentum precision 0", kMethodPage, mc::kMomentumPrecision, "0", form_messages::kAbove},
      {"momentum iterations 0", kMethodPage, mc::kMomentumIterations, "0", form_messages::kNotBelow},
      {"no save frequency", kRestartPage, rc::kFrequency, "0", form_messages::kAbove},
      // Past what the project reader takes back: the saved project would no longer open.
      {"precision above 1", kSteadyPage, sc::kPrecision, "2", form_messages::kNotAbove},
      {"interval past 1e10 s", kSteadyPage, sc::kInterval, "2e10", form_messages::kNotAbove},
      {"momentum iterations past 1e4", kMethodPage, mc::kMomentumIterations, "20000", form_messages::kNotAbove},
      {"momentum precision above 1", kMethodPage, mc::kMomentumPrecision, "5", form_messages::kNotAbove},
      {"files to keep past 1e4", kRestartPage, rc::kKeep, "20000", form_messages::kNotAbove},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.Settings().autoFilesToKeep = 0;
    w.Settings().autoSaveFrequency = 0;
    auto form = w.Open(c.page);
    ASSERT_TRUE(form->SetText(c.id, c.text));
    PressOutcome out = form->Press(kOk);
    EXPECT_FALSE(out.closed);
    ASSERT_TRUE(out.refusal);
    EXPECT_EQ(out.refusal->message, c.message);
    EXPECT_EQ(out.refusal->control, c.id);
    EXPECT_FALSE(w.f.doc.IsModified());
  }
}

// All cores shows "All" and stores 0; untick shows 1; "Fast" is the multigrid solver; Cancel keeps
// the settings and still tells the views.
TEST(SolverSettingsFormTest, SolverSelectionStoresCoresSolversAndFormat) {
  World w;
  w.Settings().cpuCores = 4;
  {
    auto form = w.Open(kMethodPage);
    EXPECT_EQ(form->Control(mc::kCores)->text, "4");
    EXPECT_FALSE(form->SetCheck(mc::kAllCores, true));
    EXPECT_EQ(form->Control(mc::kCores)->text, "All");
    EXPECT_FALSE(form->Control(mc::kCores)->enabled);
    EXPECT_FALSE(form->SetCheck(mc::kAllCores, false));
    EXPECT_EQ(form->Control(mc::kCores)->text, "1");
    EXPECT_FALSE(form->SetCheck(mc::kAllCores, true));
    EXPECT_FALSE(form->Choose(mc::kPressureSolver, 1));
    EXPECT_FALSE(form->Choose(mc::kFloatFormat, 1));
    EXPECT_FALSE(form->Control(mc::kAdvancedOutlet)->shown);
    form->ToggleExpert();
    EXPECT_TRUE(form->Control(mc::kAdvancedOutlet)->shown);
    EXPECT_TRUE(form->Press(kCancel).closed);
    EXPECT_EQ(w.Settings().cpuCores, 4);
    EXPECT_FALSE(w.f.doc.IsModified());
    EXPECT_EQ(w.listener.Combined() & doc_hints::kSolverSettingsClosed, doc_hints::kSolverSettingsClosed);
    EXPECT_EQ(w.f.app.Dialogs().Page(CSolverSettingsDlgForm::kMemoryName), kMethodPage);
  }
  auto form = w.Open(kMethodPage);
  EXPECT_FALSE(form->SetCheck(mc::kAllCores, true));
  EXPECT_FALSE(form->Choose(mc::kPressureSolver, 1));
  EXPECT_FALSE(form->Choose(mc::kFloatFormat, 1));
  EXPECT_TRUE(form->Press(kOk).closed);
  EXPECT_EQ(w.Settings().cpuCores, 0);
  EXPECT_EQ(w.Settings().amg[CSolverSettings::kAmgPressure].useAmg, 1);
  EXPECT_EQ(w.Settings().amg[CSolverSettings::kAmgTemperature].useAmg, 0);
  EXPECT_EQ(w.Settings().doublePrecision, 1);
  // A page never shown stores nothing: the steady one kept its run type.
  EXPECT_EQ(w.Settings().temporalBehaviour, 1);
}

// Automatic restart values follow the run type chosen on the first page: a steady run saves every
// 100 iterations and keeps 1 file, a transient one every 10 steps and keeps 3.
TEST(SolverSettingsFormTest, AutomaticRestartValuesFollowTheRunType) {
  World w;
  w.Settings().temporalBehaviour = 0;
  auto form = w.Open(kRestartPage);
  EXPECT_EQ(form->Control(rc::kFrequency)->text, "100");
  EXPECT_EQ(form->Control(rc::kKeep)->text, "1");
  EXPECT_FALSE(form->Control(rc::kFrequency)->enabled);
  EXPECT_FALSE(form->Choose(sheet_controls::kTabs, kSteadyPage));
  EXPECT_FALSE(form->Choose(sc::kRunType, 1));
  EXPECT_FALSE(form->Choose(sheet_controls::kTabs, kRestartPage));
  EXPECT_EQ(form->Control(rc::kFrequency)->text, "10");
  EXPECT_EQ(form->Control(rc::kKeep)->text, "3");
  EXPECT_FALSE(form->SetCheck(rc::kAutoFrequency, false));
  ASSERT_TRUE(form->Control(rc::kFrequency)->enabled);
  ASSERT_TRUE(form->SetText(rc::kFrequency, "25"));
  EXPECT_FALSE(form->SetCheck(rc::kSave, false));
  EXPECT_FALSE(form->Control(rc::kFrequency)->enabled);
  EXPECT_FALSE(form->Control(rc::kPath)->enabled);
  EXPECT_TRUE(form->Press(kOk).closed);
  EXPECT_EQ(w.Settings().temporalBehaviour, 1);
  EXPECT_EQ(w.Settings().saveRestart, 0);
  EXPECT_EQ(w.Settings().saveFrequency, 25);
  EXPECT_EQ(w.Settings().autoSaveFrequency, 0);
  EXPECT_EQ(w.Settings().filesToKeep, 3);
  EXPECT_EQ(w.Settings().autoFilesToKeep, 1);
}

// With the last variable unticked there is nothing to save: saving goes off and the variables
// grey; ticking saving again starts from the pressure. The reference for h is enabled with h.
TEST(SolverSettingsFormTest, PlotVariablesAndSavingFollowEachOther) {
  World w;
  w.Settings().plotVars = {0, 0, 0, 0, 1, 0, 1, 0};  // T and h
  auto form = w.Open(kPlotPage);
  EXPECT_FALSE(form->Control(pc::kTurbulenceEnergy)->shown);
  EXPECT_TRUE(form->Control(pc::kHtcReference)->enabled);
  EXPECT_FALSE(form->SetCheck(pc::kHtc, false));
  EXPECT_FALSE(form->Control(pc::kHtcReference)->enabled);
  EXPECT_EQ(form->Control(pc::kSave)->value, 1);
  EXPECT_FALSE(form->SetCheck(10588, false));  // T, the last one
  EXPECT_EQ(form->Control(pc::kSave)->value, 0);
  EXPECT_FALSE(form->Control(10564)->enabled);
  EXPECT_FALSE(form->Control(pc::kPath)->enabled);
  EXPECT_FALSE(form->SetCheck(pc::kSave, true));
  EXPECT_EQ(form->Control(pc::kPressure)->value, 1);
  EXPECT_TRUE(form->Control(10588)->enabled);
  EXPECT_TRUE(form->Press(kOk).closed);
  EXPECT_EQ(w.Settings().savePlot, 1);
  EXPECT_EQ(w.Settings().plotVars, (std::array<std::int32_t, 8>{1, 0, 0, 0, 0, 0, 0, 0}));
}

// The reference temperature for h shows the ambient less 1 K but stays "not set" (-1) unless it is
// changed; 0 K is refused with the limit in the unit shown.
TEST(SolverSettingsFormTest, AnUntouchedHtcReferenceStaysNotSet) {
  World w;
  w.f.app.Units().Category(u::kTemperature).current = 1;  // °C
  w.Settings().plotVars[6] = 1;  // h
  const double floor = w.f.doc.GetTemperatureFloor();
  {
    auto form = w.Open(kPlotPage);
    EXPECT_NEAR(World::Shown(*form, pc::kHtcReference), floor - 273.15, 1e-6);
    EXPECT_TRUE(form->Press(kOk).closed);
    EXPECT_EQ(w.Settings().htcReferenceTemperature, -1.0);
  }
  auto form = w.Open(kPlotPage);
  ASSERT_TRUE(form->SetText(pc::kHtcReference, "-273.15"));
  PressOutcome out = form->Press(kOk);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->message, form_messages::kAbove);
  EXPECT_NE(out.refusal->text.find("-273.15"), std::string::npos) << out.refusal->text;
  ASSERT_TRUE(form->SetText(pc::kHtcReference, "40"));
  EXPECT_TRUE(form->Press(kOk).closed);
  EXPECT_NEAR(w.Settings().htcReferenceTemperature, 313.15, 1e-9);
}

// The single-file option is for transient runs and follows the first page's choice; the Restart
// File page's save box of the same id is its own.
TEST(SolverSettingsFormTest, SingleFileFollowsTheRunTypeAndTheSaveBoxesStayApart) {
  World w;
  auto form = w.Open(kPlotPage);
  EXPECT_TRUE(form->Control(pc::kSingleFile)->enabled);
  EXPECT_FALSE(form->SetCheck(pc::kSave, false));
  EXPECT_FALSE(form->Choose(sheet_controls::kTabs, kSteadyPage));
  EXPECT_FALSE(form->Choose(sc::kRunType, 0));
  EXPECT_FALSE(form->Choose(sheet_controls::kTabs, kRestartPage));
  EXPECT_EQ(form->Control(rc::kSave)->value, 1);
  EXPECT_FALSE(form->Choose(sheet_controls::kTabs, kPlotPage));
  EXPECT_FALSE(form->Control(pc::kSingleFile)->enabled);
  EXPECT_EQ(form->Control(pc::kSave)->value, 0);
  EXPECT_TRUE(form->Press(kOk).closed);
  EXPECT_EQ(w.Settings().savePlot, 0);
  EXPECT_EQ(w.Settings().saveRestart, 1);
  EXPECT_EQ(w.Settings().temporalBehaviour, 0);
}

// OK makes one undo step that gives the opening back.
// "Browse..." on both file pages: the chosen file into the page's own path, a name without an
// extension given the page's; a cancelled chooser changes nothing; not saving disables it.
TEST(SolverSettingsFormTest, BrowseFillsEachFilePagesOwnPath) {
  World w;
  common::ScriptedPrompt prompt;
  prompt.ThenFile("/runs/a.b/plot").ThenFile(std::nullopt).ThenFile("/runs/fields.dat");
  auto form = w.Open(kPlotPage, &prompt);
  EXPECT_FALSE(form->SetCheck(pc::kSave, true));
  const std::string restartBefore = [&] {
    EXPECT_FALSE(form->Choose(sheet_controls::kTabs, kRestartPage));
    return form->Control(rc::kPath)->text;
  }();
  EXPECT_FALSE(form->SetCheck(rc::kSave, true));
  EXPECT_FALSE(form->Choose(sheet_controls::kTabs, kPlotPage));

  const std::string plotBefore = form->Control(pc::kPath)->text;
  ASSERT_FALSE(form->Press(pc::kBrowse).refusal);
  EXPECT_EQ(form->Control(pc::kPath)->text, "/runs/a.b/plot.plt") << "a dot in a folder is no extension";
  ASSERT_FALSE(form->Press(pc::kBrowse).refusal);  // cancelled
  EXPECT_EQ(form->Control(pc::kPath)->text, "/runs/a.b/plot.plt");
  // Each chooser opens on the file the edit names, with the page's extension.
  ASSERT_EQ(prompt.saveRequests().size(), 2u);
  EXPECT_EQ(prompt.saveRequests()[0].initialName, plotBefore);
  EXPECT_EQ(prompt.saveRequests()[1].initialName, "/runs/a.b/plot.plt");
  EXPECT_EQ(prompt.saveRequests()[1].extension, "plt");

  EXPECT_FALSE(form->Choose(sheet_controls::kTabs, kRestartPage));
  EXPECT_EQ(form->Control(rc::kPath)->text, restartBefore) << "the plot page's path went to its own edit only";
  ASSERT_FALSE(form->Press(rc::kBrowse).refusal);
  EXPECT_EQ(form->Control(rc::kPath)->text, "/runs/fields.dat");
  ASSERT_EQ(prompt.saveRequests().size(), 3u);
  EXPECT_EQ(prompt.saveRequests()[2].initialName, restartBefore);
  EXPECT_EQ(prompt.saveRequests()[2].extension, "fld");
  EXPECT_EQ(prompt.unusedAnswers(), 0u);
  EXPECT_FALSE(form->SetCheck(rc::kSave, false));
  EXPECT_FALSE(form->Press(rc::kBrowse).known) << "disabled while the file is not saved";
  EXPECT_FALSE(form->SetCheck(rc::kSave, true));
  EXPECT_TRUE(form->Press(kOk).closed);

  auto again = w.Open(kPlotPage);
  EXPECT_EQ(again->Control(pc::kPath)->text, "/runs/a.b/plot.plt");
  EXPECT_FALSE(again->Choose(sheet_controls::kTabs, kRestartPage));
  EXPECT_EQ(again->Control(rc::kPath)->text, "/runs/fields.dat");
}

TEST(SolverSettingsFormTest, OkIsOneUndoStep) {
  World w;
  auto form = w.Open();
  EXPECT_FALSE(form->Choose(sc::kRunType, 0));
  ASSERT_TRUE(form->SetText(sc::kIterations, "750"));
  EXPECT_FALSE(form->SetCheck(sc::kAutoTimeStepping, false));
  ASSERT_TRUE(form->SetText(sc::kTimeStepping, "7"));
  const std::int32_t before = w.f.doc.UndoPosition();
  EXPECT_TRUE(form->Press(kOk).closed);
  EXPECT_EQ(w.f.doc.UndoPosition(), before + 1);
  EXPECT_EQ(w.Settings().temporalBehaviour, 0);
  EXPECT_EQ(w.Settings().maxIterations, 750);
  EXPECT_DOUBLE_EQ(w.Settings().courantNumber, 7.0);
  ASSERT_TRUE(w.f.doc.Undo(false));
  EXPECT_EQ(w.f.doc.GetSolverSettings()->temporalBehaviour, 1);
  EXPECT_EQ(w.f.doc.GetSolverSettings()->maxIterations, 500);
  EXPECT_DOUBLE_EQ(w.f.doc.GetSolverSettings()->courantNumber, -1.0);
}

// The first Ctrl+Shift+H adds "p AMG" and "T AMG" to the tab row, once; later ones go to the page
// (the Solver Selection page's advanced outlet box).
TEST(SolverSettingsFormTest, TheExpertKeysAddTheMultigridPagesOnce) {
  World w;
  auto form = w.Open(kMethodPage);
  const std::vector<std::string> four = {"Steady/Transient", "Solver Selection", "Plot File", "Restart File"};
  EXPECT_EQ(form->Control(sheet_controls::kTabs)->items, four);
  EXPECT_FALSE(form->Choose(sheet_controls::kTabs, 4));  // not there yet
  EXPECT_EQ(form->ActivePage(), kMethodPage);
  EXPECT_FALSE(form->Press(sheet_controls::kExpertKeys).refusal);
  std::vector<std::string> six = four;
  six.insert(six.end(), {"p AMG", "T AMG"});
  EXPECT_EQ(form->Control(sheet_controls::kTabs)->items, six);
  EXPECT_FALSE(form->Control(mc::kAdvancedOutlet)->shown);
  EXPECT_FALSE(form->Press(sheet_controls::kExpertKeys).refusal);
  EXPECT_EQ(form->Control(sheet_controls::kTabs)->items, six);
  EXPECT_TRUE(form->Control(mc::kAdvancedOutlet)->shown);
}

// "Fast" checks "Use AMG" on its multigrid page and enables its fields; unchecking "Use AMG"
// there gives "Economy" back; OK stores the page's values for its own solver only.
TEST(SolverSettingsFormTest, FastAndUseAmgFollowEachOther) {
  namespace ac = amg_controls;
  constexpr int kPressureAmg = 4, kTemperatureAmg = 5;
  World w;
  w.Settings().amg[CSolverSettings::kAmgPressure].useAmg = 0;
  auto form = w.Open(kMethodPage);
  EXPECT_FALSE(form->Press(sheet_controls::kExpertKeys).refusal);
  EXPECT_FALSE(form->Choose(sheet_controls::kTabs, kPressureAmg));
  EXPECT_EQ(form->Control(ac::kUseAmg)->value, 0);
  EXPECT_FALSE(form->Control(ac::kTolerance)->enabled);
  EXPECT_FALSE(form->Choose(sheet_controls::kTabs, kMethodPage));
  EXPECT_FALSE(form->Choose(mc::kPressureSolver, 1));
  EXPECT_FALSE(form->Choose(sheet_controls::kTabs, kPressureAmg));
  EXPECT_EQ(form->Control(ac::kUseAmg)->value, 1);
  EXPECT_TRUE(form->Control(ac::kTolerance)->enabled);
  ASSERT_TRUE(form->SetText(ac::kTolerance, "0.002"));
  EXPECT_FALSE(form->Choose(ac::kCycleType, 1));
  EXPECT_FALSE(form->SetCheck(ac::kUseAmg, false));
  EXPECT_FALSE(form->Control(ac::kMaxLevels)->enabled);
  EXPECT_EQ(form->Controls().FindIn(mc::kPressureSolver, kMethodPage)->value, 0);
  EXPECT_FALSE(form->SetCheck(ac::kUseAmg, true));
  EXPECT_EQ(form->Controls().FindIn(mc::kPressureSolver, kMethodPage)->value, 1);
  EXPECT_FALSE(form->Choose(sheet_controls::kTabs, kTemperatureAmg));
  EXPECT_TRUE(form->Press(kOk).closed);
  const AmgRecord& p = w.Settings().amg[CSolverSettings::kAmgPressure];
  EXPECT_EQ(p.useAmg, 1);
  EXPECT_DOUBLE_EQ(p.tolerance, 0.002);
  EXPECT_EQ(p.cycleType, 1);
  EXPECT_TRUE(w.Settings().amg[CSolverSettings::kAmgTemperature] == CSolverSettings{}.amg[CSolverSettings::kAmgTemperature]);
}

// The multigrid values past what the project reader takes back are refused at their fields (a
// saved project would no longer open); Reset gives the solver's own defaults and keeps "Use AMG".
TEST(SolverSettingsFormTest, MultigridChecksAndReset) {
  namespace ac = amg_controls;
  constexpr int kTemperatureAmg = 5;
  struct Case {
    const char* name;
    int id;
    const char* text;
    int message;
  };
  const Case cases[] = {
      {"tolerance above 1", ac::kTolerance, "2", form_messages::kNotAbove},
      {"negative row sum", ac::kRowSum, "-0.1", form_messages::kNotBelow},
      {"levels past 1000", ac::kMaxLevels, "2000", form_messages::kNotAbove},
      {"sweeps past 1e4", ac::kSweeps, "20000", form_messages::kNotAbove},
      {"iterations not whole", ac::kMaxIterations, "1.5", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.Settings().amg[CSolverSettings::kAmgTemperature].useAmg = 1;
    auto form = w.Open();
    EXPECT_FALSE(form->Press(sheet_controls::kExpertKeys).refusal);
    EXPECT_FALSE(form->Choose(sheet_controls::kTabs, kTemperatureAmg));
    ASSERT_TRUE(form->SetText(c.id, c.text));
    PressOutcome out = form->Press(kOk);
    ASSERT_TRUE(out.refusal);
    EXPECT_EQ(out.refusal->message, c.message);
    EXPECT_EQ(out.refusal->control, c.id);
    EXPECT_FALSE(w.f.doc.IsModified());
  }
  World w;
  AmgRecord& t = w.Settings().amg[CSolverSettings::kAmgTemperature];
  t.useAmg = 1;
  t.tolerance = 0.5;
  t.interpType = 2;
  auto form = w.Open();
  EXPECT_FALSE(form->Press(sheet_controls::kExpertKeys).refusal);
  EXPECT_FALSE(form->Choose(sheet_controls::kTabs, kTemperatureAmg));
  EXPECT_FALSE(form->Press(ac::kReset).refusal);
  EXPECT_EQ(form->Control(ac::kTolerance)->text, "0.001");
  EXPECT_EQ(form->Control(ac::kInterpType)->value, 10);
  EXPECT_EQ(form->Control(ac::kRowSum)->text, "0.45");
  EXPECT_EQ(form->Control(ac::kUseAmg)->value, 1);
  EXPECT_TRUE(form->Press(kOk).closed);
  EXPECT_DOUBLE_EQ(t.tolerance, 0.001);
  EXPECT_EQ(t.coarsenType, 8);
  EXPECT_EQ(t.aggNumLevels, 1);
  EXPECT_EQ(t.useAmg, 1);
}

}  // namespace solver_settings_form_test
}  // namespace modeller
