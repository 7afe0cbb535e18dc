#include <gtest/gtest.h>

#include <string>

#include "modeller/forms/parametric/tests/kind_form_project.hpp"
#include "modeller/forms/parametric/comp_array_dlg_form.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/forms/props/register_forms.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/objects/parametric/comp_array.hpp"

namespace modeller {
namespace comp_array_dlg_form_test {

using doc_testing::KindFormProject;
namespace c = comp_array_controls;

// A default array (2 x 2 x 1 solid blocks of 10 x 10 x 4 mm at 15 mm) in a new project; lengths
// are typed in mm.
struct World : KindFormProject<CCompArrayObj> {
  World() { Place(new CCompArrayObj, "Chips"); }
  std::unique_ptr<CPropDlgBaseForm> Open() { return OpenForm(); }
  Ref<CCompArrayObj>& array = object;
};

double Shown(CPropDlgBaseForm& form, int id) { return std::stod(form.Control(id)->text); }

int ItemOf(CPropDlgBaseForm& form, const std::string& name) {
  const std::vector<std::string>& items = form.Control(c::kType)->items;
  return static_cast<int>(std::find(items.begin(), items.end(), name) - items.begin());
}

TEST(CompArrayDlgForm, OuterSizeAndPitchFollowEachOther) {
  World w;
  auto form = w.Open();
  EXPECT_EQ(form->Control(c::kType)->items[static_cast<std::size_t>(form->Control(c::kType)->value)], "Solid Block");
  EXPECT_DOUBLE_EQ(Shown(*form, c::kOuter[0]), 25);  // 15 + 10
  ASSERT_TRUE(form->SetText(c::kCount[0], "3"));
  EXPECT_DOUBLE_EQ(Shown(*form, c::kOuter[0]), 40);
  ASSERT_TRUE(form->SetText(c::kOuter[0], "50"));
  EXPECT_DOUBLE_EQ(Shown(*form, c::kPitch[0]), 20);
  // One element along z: its pitch stays whatever the outer size.
  ASSERT_TRUE(form->SetText(c::kOuter[2], "9"));
  EXPECT_DOUBLE_EQ(Shown(*form, c::kPitch[2]), 15);
  // A negative outer size gives a negative pitch, refused at the pitch.
  ASSERT_TRUE(form->SetText(c::kOuter[1], "-40"));
  EXPECT_DOUBLE_EQ(Shown(*form, c::kPitch[1]), -30);
  ASSERT_TRUE(form->SetText(c::kSize[2], "3"));
  const PressOutcome out = form->Press(form_buttons::kApply);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->message, form_messages::kGreaterThanZero);
  EXPECT_EQ(out.refusal->control, c::kPitch[1]);
  // Partial input changes nothing.
  ASSERT_TRUE(form->SetText(c::kOuter[1], "-"));
  EXPECT_DOUBLE_EQ(Shown(*form, c::kPitch[1]), -30);
}

TEST(CompArrayDlgForm, GaugeHasNoThirdSizeAndItsOuterZIgnoresIt) {
  World w;
  auto form = w.Open();
  ASSERT_FALSE(form->Choose(c::kType, ItemOf(*form, "Gauge")));
  EXPECT_FALSE(form->Control(c::kSize[2])->enabled);
  EXPECT_EQ(static_cast<CCompArrayDlgForm&>(*form).ThirdSizeLabel(), "Thickness :");
  EXPECT_DOUBLE_EQ(Shown(*form, c::kOuter[2]), 0);
  EXPECT_FALSE(form->Press(form_buttons::kApply).refusal);
  EXPECT_EQ(w.Layout().elementProps->GetKind(), kPropsGAU);
  EXPECT_EQ(w.Layout().elementGeomKind, kGeomRect);
  EXPECT_EQ(w.array->GetGeneratedCount(), 4);
}

TEST(CompArrayDlgForm, RefusesWhatCouldNotBeBuilt) {
  struct Row {
    const char* type;
    std::vector<std::pair<int, const char*>> typed;
    int message;  // -1: accepted
    int control;
    std::string text;
  } rows[] = {
      {"Solid Block", {{c::kSize[0], "4"}, {c::kSize[1], "5"}, {c::kSize[2], "6"}}, 1589, c::kSize[0],
       "At least one component dimension must be less than 4 mm."},
      {"Solid Block", {{c::kSize[0], "3.9"}, {c::kSize[1], "5"}, {c::kSize[2], "6"}}, -1, 0, ""},
      {"Resistor", {{c::kSize[0], "4"}, {c::kSize[1], "5"}, {c::kSize[2], "6"}}, -1, 0, ""},
      {"Cutout", {{c::kSize[0], "0"}}, -1, 0, ""},
      {"Resistor", {{c::kSize[0], "0"}}, form_messages::kGreaterThanZero, c::kSize[0], ""},
      {"Cutout", {{c::kSize[1], "-1"}}, form_messages::kNotNegative, c::kSize[1], ""},
      {"Resistor", {{c::kCount[1], "0"}}, form_messages::kGreaterThanZero, c::kCount[1], ""},
      {"Resistor", {{c::kCount[0], "1000"}, {c::kCount[1], "1000"}, {c::kCount[2], "2"}}, 0, c::kCount[2],
       "An array may hold at most 1000000 elements."},
      {"Resistor", {{c::kCount[0], "2.5"}}, 0, c::kCount[0], "Please enter an integer."},
      // A pitch below the element size: the outer size is too small for the count.
      {"Resistor", {{c::kPitch[0], "5"}}, 1314, c::kOuter[0], "Absolute value of Outer Dimension, dx, must be greater or equal to 20."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.type) + " " + std::to_string(row.control));
    World w;
    auto form = w.Open();
    ASSERT_FALSE(form->Choose(c::kType, ItemOf(*form, row.type)));
    for (const auto& [id, text] : row.typed) ASSERT_TRUE(form->SetText(id, text));
    const int built = w.array->GetGeneratedCount();
    const PressOutcome out = form->Press(form_buttons::kApply);
    if (row.message < 0) {
      EXPECT_FALSE(out.refusal) << out.refusal->text;
      continue;
    }
    ASSERT_TRUE(out.refusal);
    EXPECT_EQ(out.refusal->message, row.message);
    EXPECT_EQ(out.refusal->control, row.control);
    if (!row.text.empty()) EXPECT_EQ(out.refusal->text, row.text);
    EXPECT_EQ(w.array->GetGeneratedCount(), built);  // nothing rebuilt
  }
}

TEST(CompArrayDlgForm, ApplyThenCancelPutsTheOpeningLayoutAndNameBack) {
  World w;
  CObjLayout* opening = w.array->GetLayout();
  auto form = w.Open();
  ASSERT_TRUE(form->SetText(c::kName, "Caps"));
  ASSERT_TRUE(form->SetText(c::kSize[2], "3"));
  ASSERT_TRUE(form->SetText(c::kCount[0], "5"));
  EXPECT_FALSE(form->Press(form_buttons::kApply).refusal);
  EXPECT_EQ(w.array->GetName(), "Caps");
  EXPECT_EQ(w.array->GetGeneratedCount(), 10);
  form->Press(form_buttons::kCancel);
  EXPECT_EQ(w.array->GetLayout(), opening);
  EXPECT_EQ(w.array->GetName(), "Chips");
  EXPECT_EQ(w.array->GetGeneratedCount(), 4);
  EXPECT_FALSE(form->Accepted());
}

TEST(CompArrayDlgForm, PropertiesEditTheTypesSetThatTheNextStoreGivesTheLayout) {
  RegisterPropertyForms();
  World w;
  CObjLayout* opening = w.array->GetLayout();
  auto form = w.Open();
  ASSERT_FALSE(form->Choose(c::kType, ItemOf(*form, "Resistor")));
  const PressOutcome opened = form->Press(c::kProperties);
  ASSERT_NE(opened.child, nullptr);
  EXPECT_TRUE(opened.child->Press(form_buttons::kOk).closed);
  // Confirmed, then cancelled: the opening layout comes back even with nothing applied.
  form->Press(form_buttons::kCancel);
  EXPECT_EQ(w.array->GetLayout(), opening);
  EXPECT_EQ(w.Layout().elementProps->GetKind(), kPropsSBL);
}

}  // namespace comp_array_dlg_form_test
}  // namespace modeller
