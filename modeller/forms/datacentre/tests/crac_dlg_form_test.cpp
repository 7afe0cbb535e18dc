#include <gtest/gtest.h>

#include <string>

#include "modeller/forms/datacentre/crac_dlg_form.hpp"
#include "modeller/forms/datacentre/tests/dc_form_world.hpp"
#include "modeller/objects/datacentre/crac.hpp"

namespace modeller {
namespace crac_dlg_form_test {

using dc_form_world::World;
namespace c = crac_controls;
namespace t = dc_thermal_controls;

CCRACDlgForm& Crac(const std::unique_ptr<CPropDlgBaseForm>& form) { return dynamic_cast<CCRACDlgForm&>(*form); }

TEST(CRACDlgForm, AUnitWithoutOpeningsOpensWithOneEmptyRowThatOkDrops) {
  World<CCRAC> w;
  w.unit->Layout()->inlets.clear();
  w.unit->Layout()->outlets.clear();
  auto form = w.Open();
  ASSERT_EQ(Crac(form).Openings().Rows().size(), 1u);
  EXPECT_TRUE(Crac(form).Openings().Rows()[0].IsEmptyRect());
  ASSERT_FALSE(form->Press(form_buttons::kOk).refusal);
  EXPECT_TRUE(w.Layout().inlets.empty());
  EXPECT_TRUE(w.Layout().outlets.empty());
}

TEST(CRACDlgForm, OpeningsAreCheckedAgainstTheSizeJustTyped) {
  struct Row {
    const char* what;
    double a, b, c, d;
    int message;  // 0: accepted
    const char* text;
  } rows[] = {
      {"A + C equals the depth", 0.5, 0.4, 0.3, 0, 0, nullptr},
      {"A + C beyond the depth", 0.5, 0.4, 0.31, 0, opening_grid::kTooHigh, "A + C for inlet 1 should be less than CRAC size"},
      {"B + D beyond the width", 0.5, 0.6, 0, 0.5, opening_grid::kTooWide, "B + D for inlet 1 should be less than CRAC size"},
      // The later failing check is the one said.
      {"A 0 and C -1", 0, 0.4, -1, 0, opening_grid::kNegative, "Parameter C for inlet 1 should be more or equal than 0"},
      {"B 0", 0.2, 0, 0, 0, opening_grid::kNotPositive, "Parameter B for inlet 1 should be more than 0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    World<CCRAC> w;
    w.unit->Layout()->inlets.clear();
    w.unit->Layout()->outlets.clear();
    auto form = w.Open();
    CCRACDlgForm& crac = Crac(form);
    ASSERT_TRUE(form->SetText(c::kWidth, "1"));
    ASSERT_TRUE(form->SetText(c::kDepth, "0.8"));
    ASSERT_TRUE(crac.ChooseOpeningCell(0, opening_grid::kSide, dc_sides::kTop));
    const double values[] = {row.a, row.b, row.c, row.d};
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(crac.EditOpeningCell(0, opening_grid::kA + i, std::to_string(values[i])));
    const PressOutcome out = form->Press(form_buttons::kOk);
    if (row.message == 0) {
      EXPECT_FALSE(out.refusal);
      ASSERT_EQ(w.Layout().inlets.size(), 1u);
      EXPECT_DOUBLE_EQ(w.Layout().inlets[0].offsetV, 0.3);
    } else {
      ASSERT_TRUE(out.refusal);
      EXPECT_EQ(out.refusal->message, row.message);
      EXPECT_EQ(out.refusal->text, row.text);
      EXPECT_EQ(crac.Page(), CCRACDlgForm::kOpenings);
    }
  }
}

TEST(CRACDlgForm, AnOutletListedFirstIsStoredAsAnOutletAndReopensAfterTheInlets) {
  World<CCRAC> w;
  w.unit->Layout()->inlets.clear();
  w.unit->Layout()->outlets.clear();
  auto form = w.Open();
  CCRACDlgForm& crac = Crac(form);
  auto fill = [&](int row, int direction, int side) {
    crac.ChooseOpeningCell(row, opening_grid::kType, direction);
    crac.ChooseOpeningCell(row, opening_grid::kSide, side);
    for (int column = opening_grid::kA; column <= opening_grid::kB; ++column) crac.EditOpeningCell(row, column, "0.2");
  };
  fill(0, 1, dc_sides::kBottom);
  form->Press(c::kAdd);
  fill(1, 0, dc_sides::kTop);
  ASSERT_FALSE(form->Press(form_buttons::kOk).refusal);
  ASSERT_EQ(w.Layout().outlets.size(), 1u);
  ASSERT_EQ(w.Layout().inlets.size(), 1u);
  EXPECT_EQ(w.Layout().outlets[0].side, dc_sides::kBottom);
  auto again = w.Open();
  EXPECT_EQ(Crac(again).Openings().Rows()[0].direction, 0);
  EXPECT_EQ(Crac(again).Openings().Rows()[1].direction, 1);
  again->Press(form_buttons::kCancel);
}

TEST(CRACDlgForm, RoomReturnDuctsForceAutoAndTheJetAngleStaysBelowARightAngle) {
  World<CCRAC> w;
  w.f.doc.GetRoomSettings()->dropCeiling = 1;
  w.f.doc.GetRoomSettings()->cracReturnDucts = 1;
  auto form = w.Open();
  Crac(form).SelectPage(CCRACDlgForm::kGeneral);
  EXPECT_EQ(form->Control(c::kAutoDuct)->value, 1);
  EXPECT_FALSE(form->Control(c::kDuctHeight)->enabled);
  EXPECT_TRUE(form->Control(c::kAutoDuct)->enabled);
  Crac(form).SelectPage(CCRACDlgForm::kAirFlow);
  ASSERT_TRUE(form->SetText(c::kAlpha, "1.570796"));
  const PressOutcome refused = form->Press(form_buttons::kApply);
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->message, form_messages::kBelow);
  EXPECT_EQ(refused.refusal->control, c::kAlpha);
  ASSERT_TRUE(form->SetText(c::kAlpha, "0"));
  ASSERT_FALSE(form->Press(form_buttons::kOk).refusal);
  EXPECT_TRUE(w.Layout().autoDuctHeight);
  EXPECT_EQ(w.Layout().alpha, 0.0);
}

TEST(CRACDlgForm, TheThermalPageEnablesTheChosenLawAndRefusesEqualReturnTemperatures) {
  World<CCRAC> w;
  auto form = w.Open();
  Crac(form).SelectPage(CCRACDlgForm::kThermal);
  auto on = [&](int id) { return form->Control(id)->enabled; };
  form->Choose(t::kSupplyMode, 0);
  EXPECT_TRUE(on(t::kSupplyT));
  EXPECT_FALSE(on(t::kReturnT1) || on(t::kOpReturnT) || on(t::kThermostat));
  form->Choose(t::kSupplyMode, 1);
  form->Choose(t::kLawMode, 1);
  EXPECT_FALSE(on(t::kSupplyT));
  EXPECT_TRUE(on(t::kReturnT1) && on(t::kHeat2));
  EXPECT_FALSE(on(t::kOpReturnT) || on(t::kRisePer5));
  EXPECT_FALSE(on(t::kThermostatT));
  form->SetCheck(t::kThermostat, true);
  EXPECT_TRUE(on(t::kThermostatT));
  form->Choose(t::kLawMode, 0);
  EXPECT_TRUE(on(t::kOpReturnT) && on(t::kRisePer5));
  EXPECT_FALSE(on(t::kReturnT1));

  // The two-point law's slope divides by the difference of the return temperatures.
  form->Choose(t::kLawMode, 1);
  ASSERT_TRUE(form->SetText(t::kReturnT1, "300"));
  ASSERT_TRUE(form->SetText(t::kReturnT2, "300"));
  Crac(form).SelectPage(CCRACDlgForm::kGeneral);
  const PressOutcome refused = form->Press(form_buttons::kOk);
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->text, "The two return temperatures must differ.");
  EXPECT_EQ(refused.refusal->control, t::kReturnT2);
  EXPECT_EQ(Crac(form).Page(), CCRACDlgForm::kThermal);
  ASSERT_TRUE(form->SetText(t::kReturnT2, "296"));
  ASSERT_FALSE(form->Press(form_buttons::kOk).refusal);
  EXPECT_FALSE(w.Layout().useOperatingPoint);
  EXPECT_TRUE(w.Layout().thermostatControl);
  EXPECT_DOUBLE_EQ(w.Layout().pointReturnT[1], 296);
}

}  // namespace crac_dlg_form_test
}  // namespace modeller
