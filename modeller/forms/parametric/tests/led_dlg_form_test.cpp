#include <gtest/gtest.h>

#include <string>

#include "modeller/forms/parametric/tests/kind_form_project.hpp"
#include "modeller/forms/parametric/led_dlg_form.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/objects/parametric/led.hpp"

namespace modeller {
namespace led_dlg_form_test {

using doc_testing::KindFormProject;
namespace c = led_controls;

struct World : KindFormProject<CLedObj> {
  World() { Place(new CLedObj, "D1"); }
  std::unique_ptr<CPropDlgBaseForm> Open() { return OpenForm(); }
  // The heat the rebuilt body dissipates.
  double BodyPower() const {
    CDependentPropImpl* power = nullptr;
    EXPECT_TRUE(led->GetChildAt(0)->AsCompObj()->GetProps()->GetPower(power));
    return power->GetIndependentValue();
  }
  Ref<CLedObj>& led = object;
};

TEST(LedDlgForm, ApplyRebuildsOnTheWorkingCopyAndCancelPutsTheOpeningLayoutAndNameBack) {
  World w;
  CObjLayout* opening = w.led->GetLayout();
  auto form = w.Open();
  EXPECT_NE(w.led->GetLayout(), opening);  // the working copy stands on the object
  EXPECT_EQ(form->Caption(), "LED");
  EXPECT_EQ(form->Control(c::kName)->text, "D1");
  ASSERT_TRUE(form->SetText(c::kName, "D7"));
  ASSERT_TRUE(form->SetText(c::kCurrent, "0.5"));
  ASSERT_TRUE(form->SetText(c::kVoltage, "3"));
  ASSERT_TRUE(form->SetText(c::kEfficiency, "40"));
  ASSERT_TRUE(form->SetText(c::kWidth, "5"));  // mm
  EXPECT_FALSE(form->Press(form_buttons::kApply).refusal);
  EXPECT_EQ(w.led->GetName(), "D7");
  EXPECT_DOUBLE_EQ(w.Layout().size[0], 0.005);
  EXPECT_NEAR(w.BodyPower(), 0.6 * 0.5 * 3.0, 1e-12);  // (1 - efficiency) I V, rebuilt

  form->Press(form_buttons::kCancel);
  EXPECT_EQ(w.led->GetLayout(), opening);
  EXPECT_EQ(w.led->GetName(), "D1");
  EXPECT_DOUBLE_EQ(w.Layout().size[0], 0.003);
  EXPECT_NEAR(w.BodyPower(), 0.75 * 0.2 * 2.0, 1e-12);
  EXPECT_FALSE(form->Accepted());
}

TEST(LedDlgForm, OkKeepsTheStoredCopyAsTheObjectsLayout) {
  World w;
  auto form = w.Open();
  CObjLayout* working = w.led->GetLayout();
  ASSERT_TRUE(form->SetText(c::kRjs, "5"));
  EXPECT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_EQ(w.led->GetLayout(), working);
  EXPECT_DOUBLE_EQ(w.Layout().rJunctionSide, 5.0);
  EXPECT_TRUE(form->Accepted());
}

TEST(LedDlgForm, RefusesValuesAtTheirControls) {
  struct Row {
    int control;
    const char* text;
    int message;  // 0: accepted
  } rows[] = {
      {c::kWidth, "0", form_messages::kGreaterThanZero},     {c::kLength, "-1", form_messages::kGreaterThanZero},
      {c::kThickness, "0", form_messages::kGreaterThanZero}, {c::kRjs, "0", 0},
      {c::kRjs, "-1", form_messages::kNotBelow},             {c::kRjb, "-0.1", form_messages::kNotBelow},
      {c::kCurrent, "0", form_messages::kAbove},             {c::kVoltage, "0", form_messages::kAbove},
      {c::kEfficiency, "100", form_messages::kBelow},        {c::kEfficiency, "99.9", 0},
      {c::kEfficiency, "0", form_messages::kAbove},          {c::kWidth, "x", form_messages::kNotANumber},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.control) + " = " + row.text);
    World w;
    auto form = w.Open();
    ASSERT_TRUE(form->SetText(row.control, row.text));
    const PressOutcome out = form->Press(form_buttons::kApply);
    if (row.message == 0) {
      EXPECT_FALSE(out.refusal);
    } else {
      ASSERT_TRUE(out.refusal);
      EXPECT_EQ(out.refusal->message, row.message);
      EXPECT_EQ(out.refusal->control, row.control);
      EXPECT_DOUBLE_EQ(w.Layout().size[0], 0.003);  // nothing stored
    }
  }
}

TEST(LedDlgForm, AVoltageTableIsCheckedOnItsSmallestValue) {
  World w;
  auto form = w.Open();
  ASSERT_FALSE(form->SetTable(c::kVoltage, {20, 0.0, 80, 3.0}).refusal);
  EXPECT_EQ(form->Control(c::kVoltageCurve)->value, 1);
  EXPECT_FALSE(form->Control(c::kVoltage)->enabled);
  const PressOutcome refused = form->Press(form_buttons::kApply);
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->message, form_messages::kAbove);
  EXPECT_EQ(refused.refusal->control, c::kVoltage);

  // The button takes the voltage back to its constant, then opens the table it kept.
  EXPECT_FALSE(form->Press(c::kVoltageCurve).refusal);
  EXPECT_EQ(form->Control(c::kVoltageCurve)->value, 0);
  EXPECT_TRUE(form->Control(c::kVoltage)->enabled);
  EXPECT_NE(form->Press(c::kVoltageCurve).child, nullptr);

  ASSERT_FALSE(form->SetTable(c::kVoltage, {20, 2.0, 80, 3.0}).refusal);
  EXPECT_FALSE(form->Press(form_buttons::kOk).refusal);
  ASSERT_TRUE(w.Layout().voltage.IsDependent());
  EXPECT_DOUBLE_EQ(GetDependentPropMin(w.Layout().voltage, false), 2.0);
}

TEST(LedDlgForm, CancelAfterARefusedOkLeavesTheOpeningLayoutUntouched) {
  World w;
  CObjLayout* opening = w.led->GetLayout();
  auto form = w.Open();
  ASSERT_TRUE(form->SetText(c::kVoltage, "4"));
  ASSERT_TRUE(form->SetText(c::kWidth, "0"));
  ASSERT_TRUE(form->Press(form_buttons::kOk).refusal);
  form->Press(form_buttons::kCancel);
  EXPECT_EQ(w.led->GetLayout(), opening);
  EXPECT_DOUBLE_EQ(w.Layout().voltage.GetIndependentValue(), 2.0);
}

}  // namespace led_dlg_form_test
}  // namespace modeller
