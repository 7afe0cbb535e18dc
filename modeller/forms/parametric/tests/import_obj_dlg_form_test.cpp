#include <gtest/gtest.h>

#include <string>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/parametric/import_obj_dlg_form.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/forms/props/register_forms.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/parametric/imported_obj.hpp"
#include "modeller/objects/parametric/tests/imported_meshes.hpp"

namespace modeller {
namespace import_obj_dlg_form_test {

using doc_testing::DocFixture;
namespace c = import_obj_controls;

// A 10 x 20 x 5 mm body approximated by its bounds, every step automatic.
struct World {
  World() {
    f.doc.InitNewDocument();
    body.reset(new CImportObj);
    body->SetName("Part");
    ImportedMesh mesh = parametric_testing::BoxMesh(10, 20, 5);
    mesh.importMode = CImportObjLayout::kBoundsOnlyMode;
    const double none[3] = {0, 0, 0};
    body->SetImportedGeometry(mesh, none, 0 /* mm */, false);
    f.doc.GetRoot()->GetInterior()->AddChild(body.get());
  }
  std::shared_ptr<CPropDlgBaseForm> Open() {
    RegisterParametricForms(f.app.Services());
    RegisterPropertyForms();
    std::shared_ptr<CPropDlgBaseForm> form =
        GetParametricKindForm(f.app.Services(), CImportObj::kClass.name)(*body, FormHost{.doc = &f.doc, .units = &f.app.Units()});
    form->Open();
    return form;
  }
  CImportObjLayout& Layout() const { return *body->Layout(); }
  DocFixture f;
  Ref<CImportObj> body;
};

TEST(ImportObjDlgForm, AnAutomaticStepShowsTheComputedOneAndATypedOneIsStoredAtOk) {
  World w;
  auto form = w.Open();
  EXPECT_EQ(form->Caption(), "Imported Object Properties");
  EXPECT_FALSE(form->Control(form_buttons::kApply));
  double computed[3];
  w.body->GetResolution(computed);
  EXPECT_FALSE(form->Control(c::kStepX)->enabled);
  const std::string shown = form->Control(c::kStepX)->text;
  ASSERT_FALSE(form->SetCheck(c::kAutoX, false));
  EXPECT_TRUE(form->Control(c::kStepX)->enabled);
  EXPECT_EQ(form->Control(c::kStepX)->text, shown) << "the computed step stays to edit";
  ASSERT_TRUE(form->SetText(c::kStepX, "0.5"));  // mm
  ASSERT_TRUE(form->SetText(c::kName, "Lid"));
  EXPECT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_TRUE(form->Accepted());
  EXPECT_EQ(w.body->GetName(), "Lid");
  EXPECT_EQ(w.Layout().autoResolution[0], 0);
  EXPECT_DOUBLE_EQ(w.Layout().resolution[0], 0.0005);
  double now[3];
  w.body->GetResolution(now);
  EXPECT_DOUBLE_EQ(now[0], 0.0005);
  EXPECT_DOUBLE_EQ(now[1], computed[1]);  // still automatic
}

TEST(ImportObjDlgForm, OnlyTypedStepsAreCheckedAndStored) {
  World w;
  auto form = w.Open();
  const double opening_y = w.Layout().resolution[1];
  ASSERT_FALSE(form->SetCheck(c::kAutoX + 1, false));
  ASSERT_TRUE(form->SetText(c::kStepX + 1, "0"));
  const PressOutcome refused = form->Press(form_buttons::kOk);
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->message, form_messages::kAbove);
  EXPECT_EQ(refused.refusal->control, c::kStepX + 1);
  // Automatic again: the zero left in the edit is neither checked nor stored.
  ASSERT_FALSE(form->SetCheck(c::kAutoX + 1, true));
  EXPECT_FALSE(form->Press(form_buttons::kOk).refusal);
  EXPECT_EQ(w.Layout().autoResolution[1], 1);
  EXPECT_EQ(w.Layout().resolution[1], opening_y);
}

TEST(ImportObjDlgForm, CancelPutsTheOpeningLayoutBackAfterAnyChangeToTheCopy) {
  struct Row {
    const char* what;
    void (*act)(CPropDlgBaseForm&);
  } rows[] = {
      {"nothing", [](CPropDlgBaseForm&) {}},
      {"a toggled step", [](CPropDlgBaseForm& f) { ASSERT_FALSE(f.SetCheck(c::kAutoX + 2, false)); }},
      {"a set edited and confirmed",
       [](CPropDlgBaseForm& f) {
         PressOutcome edit = f.Press(c::kEditProps);
         ASSERT_NE(edit.child, nullptr);
         edit.child->Open();
         ASSERT_FALSE(edit.child->Press(form_buttons::kOk).refusal);
         f.OnChildClosed(*edit.child);
       }},
      {"a set dialog cancelled",
       [](CPropDlgBaseForm& f) {
         PressOutcome edit = f.Press(c::kEditProps);
         ASSERT_NE(edit.child, nullptr);
         edit.child->Open();
         edit.child->Press(form_buttons::kCancel);
         f.OnChildClosed(*edit.child);
       }},
      {"a colour chosen", [](CPropDlgBaseForm& f) { dynamic_cast<CImportObjDlgForm&>(f).SetColor(0x0000FF); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    World w;
    CObjLayout* opening = w.body->GetLayout();
    auto form = w.Open();
    row.act(*form);
    form->Press(form_buttons::kCancel);
    EXPECT_EQ(w.body->GetLayout(), opening);
    EXPECT_EQ(w.Layout().autoResolution[2], 1);
    EXPECT_EQ(w.Layout().color, 0x808080);
    EXPECT_FALSE(form->Accepted());
    // The body is drawn and gridded with the opening set again.
    EXPECT_EQ(w.body->GetChildAt(0)->AsCompObj()->GetProps(), w.Layout().props.get());
  }
}

TEST(ImportObjDlgForm, TheSetsDialogEditsTheCopysOwnSet) {
  World w;
  CModelProps* opening_set = w.Layout().props.get();
  auto form = w.Open();
  PressOutcome edit = form->Press(c::kEditProps);
  ASSERT_NE(edit.child, nullptr);
  edit.child->Open();
  ASSERT_TRUE(edit.child->SetText(10471, "7"));  // x conductivity
  ASSERT_FALSE(edit.child->Press(form_buttons::kOk).refusal);
  form->OnChildClosed(*edit.child);
  EXPECT_TRUE(form->Press(form_buttons::kOk).closed);
  auto* set = dynamic_cast<CProps_SBL*>(w.Layout().props.get());
  ASSERT_NE(set, nullptr);
  EXPECT_NE(set, opening_set);
  EXPECT_DOUBLE_EQ(set->conductivity[0], 7);
  EXPECT_EQ(w.body->GetChildAt(0)->AsCompObj()->GetProps(), set) << "the body takes the stored set";
}

// "&Edit..." edits the body's own set; a body on a layered board takes the board's set, so there
// the button is greyed and pressing it opens nothing.
TEST(ImportObjDlgForm, EditIsDisabledOnALayeredBoardOnly) {
  for (const bool on_board : {false, true}) {
    SCOPED_TRACE(on_board ? "on a layered board" : "in the interior");
    World w;
    Ref<CNewPcbBoardGrp> board(new CNewPcbBoardGrp);
    if (on_board) {
      w.body->DetachFromParent()->Release();
      w.f.doc.GetRoot()->GetInterior()->AddChild(board.get());
      board->AddChild(w.body.get());
    }
    auto form = w.Open();
    ASSERT_NE(form->Control(c::kEditProps), nullptr);
    EXPECT_EQ(form->Control(c::kEditProps)->enabled, !on_board);
    EXPECT_EQ(form->Press(c::kEditProps).child != nullptr, !on_board);
    form->Press(form_buttons::kCancel);
  }
}

}  // namespace import_obj_dlg_form_test
}  // namespace modeller
