#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/frame/tests/one_object_project.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/forms/props/prop_dlg_fanx_form.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"

namespace modeller {
namespace prop_dlg_fanx_form_test {

using doc_testing::DocFixture;
namespace fc = fan_controls;
namespace u = unit_categories;

// An interior or enclosure fan in a project, a flat 2 m x 2 m fan (4 m^2 of face) unless
// sized otherwise; the popup answers with the commands queued.
struct World {
  explicit World(std::int32_t kind = kPropsFAN, bool transient = false) {
    f.app.Preferences().temporalBehaviour = transient ? 1 : 0;
    f.doc.InitNewDocument();
    const double size[3] = {2, 2, 0};
    comp = doc_testing::AddComp(f.doc, kind, kGeomRect, "F", size);
    fan = static_cast<CProps_FANx*>(comp->GetProps());
  }
  std::unique_ptr<CPropDlgFANxForm> Open(bool with_object = true) {
    FormHost host{.doc = &f.doc, .units = &f.app.Units()};
    host.selectPowerType = [this](int, bool) {
      if (menu.empty()) return 0;
      const int chosen = menu.front();
      menu.erase(menu.begin());
      return chosen;
    };
    auto form = std::make_unique<CPropDlgFANxForm>(host, *fan, with_object ? comp : nullptr);
    form->Open();
    return form;
  }
  void StoreCurve() {
    auto* curve = new CPieceLinearFunc();
    curve->Add(0, 0.2);
    curve->Add(50, 0.1);
    fan->flowRate.SetDependenceFunc(curve);
    fan->curveKind = 1;
  }
  DocFixture f;
  CCompObj* comp = nullptr;
  CProps_FANx* fan = nullptr;
  std::vector<int> menu;
};

// "Constant" chosen drops the stored curve only when the dialog stores: Cancel keeps it.
TEST(PropDlgFANxFormTest, ConstantDropsTheStoredCurveOnlyWhenTheDialogStores) {
  World w;
  w.StoreCurve();
  auto form = w.Open();
  EXPECT_EQ(form->FlowKind(), 1);
  EXPECT_FALSE(form->Control(fc::kFlow)->enabled) << "a curve's constant is not edited";
  w.menu = {fc::kConstantItem};
  ASSERT_TRUE(form->Press(fc::kMenuButton).known);
  EXPECT_EQ(form->FlowKind(), 0);
  EXPECT_EQ(form->Control(fc::kFlowCurve)->text, "Constant");
  EXPECT_FALSE(form->Control(fc::kFlowCurve)->enabled);
  ASSERT_TRUE(form->Press(2).closed);
  EXPECT_TRUE(w.fan->flowRate.IsDependent());
  EXPECT_EQ(w.fan->curveKind, 1);
  auto again = w.Open();
  w.menu = {fc::kConstantItem};
  again->Press(fc::kMenuButton);
  ASSERT_TRUE(again->SetText(fc::kFlow, "0.05"));
  ASSERT_TRUE(again->Press(1).closed);
  EXPECT_EQ(w.fan->curveKind, 0);
  EXPECT_FALSE(w.fan->flowRate.IsDependent());
  EXPECT_EQ(w.fan->flowRate.GetFunction(), nullptr);
  EXPECT_DOUBLE_EQ(w.fan->flowRate.GetIndependentValue(), 0.05);
}

// The kinds of the popup: a pressure curve not in a transient run, a table of time only in
// one; a kind without a table yet waits for its table, which then makes it the kind.
TEST(PropDlgFANxFormTest, ThePopupsKindsFollowTheRunAndTakeTheirTable) {
  World steady;
  auto form = steady.Open();
  steady.menu = {fc::kTransientItem};
  form->Press(fc::kMenuButton);
  EXPECT_FALSE(form->SetTable(fc::kFlow, {0, 1, 60, 2}).known);
  steady.menu = {fc::kPressureCurveItem};
  form->Press(fc::kMenuButton);
  ASSERT_FALSE(form->SetTable(fc::kFlow, {0, 0.3, 40, 0.1}).refusal);
  EXPECT_EQ(form->FlowKind(), 1);
  EXPECT_EQ(form->Control(fc::kFlowCurve)->text, "dP Curve");
  ASSERT_TRUE(form->Press(1).closed);
  EXPECT_EQ(steady.fan->curveKind, 1);
  EXPECT_EQ(steady.fan->flowRate.GetFunction()->GetCount(), 2);

  World transient(kPropsFAN, true);
  auto timed = transient.Open();
  transient.menu = {fc::kPressureCurveItem};
  timed->Press(fc::kMenuButton);
  EXPECT_FALSE(timed->SetTable(fc::kFlow, {0, 1, 10, 2}).known) << "no pressure curve in a transient run";
  transient.menu = {fc::kTransientItem};
  timed->Press(fc::kMenuButton);
  ASSERT_FALSE(timed->SetTable(fc::kFlow, {0, 0.1, 60, 0.2}).refusal);
  EXPECT_EQ(timed->FlowKind(), 3);
  ASSERT_TRUE(timed->Press(1).closed);
  EXPECT_EQ(transient.fan->curveKind, 3);
  EXPECT_TRUE(transient.fan->timeFlow.IsDependent());
}

// Velocity mode: the flow is velocity x area, and switching to it starts from the velocity the
// flow gives; the fan resized in a view (the geometry hint) gives the new area's flow.
TEST(PropDlgFANxFormTest, TheVelocityModeFollowsTheFacesAreaAlsoWhenTheFanIsResized) {
  World w;
  auto form = w.Open();
  EXPECT_DOUBLE_EQ(form->Area(), 4.0);
  ASSERT_TRUE(form->SetText(fc::kFlow, "2"));
  EXPECT_EQ(form->Control(fc::kDerivedVelocity)->text, "0.5");
  EXPECT_FALSE(form->Control(fc::kDerivedVelocity)->enabled);
  ASSERT_FALSE(form->Choose(fc::kFlowSpec, 1));
  EXPECT_EQ(form->Control(fc::kVelocity)->text, "0.5");
  EXPECT_FALSE(form->Control(fc::kFlow)->enabled);
  ASSERT_TRUE(form->SetText(fc::kVelocity, "3"));
  EXPECT_EQ(form->Control(fc::kFlow)->text, "12");
  const double larger[3] = {4, 2, 0};
  w.comp->SetSize(larger);
  w.f.doc.NotifyUpdate(nullptr, doc_hints::kGeometry, w.comp);
  EXPECT_DOUBLE_EQ(form->Area(), 8.0);
  EXPECT_EQ(form->Control(fc::kFlow)->text, "24");
  ASSERT_TRUE(form->Press(1).closed);
  EXPECT_EQ(w.fan->flowSpec, 1);
  EXPECT_DOUBLE_EQ(w.fan->velocity, 3.0);
}

// An enclosure fan: no inclination; with a constant flow "Reverse" toggles whether the outside
// pressure is asked, a curve keeps it asked both ways.
TEST(PropDlgFANxFormTest, ReverseTogglesTheGaugePressureOfAConstantFlowOnly) {
  World w(kPropsEFN);
  w.fan->flowRate.SetValue(0.1);
  auto form = w.Open(false);
  EXPECT_FALSE(form->Control(fc::kAngle)->enabled);
  EXPECT_EQ(form->Control(fc::kPower), nullptr);
  const auto gauge = [&] { return form->Control(fc::kGaugePressure)->enabled; };
  const bool forward = gauge();
  form->Press(fc::kReverse);
  EXPECT_EQ(form->Control(fc::kDirection)->value, 1);
  EXPECT_NE(gauge(), forward);
  form->Press(fc::kReverse);
  EXPECT_EQ(gauge(), forward);
  w.menu = {fc::kPressureCurveItem};
  form->Press(fc::kMenuButton);
  ASSERT_FALSE(form->SetTable(fc::kFlow, {0, 0.3, 40, 0.1}).refusal);
  EXPECT_TRUE(gauge());
  form->Press(fc::kReverse);
  EXPECT_TRUE(gauge());
  ASSERT_TRUE(form->Press(1).closed);
  EXPECT_EQ(w.fan->flowDirection[2], -1.0);
}

// "Failed Fan" disables every fan control; cleared, the state the settings call for is back.
TEST(PropDlgFANxFormTest, AFailedFanDisablesItsControlsUntilCleared) {
  World w;
  auto form = w.Open();
  ASSERT_FALSE(form->SetCheck(fc::kFailed, true));
  for (const int id : {fc::kFlow, fc::kMenuButton, fc::kFlowSpec, fc::kDirection, fc::kReverse, fc::kAngle,
                       fc::kSlipFactor, fc::kAngularVelocity})
    EXPECT_FALSE(form->Control(id)->enabled) << id;
  EXPECT_TRUE(form->Control(1)->enabled);
  ASSERT_FALSE(form->SetCheck(fc::kFailed, false));
  for (const int id : {fc::kFlow, fc::kMenuButton, fc::kFlowSpec, fc::kAngle, fc::kSlipFactor})
    EXPECT_TRUE(form->Control(id)->enabled) << id;
  EXPECT_FALSE(form->Control(fc::kFlowCurve)->enabled) << "a constant has no curve to switch";
}

// The checks: the slip factor within 0-100 for an axial fan only, the angle below 90 degrees,
// the power not negative, the outside pressure above minus the reference.
TEST(PropDlgFANxFormTest, RefusalsOfTheFanDialog) {
  struct Case {
    const char* name;
    std::int32_t kind;
    double depth;  // the fan object's z size: above 0 an inclined fan
    int control;
    const char* typed;
    int message;
  };
  const Case cases[] = {
      {"slip 150 on an axial fan", kPropsFAN, 0, fc::kSlipFactor, "150", 445},
      {"slip 150 on an inclined fan", kPropsFAN, 1, fc::kSlipFactor, "150", 0},
      {"angle 90 degrees", kPropsFAN, 0, fc::kAngle, "90", 447},
      {"angle 0", kPropsFAN, 0, fc::kAngle, "0", 0},
      {"power -1 W", kPropsFAN, 0, fc::kPower, "-1", 441},
      {"gauge at minus the reference", kPropsEFN, 0, fc::kGaugePressure, "-101325", 443},
      {"gauge 1 Pa above it", kPropsEFN, 0, fc::kGaugePressure, "-101324", 0},
  };
  for (const Case& k : cases) {
    World w(k.kind);
    if (k.depth > 0) {
      w.comp->SetGeometry(CreateCompGeom(kGeomBaffle));
      const double size[3] = {2, 2, k.depth};
      w.comp->SetSize(size);
    }
    auto form = w.Open();
    form->Control(k.control)->text = k.typed;
    const PressOutcome out = form->Press(1);
    EXPECT_EQ(out.refusal ? out.refusal->message : 0, k.message) << k.name;
    if (out.refusal) EXPECT_EQ(out.refusal->control, k.control) << k.name;
  }
}

// An angle given inclines a flat fan: it becomes a baffle of the same face turned about x; an
// angle of 0 leaves an inclined fan as it is.
TEST(PropDlgFANxFormTest, AnAngleInclinesTheFanThroughItsGeometry) {
  World w;
  auto form = w.Open();
  ASSERT_TRUE(form->SetText(fc::kAngle, "30"));
  ASSERT_TRUE(form->Press(1).closed);
  ASSERT_EQ(w.comp->GetGeometry()->GetGeomKind(), kGeomBaffle);
  double size[3];
  w.comp->GetSize(size);
  EXPECT_DOUBLE_EQ(size[0], 2);
  EXPECT_NEAR(size[1], 2 * std::cos(M_PI / 6), 1e-12);
  EXPECT_NEAR(size[2], 2 * std::sin(M_PI / 6), 1e-12);
  auto again = w.Open();
  EXPECT_EQ(again->Control(fc::kAngle)->text, "30");
  ASSERT_TRUE(again->SetText(fc::kAngle, "0"));
  ASSERT_TRUE(again->Press(1).closed);
  w.comp->GetSize(size);
  EXPECT_NEAR(size[2], 1.0, 1e-12);
}

// An old fan whose flow runs along x cannot be edited: OK is refused with its message and the
// set is left as it was.
TEST(PropDlgFANxFormTest, AnOldFanWithAnXFlowDirectionIsRefused) {
  World w;
  w.fan->flowDirection[0] = 1;
  w.fan->flowDirection[2] = 0;
  auto form = w.Open();
  ASSERT_TRUE(form->OpeningRefusal());
  const PressOutcome out = form->Press(1);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->message, 1977);
  ASSERT_TRUE(form->Press(2).closed);
  EXPECT_EQ(w.fan->flowDirection[0], 1.0);
}

// The fan curve's "Altit&ude Adjust" shows the pressure drops as the solver takes them at the
// project's air density (half the standard one here: 0.5) and stores the correction switch; the
// curve stays as typed. A cancelled table changes neither.
TEST(PropDlgFANxFormTest, TheFanCurvesAltitudeAdjustSetsTheDensityCorrection) {
  World w;
  w.f.doc.GetGlobalSettings()->fPressure = 101325.0 / 2;
  w.f.doc.GetGlobalSettings()->fTemperature = 293.15;
  w.StoreCurve();
  auto form = w.Open();
  auto table = std::dynamic_pointer_cast<CTableDlgForm>(form->Press(fc::kFlow + kTableButtonOffset).child);
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->Control(linear_func_controls::kAltitude), nullptr);
  EXPECT_FALSE(table->SetCheck(linear_func_controls::kAltitude, true));
  double x = 0, y = 0;
  table->Table().GetPoint(0, x, y);  // sorted by flow: (50 Pa, 0.1 m3/s) first
  EXPECT_DOUBLE_EQ(x, 25);
  EXPECT_DOUBLE_EQ(y, 0.1);
  ASSERT_TRUE(table->Press(form_buttons::kOk).closed);
  EXPECT_EQ(w.fan->densityCorrection, 0);  // the fan's OK stores it
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_EQ(w.fan->densityCorrection, 1);
  EXPECT_EQ(w.fan->flowRate.GetFunction()->At(0), (TPlfPoint{50, 0.1}));

  auto again = w.Open();
  auto cancelled = std::dynamic_pointer_cast<CTableDlgForm>(again->Press(fc::kFlow + kTableButtonOffset).child);
  ASSERT_NE(cancelled, nullptr);
  EXPECT_EQ(cancelled->Control(linear_func_controls::kAltitude)->value, 1);
  EXPECT_FALSE(cancelled->SetCheck(linear_func_controls::kAltitude, false));
  ASSERT_TRUE(cancelled->Press(form_buttons::kCancel).closed);
  ASSERT_TRUE(again->Press(form_buttons::kOk).closed);
  EXPECT_EQ(w.fan->densityCorrection, 1);
}

// A flow falling with time or with the temperature difference: its table is kept by its
// argument, which the solver looks it up by (kept by its flows, the times went backwards, the
// solver read the first flow for every earlier time and the saved project did not open again).
// The pressure curve stays kept by its flows.
TEST(PropDlgFANxFormTest, ATableOfTimeOrTemperatureIsKeptByItsArgument) {
  struct Case {
    const char* name;
    int item;
    bool transient;
    double first_argument;
  };
  const Case cases[] = {{"transient", fc::kTransientItem, true, 0},
                        {"pressure curve", fc::kPressureCurveItem, false, 10}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World w(kPropsFAN, k.transient);
    auto form = w.Open();
    w.menu = {k.item};
    ASSERT_TRUE(form->Press(fc::kMenuButton).known);
    auto table = std::dynamic_pointer_cast<CTableDlgForm>(form->Press(fc::kFlow + kTableButtonOffset).child);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->SetTable(fc::kFlow, {0, 0.02, 10, 0.01}).failure.empty());
    ASSERT_TRUE(table->Press(form_buttons::kOk).closed);
    ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
    const CDependentPropImpl& flow = k.transient ? w.fan->timeFlow : w.fan->flowRate;
    ASSERT_TRUE(flow.IsDependent());
    EXPECT_EQ(flow.GetFunction()->At(0).argument, k.first_argument);
  }
}

}  // namespace prop_dlg_fanx_form_test
}  // namespace modeller
