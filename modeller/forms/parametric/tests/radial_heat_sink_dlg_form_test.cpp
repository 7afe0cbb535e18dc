#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modeller/forms/parametric/tests/kind_form_project.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/forms/parametric/radial_heat_sink_dlg_form.hpp"
#include "modeller/forms/props/prop_dlg_sbl_form.hpp"
#include "modeller/forms/props/register_forms.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/objects/parametric/radial_heat_sink.hpp"

namespace modeller {
namespace radial_heat_sink_dlg_form_test {

using doc_testing::KindFormProject;
namespace c = radial_sink_controls;

struct World : KindFormProject<CRadialHeatSinkObj> {
  World() { Place(new CRadialHeatSinkObj, "RS1"); }
  std::unique_ptr<CPropDlgBaseForm> Open() {
    RegisterPropertyForms();
    return OpenForm();
  }
  Ref<CRadialHeatSinkObj>& sink = object;
};

void Type(CPropDlgBaseForm& form, const std::vector<std::pair<int, std::string>>& texts) {
  for (const auto& [id, text] : texts) ASSERT_TRUE(form.SetText(id, text)) << id;
}

TEST(RadialHeatSinkDlgForm, ApplyRebuildsTheTypedStackAndCancelPutsTheOpeningLayoutAndNameBack) {
  World w;
  CObjLayout* opening = w.sink->GetLayout();
  ASSERT_EQ(w.sink->GetGeneratedCount(), 8);  // contact post, four fins, three centre posts
  auto form = w.Open();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->Caption(), "Radial Heat Sink");
  EXPECT_EQ(form->Control(c::kName)->text, "RS1");
  Type(*form, {{c::kName, "RS2"}, {c::kFinCount, "3"}, {c::kHeight, "12"}, {c::kFinThickness, "2"}, {c::kPostHeight, "2"}});
  ASSERT_FALSE(form->Press(form_buttons::kApply).refusal);
  EXPECT_EQ(w.sink->GetName(), "RS2");
  EXPECT_DOUBLE_EQ(w.Layout().height, 0.012);
  EXPECT_NEAR(w.Layout().ComputeEvenGap(), 0.002, 1e-15);  // (12 - 2 - 3 x 2) / 2 mm
  EXPECT_EQ(w.sink->GetGeneratedCount(), 6);

  form->Press(form_buttons::kCancel);
  EXPECT_EQ(w.sink->GetLayout(), opening);
  EXPECT_EQ(w.sink->GetName(), "RS1");
  EXPECT_EQ(w.sink->GetGeneratedCount(), 8);
  EXPECT_FALSE(form->Accepted());
}

struct Row {
  const char* what;
  bool post;
  std::vector<std::pair<int, std::string>> texts;
  int message, control;  // message -1: accepted
};

TEST(RadialHeatSinkDlgForm, TheFinsMustFitInTheHeightAndThePostsUnderTheFins) {
  const std::vector<Row> rows = {
      {"two fins filling the height", false, {{c::kFinCount, "2"}, {c::kHeight, "20"}, {c::kFinThickness, "10"}}, -1, 0},
      {"two fins past the height", false, {{c::kFinCount, "2"}, {c::kHeight, "20"}, {c::kFinThickness, "10.5"}}, 1309, c::kName},
      {"one fin taller than the sink", false, {{c::kFinCount, "1"}, {c::kHeight, "20"}, {c::kFinThickness, "30"}}, -1, 0},
      {"a post as wide as the fins", false, {{c::kCentrePost, "40"}}, -1, 0},
      {"a post wider than the fins", false, {{c::kCentrePost, "40.5"}}, 445, c::kCentrePost},
      {"a contact post wider than the fins", true, {{c::kPostDiameter, "41"}}, 445, c::kPostDiameter},
      {"no fins", false, {{c::kFinCount, "0"}}, 476, c::kFinCount},
      {"half a fin", false, {{c::kFinCount, "2.5"}}, 0, c::kFinCount},
      {"no grid cells without a post", false, {{c::kCellsBetween, "0"}, {c::kCellsAlong, "0"}}, -1, 0},
      {"no grid cells with a post", true, {{c::kCellsAlong, "0"}}, 476, c::kCellsAlong},
      // The project reader refuses more: it was saved into a file that could not be opened.
      {"more cells than a project holds", false, {{c::kCellsBetween, "1001"}}, 445, c::kCellsBetween},
      {"no post height", true, {{c::kPostHeight, "0"}}, 476, c::kPostHeight},
  };
  for (const Row& row : rows) {
    World w;
    auto form = w.Open();
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->SetCheck(c::kContactPost, row.post));
    EXPECT_EQ(form->Control(c::kPostHeight)->enabled, row.post) << row.what;
    if (row.post) Type(*form, {{c::kFinCount, "2"}, {c::kHeight, "20"}});
    Type(*form, row.texts);
    const PressOutcome ok = form->Press(form_buttons::kOk);
    EXPECT_EQ(ok.refusal ? ok.refusal->message : -1, row.message) << row.what;
    if (ok.refusal) EXPECT_EQ(ok.refusal->control, row.control) << row.what;
    EXPECT_EQ(ok.closed, row.message == -1) << row.what;
  }
}

TEST(RadialHeatSinkDlgForm, CancelAfterARefusedOkOrAnEditedMaterialLeavesTheOpeningLayout) {
  World w;
  CObjLayout* opening = w.sink->GetLayout();
  const auto& opening_set = dynamic_cast<const CProps_SBL&>(*w.Layout().props);
  auto form = w.Open();
  ASSERT_TRUE(form);
  Type(*form, {{c::kFinCount, "9"}, {c::kFinThickness, "1.5"}});
  ASSERT_TRUE(form->Press(form_buttons::kOk).refusal);  // 9 x 1.5 mm do not fit in 8
  PressOutcome opened = form->Press(c::kProperties);
  ASSERT_TRUE(opened.child);
  opened.child->Open();
  ASSERT_TRUE(opened.child->SetText(sbl_controls::kLamX, "17"));
  ASSERT_TRUE(opened.child->Press(form_buttons::kOk).closed);
  EXPECT_EQ(dynamic_cast<const CProps_SBL&>(*w.Layout().props).conductivity[0], 17);
  form->Press(form_buttons::kCancel);
  EXPECT_EQ(w.sink->GetLayout(), opening);
  EXPECT_EQ(w.Layout().finCount, 4);
  EXPECT_EQ(&dynamic_cast<const CProps_SBL&>(*w.Layout().props), &opening_set);
  EXPECT_EQ(opening_set.conductivity[0], 225.94);
  EXPECT_EQ(w.sink->GetGeneratedCount(), 8);
}

}  // namespace radial_heat_sink_dlg_form_test
}  // namespace modeller
