// The reference point dialog on a box from x = 0.3 to 0.5 (in mm on screen): the per-axis
// choices and their following of the object, typing clearing a choice, Enter evaluating a
// formula in place, OK's refusal and its one undo step, Reset, and no object.
#include <gtest/gtest.h>

#include <string>

#include "modeller/forms/tools/tests/tool_test_world.hpp"
#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/tools/set_ref_point_dlg_form.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {
namespace set_ref_point_dlg_form_test {

namespace rp = ref_point_controls;

struct World {
  World() {
    f.doc.InitNewDocument();
    tool_test_world::ShowLengthsIn(f.app.Units(), "mm");
    block = tool_test_world::AddBox(f.doc, "B", {0.2, 0.1, 0.05}, tool_test_world::At({0.3, 0.1, 0}));
    EXPECT_TRUE(f.doc.SetCurrentObject(block, true, true, true));
    f.doc.SetModifiedFlag(false);
  }
  std::unique_ptr<CSetRefPointDlgForm> Open() {
    RefPointDisplay display{[this] { return shown; }, [this](bool on) { shown = on; }};
    auto form = std::make_unique<CSetRefPointDlgForm>(&f.doc, FormHost{.units = &f.app.Units()}, display);
    form->Open();
    return form;
  }
  std::string Text(CSetRefPointDlgForm& form, int axis) { return form.Control(rp::kCoordinate[axis])->text; }
  doc_testing::DocFixture f;
  CNodeObj* block = nullptr;
  bool shown = false;
};

TEST(SetRefPointDlgFormTest, EachChoiceTakesTheObjectsCoordinateOnItsAxis) {
  const struct {
    int axis, index;
    const char* shown;  // mm
  } cases[] = {
      {0, 0, "300"}, {0, 1, "400"}, {0, 2, "500"}, {0, 3, "300"}, {1, 1, "150"}, {2, 2, "50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.axis) + "/" + std::to_string(c.index));
    World w;
    auto form = w.Open();
    EXPECT_EQ(form->GroupText(), "&Object \"B\"");
    ASSERT_FALSE(form->SetCheck(rp::kChoice[c.axis][c.index], true));
    EXPECT_EQ(w.Text(*form, c.axis), c.shown);
    EXPECT_EQ(form->Choices()[c.axis], c.index);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(form->Control(rp::kChoice[c.axis][i])->value, i == c.index ? 1 : 0);
  }
}

TEST(SetRefPointDlgFormTest, ACentreChoiceFollowsTheMovedObjectUntilTheBoxIsTypedIn) {
  World w;
  auto form = w.Open();
  form->SetCheck(rp::kChoice[0][1], true);
  const double to[3] = {0.6, 0.1, 0};
  ASSERT_TRUE(w.f.doc.MoveCurrentObjectTo(to));
  EXPECT_EQ(w.Text(*form, 0), "700");
  ASSERT_TRUE(form->SetText(rp::kCoordinate[0], "12"));
  EXPECT_EQ(form->Choices()[0], -1);
  EXPECT_EQ(form->Control(rp::kChoice[0][1])->value, 0);
  const double back[3] = {0.3, 0.1, 0};
  ASSERT_TRUE(w.f.doc.MoveCurrentObjectTo(back));
  EXPECT_EQ(w.Text(*form, 0), "12");
}

TEST(SetRefPointDlgFormTest, EnterInABoxShowsAFormulasValueAndOkStoresThePointInOneUndoStep) {
  World w;
  auto form = w.Open();
  ASSERT_TRUE(form->SetText(rp::kCoordinate[0], "0.1*2"));
  EXPECT_FALSE(form->EnterInBox(rp::kCoordinate[0]));
  EXPECT_EQ(w.Text(*form, 0), "0.2");
  EXPECT_FALSE(form->Closed());
  // Enter in the window's box is its OK with the focus there: evaluated, the dialog stays.
  form->SetText(rp::kCoordinate[2], "3+4");
  form->SetFocusedBox(rp::kCoordinate[2]);
  EXPECT_FALSE(form->Press(form_buttons::kOk).closed);
  EXPECT_EQ(w.Text(*form, 2), "7");
  form->SetFocusedBox(0);
  form->SetText(rp::kCoordinate[2], "0");
  form->SetText(rp::kCoordinate[1], "100/4");
  form->SetCheck(rp::kShow, true);
  const std::int32_t steps = w.f.doc.UndoPosition();
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  const Point3 stored = w.f.doc.GetRefPoints()->stored;
  EXPECT_DOUBLE_EQ(stored[0], 0.0002);
  EXPECT_DOUBLE_EQ(stored[1], 0.025);
  EXPECT_EQ(stored[2], 0.0);
  EXPECT_TRUE(w.shown);
  EXPECT_TRUE(w.f.doc.IsModified());
  EXPECT_EQ(w.f.doc.UndoPosition(), steps + 1);
  ASSERT_TRUE(w.f.doc.Undo(false));
  EXPECT_EQ(w.f.doc.GetRefPoints()->stored, (Point3{0, 0, 0}));
}

TEST(SetRefPointDlgFormTest, ABoxThatDoesNotReadRefusesOkThereAndStoresNothing) {
  World w;
  auto form = w.Open();
  form->SetText(rp::kCoordinate[0], "7");
  form->SetText(rp::kCoordinate[1], "2*");
  form->SetText(rp::kCoordinate[2], "x");
  const PressOutcome out = form->Press(form_buttons::kOk);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->message, form_messages::kNotAnExpression);
  EXPECT_EQ(out.refusal->control, rp::kCoordinate[1]);
  EXPECT_FALSE(out.closed);
  EXPECT_EQ(w.f.doc.GetRefPoints()->stored, (Point3{0, 0, 0}));
  ASSERT_TRUE(form->EnterInBox(rp::kCoordinate[2]));
  EXPECT_EQ(w.Text(*form, 2), "x");
  // Cancel keeps the point as it was.
  EXPECT_TRUE(form->Press(form_buttons::kCancel).closed);
  EXPECT_EQ(w.f.doc.GetRefPoints()->stored, (Point3{0, 0, 0}));
  EXPECT_FALSE(w.f.doc.IsModified());
}

TEST(SetRefPointDlgFormTest, ResetClearsChoicesAndWithoutAnObjectTheChoicesAreDisabled) {
  World w;
  w.f.doc.GetRefPoints()->stored = {0.001, 0.002, 0.003};
  auto form = w.Open();
  EXPECT_EQ(w.Text(*form, 2), "3");
  form->SetCheck(rp::kChoice[1][2], true);
  ASSERT_TRUE(form->Press(rp::kReset).known);
  for (int a = 0; a < 3; ++a) EXPECT_EQ(w.Text(*form, a), "0");
  EXPECT_EQ(form->Choices(), (std::array<int, 3>{-1, -1, -1}));
  ASSERT_TRUE(w.f.doc.SetCurrentObject(nullptr, true, true, true));
  EXPECT_EQ(form->GroupText(), "&Object \"\"");
  EXPECT_FALSE(form->Control(rp::kChoice[0][0])->enabled);
  EXPECT_FALSE(form->SetCheck(rp::kChoice[0][0], true));
  EXPECT_EQ(form->Choices()[0], -1);
}

}  // namespace set_ref_point_dlg_form_test
}  // namespace modeller
