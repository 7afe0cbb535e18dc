#include <gtest/gtest.h>

#include <string>

#include "modeller/forms/parametric/tests/kind_form_project.hpp"
#include "modeller/forms/parametric/comp_array_dlg_form.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/objects/parametric/obj_array.hpp"

namespace modeller {
namespace obj_array_dlg_form_test {

using doc_testing::KindFormProject;
namespace c = comp_array_controls;

// An array of a 10 x 20 x 5 mm block with its defaults; lengths are typed in mm.
struct World : KindFormProject<CObjArrayObj> {
  World() {
    Ref<CCompObj> block(CreateCompObj(kPropsSBL, kGeomBox));
    block->Release();
    const double size[3] = {0.01, 0.02, 0.005};
    block->SetSize(size);
    Place(new CObjArrayObj(block.get()), "Rack");
  }
  std::unique_ptr<CPropDlgBaseForm> Open() { return OpenForm(); }
  Ref<CObjArrayObj>& array = object;
};

double Shown(CPropDlgBaseForm& form, int id) { return std::stod(form.Control(id)->text); }

TEST(ObjArrayDlgForm, ThePatternsSizeSetsTheOuterSizeAndThePitchsLeast) {
  World w;
  auto form = w.Open();
  EXPECT_DOUBLE_EQ(Shown(*form, c::kSize[1]), 20);
  EXPECT_FALSE(form->Control(c::kSize[1])->enabled);
  ASSERT_TRUE(form->SetText(c::kCount[0], "3"));
  ASSERT_TRUE(form->SetText(c::kPitch[0], "15"));
  EXPECT_DOUBLE_EQ(Shown(*form, c::kOuter[0]), 40);
  ASSERT_TRUE(form->SetText(c::kOuter[0], "50"));
  EXPECT_DOUBLE_EQ(Shown(*form, c::kPitch[0]), 20);
  // A pitch below the pattern's size: the copies would overlap.
  ASSERT_TRUE(form->SetText(c::kCount[1], "2"));
  ASSERT_TRUE(form->SetText(c::kPitch[1], "15"));
  const PressOutcome out = form->Press(form_buttons::kApply);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->message, 1315);
  EXPECT_EQ(out.refusal->control, c::kOuter[1]);
  EXPECT_EQ(out.refusal->text, "Absolute value of Outer Dimension, dy, must be greater or equal to 40.");
  // More than a million copies: refused at the z count, nothing rebuilt.
  ASSERT_TRUE(form->SetText(c::kPitch[1], "25"));
  for (int id : {c::kCount[0], c::kCount[1]}) ASSERT_TRUE(form->SetText(id, "1000"));
  ASSERT_TRUE(form->SetText(c::kCount[2], "2"));
  const int built = w.array->GetGeneratedCount();
  const PressOutcome many = form->Press(form_buttons::kApply);
  ASSERT_TRUE(many.refusal);
  EXPECT_EQ(many.refusal->text, "An array may hold at most 1000000 elements.");
  EXPECT_EQ(many.refusal->control, c::kCount[2]);
  EXPECT_EQ(w.array->GetGeneratedCount(), built);
}

TEST(ObjArrayDlgForm, ApplyThenCancelPutsTheOpeningLayoutAndNameBack) {
  World w;
  CObjLayout* opening = w.array->GetLayout();
  const int built = w.array->GetGeneratedCount();
  auto form = w.Open();
  ASSERT_TRUE(form->SetText(c::kName, "Shelf"));
  ASSERT_TRUE(form->SetText(c::kCount[0], "4"));
  ASSERT_TRUE(form->SetText(c::kCount[1], "1"));
  ASSERT_TRUE(form->SetText(c::kCount[2], "1"));
  ASSERT_TRUE(form->SetText(c::kPitch[0], "12"));
  EXPECT_FALSE(form->Press(form_buttons::kApply).refusal);
  EXPECT_EQ(w.array->GetName(), "Shelf");
  EXPECT_EQ(w.array->GetGeneratedCount(), 4);
  EXPECT_DOUBLE_EQ(w.Layout().pitch[0], 0.012);
  form->Press(form_buttons::kCancel);
  EXPECT_EQ(w.array->GetLayout(), opening);
  EXPECT_EQ(w.array->GetName(), "Rack");
  EXPECT_EQ(w.array->GetGeneratedCount(), built);
}

}  // namespace obj_array_dlg_form_test
}  // namespace modeller
