#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/forms/props/prop_dlg_eop_form.hpp"
#include "modeller/model/props/open_sides.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {
namespace prop_dlg_eop_form_test {

using doc_testing::DocFixture;
namespace eop = eop_controls;
namespace u = unit_categories;

struct Physics {
  bool radiation = true;
  bool heatTransfer = true;
  bool transient = false;
  int turbulenceModel = 5;
};

// An opening's form on a document of the given physics; temperatures shown in °C.
struct World {
  explicit World(Physics p = {}) {
    f.app.Preferences().temporalBehaviour = p.transient ? 1 : 0;
    f.doc.InitNewDocument();
    CGlobalSettings* g = f.doc.GetGlobalSettings();
    g->bEnableRadiation = p.radiation ? 1 : 0;
    g->bEnableHeatTransfer = p.heatTransfer ? 1 : 0;
    g->nTurbModel = p.turbulenceModel;
    opening.ambientTemperature.SetValue(300.0);
    opening.skyTemperature = 250.0;
    f.app.Units().Category(u::kTemperature).current = 1;
  }
  ~World() { f.app.Units().Category(u::kTemperature).current = 0; }
  std::unique_ptr<CPropDlgEOPForm> Open() {
    auto form = std::make_unique<CPropDlgEOPForm>(FormHost{.doc = &f.doc, .units = &f.app.Units()}, opening);
    form->Open();
    return form;
  }
  DocFixture f;
  CProps_EOP opening;
};

// The sky follows the ambient while the box is checked: its edit disabled, the ambient copied
// at the check and at every change typed; the stored sky temperature stays its own.
TEST(PropDlgEOPFormTest, TheSkyTemperatureFollowsTheAmbientWhileTheBoxIsChecked) {
  World w;
  w.opening.skyFromAmbient = 0;
  auto form = w.Open();
  EXPECT_TRUE(form->Control(eop::kSkyTemperature)->enabled);
  EXPECT_EQ(form->Control(eop::kSkyTemperature)->text, "-23.15");
  ASSERT_FALSE(form->SetCheck(eop::kSkyFromAmbient, true));
  EXPECT_FALSE(form->Control(eop::kSkyTemperature)->enabled);
  EXPECT_EQ(form->Control(eop::kSkyTemperature)->text, "26.85");
  ASSERT_TRUE(form->SetText(eop::kTemperature, "40"));
  EXPECT_EQ(form->Control(eop::kSkyTemperature)->text, "40");
  ASSERT_TRUE(form->SetText(eop::kTemperature, "4x"));  // no number: the sky keeps what it had
  EXPECT_EQ(form->Control(eop::kSkyTemperature)->text, "40");
  ASSERT_TRUE(form->SetText(eop::kTemperature, "45"));
  ASSERT_TRUE(form->Press(1).closed);
  EXPECT_EQ(w.opening.skyFromAmbient, 1);
  EXPECT_DOUBLE_EQ(w.opening.ambientTemperature.GetIndependentValue(), 318.15);
  EXPECT_DOUBLE_EQ(w.opening.skyTemperature, 250.0);
  // Opened again it shows the ambient's constant; clearing the box and Cancel change nothing.
  auto again = w.Open();
  EXPECT_EQ(again->Control(eop::kSkyTemperature)->text, "45");
  ASSERT_FALSE(again->SetCheck(eop::kSkyFromAmbient, false));
  EXPECT_TRUE(again->Control(eop::kSkyTemperature)->enabled);
  ASSERT_TRUE(again->Press(2).closed);
  EXPECT_EQ(w.opening.skyFromAmbient, 1);
  EXPECT_DOUBLE_EQ(w.opening.skyTemperature, 250.0);
}

TEST(PropDlgEOPFormTest, RefusalsAndWhatThePhysicsLeaveUnchecked) {
  struct Case {
    const char* name;
    Physics physics;
    int control;
    const char* typed;  // in °C
    int message;        // 0: accepted
    const char* text;
  };
  const Case cases[] = {
      {"sky at 0 K", {}, eop::kSkyTemperature, "-273.15", 443, "Please enter a number greater than -273.15."},
      {"sky at 0.1 K", {}, eop::kSkyTemperature, "-273.05", 0, ""},
      {"ambient at 0 K", {}, eop::kTemperature, "-273.15", 0, ""},
      {"ambient below 0 K", {}, eop::kTemperature, "-274", 441, "Please enter a number greater than or equal to -273.15."},
      {"gauge at minus the reference", {}, eop::kGaugePressure, "-101325", 443, "Please enter a number greater than -101325."},
      {"emissivity 1", {}, eop::kEmissivity, "1", 447, "Please enter a number less than 1."},
      {"emissivity 1 without radiation", {.radiation = false}, eop::kEmissivity, "1", 0, ""},
      {"sky at 0 K without radiation", {.radiation = false}, eop::kSkyTemperature, "-273.15", 0, ""},
      {"intensity 1", {.turbulenceModel = 1}, eop::kTurbulence, "1", 447, "Please enter a number less than 1."},
      {"viscosity 1 with a viscosity model", {}, eop::kTurbulence, "1", 0, ""},
      {"viscosity -1", {}, eop::kTurbulence, "-1", 441, "Please enter a number greater than or equal to 0."},
  };
  for (const Case& k : cases) {
    World w(k.physics);
    w.opening.skyFromAmbient = 0;
    auto form = w.Open();
    if (!k.physics.radiation) {
      EXPECT_FALSE(form->Control(eop::kEmissivity)->enabled) << k.name;
      EXPECT_FALSE(form->Control(eop::kSkyFromAmbient)->enabled) << k.name;
    }
    form->Control(k.control)->text = k.typed;
    const PressOutcome out = form->Press(1);
    EXPECT_EQ(out.refusal ? out.refusal->message : 0, k.message) << k.name;
    if (!out.refusal) continue;
    EXPECT_EQ(out.refusal->text, k.text) << k.name;
    EXPECT_EQ(out.refusal->control, k.control) << k.name;
  }
}

// In a transient run the ambient temperature may be a table of time; its smallest value is
// what is checked, and the elements' record takes it as stored.
TEST(PropDlgEOPFormTest, ATransientRunsTemperatureTableIsCheckedByItsSmallestValue) {
  World steady;
  EXPECT_FALSE(steady.Open()->SetTable(eop::kTemperature, {0, 20, 60, 30}).known);
  World w({.transient = true});
  auto form = w.Open();
  ASSERT_FALSE(form->SetTable(eop::kTemperature, {0, 20, 60, -280}).refusal);
  EXPECT_FALSE(form->Control(eop::kTemperature)->enabled);
  const PressOutcome out = form->Press(1);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->control, eop::kTemperature);
  ASSERT_FALSE(form->SetTable(eop::kTemperature, {0, 20, 60, 30}).refusal);
  ASSERT_TRUE(form->Press(1).closed);
  ASSERT_TRUE(w.opening.ambientTemperature.IsDependent());
  EXPECT_DOUBLE_EQ(GetDependentPropMin(w.opening.ambientTemperature, false), 293.15);
}

}  // namespace prop_dlg_eop_form_test
}  // namespace modeller
