#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/profile/app_profile.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/settings/project_settings.hpp"
#include "modeller/forms/settings/preferences_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {
namespace preferences_form_test {

using doc_testing::DocFixture;
using doc_testing::RecordingListener;
namespace gc = pref_general_controls;
namespace sc = pref_snap_controls;
namespace dc = pref_default_controls;
namespace u = unit_categories;
constexpr int kOk = form_buttons::kOk, kCancel = form_buttons::kCancel;
constexpr int kGeneral = 0, kColors = 1, kSnapping = 3, kDefaults = 4;
constexpr int kMm = 0, kM = 2, kKelvin = 0, kCelsius = 1;

int Row(int r) { return dc::kFirstValue + r; }

// A new project 0.5 m across, lengths in metres, temperatures in kelvin; a profile at its
// defaults whose stores are counted.
struct World {
  World() {
    f.app.Preferences().undoDepth = 10;
    f.app.Units().Category(u::kLength).current = kM;
    f.app.Units().Category(u::kTemperature).current = kKelvin;
    f.doc.InitNewDocument();
    const double size[3] = {0.5, 0.3, 0.2};
    f.doc.ResizeModel(size, nullptr, false);
    f.doc.SetModifiedFlag(false);
    f.doc.ClearHistory();
    f.doc.DocListeners().Add(&listener);
  }
  ~World() {
    f.doc.DocListeners().Remove(&listener);
  }
  std::unique_ptr<CPreferencesDlgForm> Open(int page = kGeneral) {
    f.app.Dialogs().KeepPage(CPreferencesDlgForm::kMemoryName, page);
    SheetHost host{.doc = &f.doc, .units = &f.app.Units(), .prompt = nullptr};
    auto form = std::make_unique<CPreferencesDlgForm>(profile, &f.doc, host, [this] { ++stored; }, [this](std::uint32_t initial) {
      offered.push_back(initial);
      return chosen;
    });
    form->Open();
    listener.calls.clear();
    return form;
  }
  CProjectSettings& Project() { return *f.doc.GetProjectSettings(); }
  DocFixture f;
  CAppProfile profile;
  RecordingListener listener;
  int stored = 0;
  std::vector<std::uint32_t> offered;  // the colours the chooser opened on
  std::optional<std::uint32_t> chosen;
};

// Unticking autosave disables its period; the solver copy is shown as "create" and stored as
// "don't"; the whole numbers reach the profile and the program is handed it.
TEST(PreferencesFormTest, GeneralPageRulesAndStores) {
  World w;
  auto form = w.Open();
  EXPECT_EQ(form->Control(gc::kSolverCopy)->value, 1);
  EXPECT_TRUE(form->Control(gc::kAutoSavePeriod)->enabled);
  EXPECT_FALSE(form->SetCheck(gc::kAutoSave, false));
  EXPECT_FALSE(form->Control(gc::kAutoSavePeriod)->enabled);
  EXPECT_FALSE(form->SetCheck(gc::kSolverCopy, false));
  ASSERT_TRUE(form->SetText(gc::kUndoDepth, "25"));
  EXPECT_TRUE(form->Press(kOk).closed);
  EXPECT_EQ(w.profile.MiscInt(misc::kAutoSave), 0);
  EXPECT_EQ(w.profile.MiscInt(misc::kNoSolverCopy), 1);
  EXPECT_EQ(w.profile.MiscInt(misc::kUndoDepth), 25);
  EXPECT_EQ(w.stored, 1);
  EXPECT_FALSE(w.f.doc.IsModified());  // the profile is not the project's
}

// Only large-model rendering changed: hint 0x81; anything else: hint 1. A whole number that is
// none is refused.
TEST(PreferencesFormTest, TheHintTellsALargeModelRenderingChange) {
  struct Case {
    const char* name;
    int id;
    std::uint64_t hint;
  };
  // The hints as sent: 0x81 and 1.
  for (const Case& c : {Case{"large model rendering", gc::kLargeModel, 0x81}, Case{"splash screen", gc::kSplash, 0x1}}) {
    SCOPED_TRACE(c.name);
    World w;
    auto form = w.Open();
    EXPECT_FALSE(form->SetCheck(c.id, form->Control(c.id)->value == 0));
    EXPECT_TRUE(form->Press(kOk).closed);
    EXPECT_EQ(form->SentHint(), c.hint);
    ASSERT_FALSE(w.listener.calls.empty());
    EXPECT_EQ(w.listener.calls.back().hint, c.hint);
  }
  World w;
  auto form = w.Open();
  ASSERT_TRUE(form->SetText(gc::kAutoSavePeriod, "ten"));
  PressOutcome out = form->Press(kOk);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->control, gc::kAutoSavePeriod);
  EXPECT_EQ(w.profile.MiscInt(misc::kAutoSavePeriod), 600);
}

// With an enclosure of 0.5 m, 10 % is a radius of 0.05 m and 0.1 m is 20 %; equal steps load
// with "same step" ticked; OK stores the steps and the relative radius in one undo step.
TEST(PreferencesFormTest, SnappingCouplesRadiusAndPercentAndStoresTheProjectsSteps) {
  World w;
  w.profile.SetMiscInt(misc::kSnapToGrid, 1);
  auto form = w.Open(kSnapping);
  EXPECT_EQ(form->Control(sc::kSameStep)->value, 1);
  EXPECT_FALSE(form->Control(sc::kSteps[1])->enabled);
  ASSERT_TRUE(form->SetText(sc::kPercent, "10"));
  EXPECT_EQ(form->Control(sc::kRadius)->text, "0.05");
  ASSERT_TRUE(form->SetText(sc::kRadius, "0.1"));
  EXPECT_EQ(form->Control(sc::kPercent)->text, "20");
  ASSERT_TRUE(form->SetText(sc::kSteps[0], "0.002"));
  EXPECT_EQ(form->Control(sc::kSteps[2])->text, "0.002");
  const std::int32_t before = w.f.doc.UndoPosition();
  EXPECT_TRUE(form->Press(kOk).closed);
  EXPECT_EQ(w.f.doc.UndoPosition(), before + 1);
  for (double step : w.Project().snapStep) EXPECT_DOUBLE_EQ(step, 0.002);
  EXPECT_DOUBLE_EQ(w.Project().snapRadius, 0.2);
  EXPECT_TRUE(w.f.doc.IsModified());

  World other;
  other.Project().snapStep[1] = 0.002;
  EXPECT_EQ(other.Open(kSnapping)->Control(sc::kSameStep)->value, 0);
}

TEST(PreferencesFormTest, ChecksRefuseAtTheirControls) {
  struct Case {
    const char* name;
    int page, id;
    const char* text;
    int message;
  };
  const Case cases[] = {
      {"no snap step", kSnapping, sc::kSteps[0], "0", form_messages::kAbove},
      {"percent above 100", kSnapping, sc::kPercent, "101", form_messages::kNotAbove},
      {"negative percent", kSnapping, sc::kPercent, "-1", form_messages::kNotBelow},
      {"negative reference pressure", kDefaults, Row(dc::kReferencePressure), "-5", form_messages::kGreaterThanZero},
      {"negative minimum temperature in K", kDefaults, Row(dc::kMinimumTemperature), "-1", form_messages::kNotNegative},
      {"negative conductivity", kDefaults, Row(11), "-0.5", form_messages::kNotNegative},
      {"no number", kDefaults, Row(0), "abc", form_messages::kNotANumber},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.profile.SetMiscInt(misc::kSnapToGrid, 1);  // the steps are typed while snapping to the grid
    auto form = w.Open(c.page);
    ASSERT_TRUE(form->SetText(c.id, c.text));
    PressOutcome out = form->Press(kOk);
    EXPECT_FALSE(out.closed);
    ASSERT_TRUE(out.refusal);
    EXPECT_EQ(out.refusal->message, c.message);
    EXPECT_EQ(out.refusal->control, c.id);
    EXPECT_EQ(w.stored, 0);
  }
}

// Accepted edges: a negative gauge pressure, −1 °C as a minimum temperature, any emissivity and
// density. OK makes the reference temperature the ambient one, in the profile and the project;
// untouched rows keep every digit (the page shows four decimals).
TEST(PreferencesFormTest, DefaultSettingsStoreAndTheReferenceFollowsTheAmbient) {
  World w;
  w.profile.InitDefaults().heatCapacity = 879.2654321;
  w.f.app.Units().Category(u::kTemperature).current = kCelsius;
  auto form = w.Open(kDefaults);
  EXPECT_EQ(form->Control(Row(dc::kAmbientTemperature))->text, "45.0000");
  EXPECT_EQ(form->Control(Row(4))->value, 2);  // Turbulent
  ASSERT_TRUE(form->SetText(Row(dc::kGaugePressure), "-5"));
  ASSERT_TRUE(form->SetText(Row(dc::kMinimumTemperature), "-1"));
  ASSERT_TRUE(form->SetText(Row(3), "-3"));
  ASSERT_TRUE(form->SetText(Row(2), "-7"));
  ASSERT_TRUE(form->SetText(Row(dc::kAmbientTemperature), "30"));
  ASSERT_TRUE(form->SetText(Row(dc::kReferenceTemperature), "99"));
  EXPECT_FALSE(form->Choose(Row(10), 1));
  EXPECT_TRUE(form->Press(kOk).closed);
  const CDefaultDocSettings& d = w.profile.InitDefaults();
  EXPECT_DOUBLE_EQ(d.gaugePressure, -5);
  EXPECT_DOUBLE_EQ(d.minimumTemperature, 272.15);
  EXPECT_DOUBLE_EQ(d.emissivity, -3);
  EXPECT_DOUBLE_EQ(d.density, -7);
  EXPECT_DOUBLE_EQ(d.ambientTemperature, 303.15);
  EXPECT_DOUBLE_EQ(d.referenceTemperature, 303.15);
  EXPECT_EQ(d.temporalBehaviour, 1);
  EXPECT_DOUBLE_EQ(d.heatCapacity, 879.2654321);
  EXPECT_DOUBLE_EQ(w.f.doc.GetGlobalSettings()->fTemperature, 303.15);
  EXPECT_TRUE(w.f.doc.IsModified());
}

// A unit changed from a row's label: the values typed are kept and every temperature row is
// shown in the new unit.
TEST(PreferencesFormTest, AUnitChangeShowsTheRowsInTheNewUnit) {
  World w;
  auto form = w.Open(kDefaults);
  ASSERT_TRUE(form->SetText(Row(dc::kAmbientTemperature), "300"));
  form->OnUnitsChanging();
  w.f.app.Units().Category(u::kTemperature).current = kCelsius;
  form->OnUnitsChanged();
  EXPECT_EQ(form->Control(Row(dc::kAmbientTemperature))->text, "26.8500");
  EXPECT_EQ(form->Control(Row(dc::kMinimumTemperature))->text, "-60.0000");
  EXPECT_EQ(form->Control(Row(dc::kReferenceTemperature))->text, "45.0000");
}

// A group selected: no colour to edit and the button face in the swatch. A colour row: its
// colour in the swatch, "Edit..." opens the chooser on it, OK stores the chosen one where the
// profile keeps that colour (the grid bounds among the views', the rulers among the monitor's).
TEST(PreferencesFormTest, ColorsEditTheRowsColourIntoItsProfileSlot) {
  namespace cc = pref_colors_controls;
  World w;
  auto form = w.Open(kColors);
  EXPECT_FALSE(form->Control(cc::kEdit)->enabled);
  EXPECT_FALSE(form->Choose(cc::kTree, 0));  // "Views"
  EXPECT_FALSE(form->Control(cc::kEdit)->enabled);
  EXPECT_FALSE(form->ColorsPage().SwatchColour());
  EXPECT_EQ(form->Control(cc::kSwatch)->text, "");
  EXPECT_FALSE(form->Choose(cc::kTree, 14));  // "Active grid bounds", 0x0000FF
  EXPECT_TRUE(form->Control(cc::kEdit)->enabled);
  EXPECT_EQ(form->Control(cc::kSwatch)->text, "#FF0000");
  w.chosen = 0x00FF00;
  EXPECT_FALSE(form->Press(cc::kEdit).refusal);
  EXPECT_EQ(w.offered, (std::vector<std::uint32_t>{0x0000FF}));
  EXPECT_EQ(form->Control(cc::kSwatch)->text, "#00FF00");
  EXPECT_FALSE(form->Choose(cc::kTree, 19));  // the monitor's "Rulers"
  w.chosen = 0x123456;
  EXPECT_FALSE(form->Press(cc::kEdit).refusal);
  w.chosen.reset();
  EXPECT_FALSE(form->Choose(cc::kTree, 1));  // the views' background: the chooser cancelled
  EXPECT_FALSE(form->Press(cc::kEdit).refusal);
  EXPECT_EQ(form->Control(cc::kSwatch)->text, "#FFFFFF");
  EXPECT_TRUE(form->Press(kOk).closed);
  EXPECT_EQ(w.profile.ViewColour(13), 0x00FF00u);
  EXPECT_EQ(w.profile.MonitorColour(2), 0x123456u);
  EXPECT_EQ(w.profile.ViewColour(0), 0xFFFFFFu);
  EXPECT_EQ(w.profile.ViewColour(12), 0xC0C0C0u);  // the row before the grid bounds untouched
}

// Reset writes the profile's and the project's defaults at once; Cancel keeps them.
TEST(PreferencesFormTest, ResetThenCancelKeepsTheDefaults) {
  World w;
  w.profile.SetMiscInt(misc::kUndoDepth, 7);
  w.profile.InitDefaults().ambientTemperature = 300;
  w.Project().snapStep[0] = 0.005;
  w.Project().snapRadius = 0.3;
  auto form = w.Open(kSnapping);
  EXPECT_FALSE(form->Press(sheet_controls::kReset).refusal);
  EXPECT_EQ(form->Control(sc::kPercent)->text, "1");
  EXPECT_TRUE(form->Press(kCancel).closed);
  EXPECT_EQ(w.profile.MiscInt(misc::kUndoDepth), 100);
  EXPECT_DOUBLE_EQ(w.profile.InitDefaults().ambientTemperature, 318.15);
  EXPECT_DOUBLE_EQ(w.Project().snapStep[0], 0.001);
  EXPECT_DOUBLE_EQ(w.Project().snapRadius, 0.01);
}

}  // namespace preferences_form_test
}  // namespace modeller
