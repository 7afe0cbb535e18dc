#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modeller/forms/parametric/tests/kind_form_project.hpp"
#include "modeller/forms/parametric/crossflow_fan_dlg_form.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/objects/parametric/crossflow_fan.hpp"

namespace modeller {
namespace crossflow_fan_dlg_form_test {

using doc_testing::KindFormProject;
namespace c = crossflow_controls;

// The lengths' controls by their names.
constexpr int L1 = c::kLengths[0], L2 = c::kLengths[1], L3 = c::kLengths[2], L5 = c::kLengths[4];
constexpr int L6 = c::kLengths[5], L7 = c::kLengths[6], L8 = c::kLengths[7], L9 = c::kLengths[8];

// A crossflow fan of the defaults: 300 x 100 x 100 mm, an outlet of 50 mm, the top open over
// 100 mm.
struct World : KindFormProject<CCrossflowFanObj> {
  World() { Place(new CCrossflowFanObj, "X1"); }
  std::unique_ptr<CCrossflowFanDlgForm> Open() { return OpenFormAs<CCrossflowFanDlgForm>(); }
  Ref<CCrossflowFanObj>& fan = object;
};

struct Row {
  const char* what;
  std::vector<std::pair<int, std::string>> texts;
  int message, control;  // message -1: accepted
};

TEST(CrossflowFanDlgForm, TheInletsAndOutletMustFitTheBox) {
  const std::vector<Row> rows = {
      {"no inlet at all", {{L9, "0"}}, 1461, L7},
      {"outlet and front inlet filling L2", {{L8, "50"}}, -1, 0},
      {"outlet and front inlet past L2", {{L8, "50.5"}}, 1462, L5},
      {"a back inlet as high as L2", {{L7, "100"}}, -1, 0},
      {"a back inlet past L2", {{L7, "101"}}, 1463, L7},
      {"a top inlet past L6", {{L9, "101"}}, 1464, L9},
      {"a negative front inlet", {{L8, "-1"}}, 478, L8},
      {"no outlet", {{L5, "0"}}, 476, L5},
  };
  for (const Row& row : rows) {
    World w;
    auto form = w.Open();
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->Choose(c::kPages, 1));
    for (const auto& [id, text] : row.texts) ASSERT_TRUE(form->SetText(id, text)) << row.what;
    const PressOutcome ok = form->Press(form_buttons::kOk);
    EXPECT_EQ(ok.refusal ? ok.refusal->message : -1, row.message) << row.what;
    if (!ok.refusal) continue;
    EXPECT_EQ(ok.refusal->control, row.control) << row.what;
    EXPECT_EQ(form->Page(), c::kInletsPage) << row.what;
  }
}

TEST(CrossflowFanDlgForm, TheDerivedVelocityFollowsL1TimesL5AndIsEmptyWithoutAnOutlet) {
  World w;
  auto form = w.Open();
  ASSERT_TRUE(form);
  ASSERT_TRUE(form->SetText(L1, "240"));
  ASSERT_TRUE(form->SetText(c::kFlow, "0.012"));  // over 240 x 50 mm
  EXPECT_EQ(form->Control(c::kDerivedVelocity)->text, "1");
  ASSERT_TRUE(form->SetText(L1, "120"));
  EXPECT_EQ(form->Control(c::kDerivedVelocity)->text, "2");
  ASSERT_TRUE(form->SetText(L3, "70"));
  EXPECT_EQ(form->Control(c::kDerivedVelocity)->text, "2");
  ASSERT_TRUE(form->SetText(L5, "0"));
  EXPECT_EQ(form->Control(c::kDerivedVelocity)->text, "");
}

TEST(CrossflowFanDlgForm, AFailedFanDisablesItsFaceAndGivesBackEachControlsState) {
  World w;
  auto form = w.Open();
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->Choose(c::kFlowSpec, 1));
  EXPECT_TRUE(form->Control(c::kVelocity)->enabled);
  EXPECT_FALSE(form->SetCheck(c::kFailed, true));
  for (int id : {c::kFlowSpec, c::kVelocity, c::kTurbulence, c::kPower, c::kFlowCurve})
    EXPECT_FALSE(form->Control(id)->enabled) << id;
  EXPECT_FALSE(form->SetCheck(c::kFailed, false));
  EXPECT_TRUE(form->Control(c::kVelocity)->enabled);
  EXPECT_FALSE(form->Control(c::kFlow)->enabled);
  EXPECT_TRUE(form->Control(c::kPower)->enabled);
  EXPECT_TRUE(form->Control(c::kFlowSpec)->enabled);
}

TEST(CrossflowFanDlgForm, ApplyRebuildsTheTypedBoxAndCancelPutsTheOpeningLayoutBack) {
  World w;
  CObjLayout* opening = w.fan->GetLayout();
  const double panels = w.Layout().leftPanel + w.Layout().rightPanel;
  auto form = w.Open();
  ASSERT_TRUE(form);
  ASSERT_TRUE(form->SetText(L1, "140"));
  ASSERT_TRUE(form->SetText(L6, "80"));
  ASSERT_TRUE(form->SetText(L9, "60"));
  ASSERT_TRUE(form->SetText(c::kFlow, "0.01"));
  ASSERT_FALSE(form->Press(form_buttons::kApply).refusal);
  EXPECT_DOUBLE_EQ(w.Layout().size[0], 0.14 + panels);  // L1 + L3 + L4
  EXPECT_DOUBLE_EQ(w.Layout().size[2], 0.08);
  EXPECT_DOUBLE_EQ(w.Layout().topInlet, 0.06);
  EXPECT_EQ(dynamic_cast<const CProps_FAN&>(*w.Layout().fanProps).flowRate.GetIndependentValue(), 0.01);
  form->Press(form_buttons::kCancel);
  EXPECT_EQ(w.fan->GetLayout(), opening);
  EXPECT_DOUBLE_EQ(w.Layout().size[0], 0.3);
  EXPECT_FALSE(form->Accepted());
}

}  // namespace crossflow_fan_dlg_form_test
}  // namespace modeller
