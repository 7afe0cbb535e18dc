#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/text/user_prompt.hpp"
#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/forms/settings/global_settings_form.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {
namespace heat_page_form_test {

using doc_testing::DocFixture;
using doc_testing::RecordingListener;
namespace hc = heat_controls;
constexpr int kHeatPage = 3;
constexpr double kPi = std::numbers::pi;

// A new project in metres and degrees; the Heat Transfer page reads a model of `size`.
struct World {
  explicit World(double size = 0.2, bool fast_unavailable = false) : model{size, fast_unavailable, {}} {
    f.app.Units().Category(unit_categories::kLength).current = 2;  // m
    f.app.Units().Category(unit_categories::kAngle).current = 0;   // deg
    f.doc.InitNewDocument();
    model.updateEmissivities = [this] { ++emissivityUpdates; };
    f.doc.DocListeners().Add(&listener);
  }
  ~World() { f.doc.DocListeners().Remove(&listener); }
  CGlobalSettings& Settings() { return *f.doc.GetGlobalSettings(); }
  std::unique_ptr<CGlobalSettingsDlgForm> Open() {
    SheetHost host{.doc = &f.doc, .units = &f.app.Units(), .prompt = &prompt, .unitsChanged = {}};
    auto form = std::make_unique<CGlobalSettingsDlgForm>(f.doc, host, kHeatPage, model);
    form->Open();
    return form;
  }
  double Shown(CGlobalSettingsDlgForm& form, int id) {
    double v = 0;
    EXPECT_TRUE(common::ParseDouble(form.Control(id)->text.c_str(), v)) << form.Control(id)->text;
    return v;
  }
  DocFixture f;
  HeatPageModel model;
  common::ScriptedPrompt prompt;
  RecordingListener listener;
  int emissivityUpdates = 0;
};

TEST(HeatPageFormTest, TheSlidersMapTheirEndsAndTruncateAngles) {
  EXPECT_DOUBLE_EQ(AzimuthOfPosition(0), -kPi);
  EXPECT_DOUBLE_EQ(AzimuthOfPosition(360), kPi);
  EXPECT_DOUBLE_EQ(AzimuthOfPosition(180), 0.0);
  EXPECT_DOUBLE_EQ(ElevationOfPosition(90), kPi / 2);
  EXPECT_DOUBLE_EQ(ElevationOfPosition(-3), 0.0);
  EXPECT_EQ(PositionOfElevation(45.7 * kPi / 180), 45);
  EXPECT_EQ(PositionOfAzimuth(-kPi), 0);
  EXPECT_EQ(PositionOfAzimuth(kPi), 360);
  const double odd[3] = {0.7, 0.7, 0}, y[3] = {0, 1, 0};
  EXPECT_EQ(NorthIndexOf(odd), -1);
  EXPECT_EQ(NorthIndexOf(y), 2);
}

// With heat transfer off nothing of the page is enabled or checked; "Advanced" enables the sizes;
// an unavailable "Fast" puts the previous choice back.
TEST(HeatPageFormTest, HeatSwitchAndRadiationModelEnableTheirControls) {
  World w(0.2, true);
  auto form = w.Open();
  EXPECT_FALSE(form->Choose(hc::kRadiationModel, 2));
  EXPECT_TRUE(form->Control(hc::kInteriorPatch)->enabled);
  EXPECT_FALSE(form->Choose(hc::kRadiationModel, 1));
  EXPECT_EQ(form->Control(hc::kRadiationModel)->value, 2) << "Fast is grey here";
  EXPECT_TRUE(form->Control(hc::kInteriorPatch)->enabled);
  EXPECT_FALSE(form->SetCheck(hc::kHeatTransfer, false));
  for (int id : {hc::kRadiationModel, hc::kInteriorPatch, hc::kSolar, hc::kElevation, hc::kFlux})
    EXPECT_FALSE(form->Control(id)->enabled) << id;
  // Not validated while off: a patch of 0 passes.
  EXPECT_TRUE(form->Control(hc::kInteriorPatch)->kind == ControlKind::kEdit);
  form->Control(hc::kInteriorPatch)->text = "0";
  EXPECT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_EQ(w.Settings().bEnableHeatTransfer, 0);
}

// "Fast" covers HTC zones only: grey (and choosing it keeps "Advanced") as soon as one grid box
// besides the root's and the model's own zone is no HTC zone's; ten boxes of which seven are
// HTC zones grey it, as does the overlap of an HTC zone with a plain one.
TEST(HeatPageFormTest, FastIsGreyWhileTheModelHasZonesThatAreNoHtcZones) {
  struct Case {
    int plain, htc;
    bool overlapping, grey;
  };
  const Case cases[] = {{0, 0, false, false}, {1, 0, false, true}, {0, 1, false, false},
                        {1, 7, false, true},  {0, 8, false, false}, {0, 2, true, false}};
  for (const Case& c : cases) {
    World w;
    CGroupObj* interior = w.f.doc.GetRoot()->GetInterior();
    const double step = c.overlapping ? 0.004 : 0.01;
    for (int i = 0; i < c.plain + c.htc; ++i)
      grid_testing::AddZone(interior, grid_testing::Box(step * i, 0.01, 0.01, step * i + 0.008, 0.02, 0.02), i >= c.plain);
    CPreprocModelData data(&w.f.doc);
    data.Rebuild(w.f.doc.GetRoot());
    ASSERT_EQ(data.GetGridCount(false), 2 + c.plain + c.htc + (c.overlapping ? 1 : 0));
    w.model = HeatModelOfData(&data);
    w.Settings().bEnableRadiation = 1;
    w.Settings().nRadiationModel = 1;  // "Advanced"
    auto form = w.Open();
    const FormControl& model = *form->Control(hc::kRadiationModel);
    EXPECT_EQ(model.greyed, c.grey ? std::vector<int>{1} : std::vector<int>{}) << c.plain << " " << c.htc;
    EXPECT_FALSE(form->Choose(hc::kRadiationModel, 1));
    EXPECT_EQ(form->Control(hc::kRadiationModel)->value, c.grey ? 2 : 1) << c.plain << " " << c.htc;
    EXPECT_EQ(form->Control(hc::kInteriorPatch)->enabled, c.grey) << "the sizes follow the choice kept";
  }
}

// The patch sizes are checked against the model size, in the length shown; the minimum size and
// its percentage follow each other.
TEST(HeatPageFormTest, PatchSizesAndTheMinimumComponentSize) {
  struct Case {
    int id;
    const char* typed;
    int message;
  };
  for (const Case& c : {Case{hc::kInteriorPatch, "0.2", 0}, Case{hc::kInteriorPatch, "0", 443},
                        Case{hc::kEnclosurePatch, "0.21", 445}, Case{hc::kMinPercent, "101", 445}}) {
    World w;
    auto form = w.Open();
    EXPECT_FALSE(form->Choose(hc::kRadiationModel, 2));
    ASSERT_TRUE(form->SetText(c.id, c.typed));
    const PressOutcome out = form->Press(form_buttons::kOk);
    EXPECT_EQ(out.closed, c.message == 0) << c.typed;
    if (c.message != 0) {
      ASSERT_TRUE(out.refusal);
      EXPECT_EQ(out.refusal->message, c.message);
      EXPECT_EQ(out.refusal->control, c.id);
    } else {
      EXPECT_DOUBLE_EQ(w.Settings().fIRelMaxPatchSize, 1.0);
      EXPECT_EQ(w.Settings().nRadiationModel, 1);
      EXPECT_EQ(w.emissivityUpdates, 1);
    }
  }
  World w;
  auto form = w.Open();
  EXPECT_FALSE(form->Choose(hc::kRadiationModel, 2));
  ASSERT_TRUE(form->SetText(hc::kMinPercent, "50"));
  EXPECT_NEAR(w.Shown(*form, hc::kMinSize), 0.1, 1e-12);
  ASSERT_TRUE(form->SetText(hc::kMinPercent, "150"));
  EXPECT_NEAR(w.Shown(*form, hc::kMinSize), 0.1, 1e-12);
  ASSERT_TRUE(form->SetText(hc::kMinSize, "0.05"));
  EXPECT_NEAR(w.Shown(*form, hc::kMinPercent), 25.0, 1e-9);
  ASSERT_TRUE(form->SetText(hc::kInteriorPatch, "0.15"));
  EXPECT_FALSE(form->Press(hc::kReset).closed);
  EXPECT_NEAR(w.Shown(*form, hc::kInteriorPatch), 0.2 * CGlobalSettings().fIRelMaxPatchSize, 1e-12);
}

// Moving the sun writes it into the settings at once and tells the views; Cancel puts back the
// sun and the heat switch of the opening; a north vector that is no axis stays when stored.
TEST(HeatPageFormTest, TheSunsPreviewAndCancel) {
  World w;
  w.Settings().bSolarEnabled = 0;
  w.Settings().SolarBeta = 0.0;
  w.Settings().fNVector[0] = 0.7;
  w.Settings().fNVector[1] = 0.7;
  w.Settings().fNVector[2] = 0.0;
  {
    auto form = w.Open();
    EXPECT_EQ(form->Control(hc::kNorth)->value, -1);
    EXPECT_FALSE(form->SetCheck(hc::kSolar, true));
    w.listener.calls.clear();
    ASSERT_TRUE(form->SetText(hc::kAzimuthSlider, "0"));
    EXPECT_NEAR(w.Shown(*form, hc::kAzimuth), -180.0, 1e-9);
    EXPECT_DOUBLE_EQ(w.Settings().SolarBeta, -kPi);
    EXPECT_EQ(w.Settings().bSolarEnabled, 1);
    EXPECT_NE(w.listener.Combined() & doc_hints::kDisplayOptions, 0u);
    ASSERT_TRUE(form->SetText(hc::kElevation, "45.7"));
    EXPECT_EQ(form->Control(hc::kElevationSlider)->text, "45");
    EXPECT_TRUE(form->Press(form_buttons::kCancel).closed);
  }
  EXPECT_EQ(w.Settings().bSolarEnabled, 0);
  EXPECT_DOUBLE_EQ(w.Settings().SolarBeta, 0.0);
  auto form = w.Open();
  EXPECT_FALSE(form->Control(hc::kFlux)->enabled);
  EXPECT_FALSE(form->SetCheck(hc::kSolar, true));
  ASSERT_TRUE(form->SetText(hc::kFlux, "900"));
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_DOUBLE_EQ(w.Settings().fNVector[0], 0.7);
  EXPECT_DOUBLE_EQ(w.Settings().fSolarHeatFlux, 900.0);
}

}  // namespace heat_page_form_test
}  // namespace modeller
