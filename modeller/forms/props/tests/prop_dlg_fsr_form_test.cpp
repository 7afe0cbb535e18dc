#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/forms/props/direction_vector.hpp"
#include "modeller/forms/props/prop_dlg_fsr_form.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {
namespace prop_dlg_fsr_form_test {

using doc_testing::DocFixture;
namespace fsr = fsr_controls;
namespace u = unit_categories;

TEST(DirectionVectorTest, ComponentsAndAnglesMapBothWays) {
  struct Case {
    double x, y, z;
    double alphaDeg, betaDeg;
  };
  for (const Case& k : {Case{0, 0, 1, 0, 0}, Case{1, 1, 0, 90, 45}, Case{0, 0, -2, 180, 0}, Case{0, 1, 0, 90, 90}}) {
    const DirectionAngles a = AnglesOfComponents(k.x, k.y, k.z);
    EXPECT_NEAR(a.alpha * 180 / M_PI, k.alphaDeg, 1e-12) << k.x << k.y << k.z;
    EXPECT_NEAR(a.beta * 180 / M_PI, k.betaDeg, 1e-12) << k.x << k.y << k.z;
  }
  double c[3];
  ComponentsOfAngles({M_PI / 2, M_PI / 2}, c);
  EXPECT_EQ(c[0], 0.0);  // exactly, not 6.1e-17
  EXPECT_EQ(c[1], 1.0);
  EXPECT_EQ(c[2], 0.0);
}

struct World {
  explicit World(bool radiation = false, int radiation_model = 0) {
    f.doc.InitNewDocument();
    CGlobalSettings* g = f.doc.GetGlobalSettings();
    g->bEnableRadiation = radiation ? 1 : 0;
    g->nRadiationModel = radiation_model;
  }
  std::unique_ptr<CPropDlgFSRForm> Open() {
    auto form = std::make_unique<CPropDlgFSRForm>(FormHost{.doc = &f.doc, .units = &f.app.Units()}, source);
    form->Open();
    return form;
  }
  DocFixture f;
  CProps_FSR source;
};

// The direction typed as components shows its angles and back, in degrees; stored normalised.
TEST(PropDlgFSRFormTest, TheDirectionPanelKeepsComponentsAndAnglesInStep) {
  World w;
  auto form = w.Open();
  EXPECT_EQ(form->Control(fsr::kAlpha)->text, "0");
  ASSERT_TRUE(form->SetText(fsr::kX, "1"));
  ASSERT_TRUE(form->SetText(fsr::kY, "1"));
  ASSERT_TRUE(form->SetText(fsr::kZ, "0"));
  EXPECT_EQ(form->Control(fsr::kAlpha)->text, "90");
  EXPECT_EQ(form->Control(fsr::kBeta)->text, "45");
  ASSERT_TRUE(form->SetText(fsr::kY, "y"));  // no number: the angles stay
  EXPECT_EQ(form->Control(fsr::kBeta)->text, "45");
  ASSERT_TRUE(form->SetText(fsr::kBeta, "90"));
  EXPECT_EQ(form->Control(fsr::kX)->text, "0");
  EXPECT_EQ(form->Control(fsr::kY)->text, "1");
  ASSERT_TRUE(form->SetText(fsr::kX, "3"));
  ASSERT_TRUE(form->SetText(fsr::kY, "4"));
  ASSERT_TRUE(form->Press(1).closed);
  EXPECT_DOUBLE_EQ(w.source.direction[0], 0.6);
  EXPECT_DOUBLE_EQ(w.source.direction[1], 0.8);
  EXPECT_EQ(w.source.direction[2], 0.0);
}

// A direction of no length was normalised into NaN for the solver: it is refused at the first
// component.
TEST(PropDlgFSRFormTest, ADirectionOfNoLengthIsRefused) {
  World w;
  auto form = w.Open();
  for (const int id : {fsr::kX, fsr::kY, fsr::kZ}) ASSERT_TRUE(form->SetText(id, "0"));
  const PressOutcome out = form->Press(1);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->text, "Please specify a non-zero flow direction.");
  EXPECT_EQ(out.refusal->control, fsr::kX);
  EXPECT_EQ(w.source.direction[2], 1.0);
  ASSERT_TRUE(form->SetText(fsr::kZ, "-5"));
  ASSERT_TRUE(form->Press(1).closed);
  EXPECT_EQ(w.source.direction[2], -1.0);
}

// A sink disables the row of the air let in; a source enables it again.
TEST(PropDlgFSRFormTest, ASinkDisablesTheAmbientTemperature) {
  World w;
  auto form = w.Open();
  EXPECT_TRUE(form->Control(fsr::kTemperature)->enabled);
  ASSERT_FALSE(form->Choose(fsr::kSourceType, 1));
  EXPECT_FALSE(form->Control(fsr::kTemperature)->enabled);
  ASSERT_FALSE(form->Choose(fsr::kSourceType, 0));
  EXPECT_TRUE(form->Control(fsr::kTemperature)->enabled);
  ASSERT_FALSE(form->Choose(fsr::kSourceType, 1));
  ASSERT_TRUE(form->SetText(fsr::kMassFlow, "0.01"));
  ASSERT_TRUE(form->Press(1).closed);
  EXPECT_EQ(w.source.sink, 1);
  EXPECT_DOUBLE_EQ(w.source.massFlowRate, 0.01);
}

// With radiation model 1 the switch decides whether the emissivity is asked; with another the
// switch is disabled and the emissivity always asked, 0 and 1 refused.
TEST(PropDlgFSRFormTest, TheEmissivityFollowsItsSwitchUnderRadiationModelOne) {
  struct Case {
    int model;
    bool switched_on;
    const char* typed;
    int message;
  };
  for (const Case& k : {Case{1, false, "0", 0}, Case{1, true, "0", 443}, Case{0, true, "1", 447}, Case{0, true, "0.5", 0}}) {
    World w(true, k.model);
    w.source.radiationEnabled = k.switched_on ? 1 : 0;
    auto form = w.Open();
    EXPECT_EQ(form->Control(fsr::kEnableEmissivity)->enabled, k.model == 1);
    EXPECT_EQ(form->Control(fsr::kEmissivity)->enabled, k.model != 1 || k.switched_on);
    form->Control(fsr::kEmissivity)->text = k.typed;
    const PressOutcome out = form->Press(1);
    EXPECT_EQ(out.refusal ? out.refusal->message : 0, k.message) << k.model << k.typed;
  }
}

}  // namespace prop_dlg_fsr_form_test
}  // namespace modeller
