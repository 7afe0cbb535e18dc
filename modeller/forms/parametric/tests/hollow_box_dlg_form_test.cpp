#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modeller/forms/parametric/tests/kind_form_project.hpp"
#include "modeller/forms/parametric/hollow_box_dlg_form.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/objects/parametric/hollow_box.hpp"

namespace modeller {
namespace hollow_box_dlg_form_test {

using doc_testing::KindFormProject;
namespace c = hollow_box_controls;

struct World : KindFormProject<CHollowBoxObj> {
  World() { Place(new CHollowBoxObj, "Case"); }
  std::unique_ptr<CPropDlgBaseForm> Open() { return OpenForm(); }
  Ref<CHollowBoxObj>& box = object;
};

// Lengths are typed in millimetres (the default unit).
TEST(HollowBoxDlgForm, ApplyRebuildsTheWallsAndCancelPutsTheOpeningLayoutAndNameBack) {
  World w;
  CObjLayout* opening = w.box->GetLayout();
  auto form = w.Open();
  EXPECT_NE(w.box->GetLayout(), opening);
  EXPECT_EQ(form->Caption(), "Hollow Box");
  EXPECT_EQ(form->Control(c::kName)->text, "Case");
  ASSERT_TRUE(form->SetText(c::kName, "Shell"));
  ASSERT_TRUE(form->SetText(c::kSizeZ, "50"));
  ASSERT_FALSE(form->SetCheck(c::kSideFirst + 5, false));  // z max out
  EXPECT_FALSE(form->Press(form_buttons::kApply).refusal);
  EXPECT_EQ(w.box->GetName(), "Shell");
  EXPECT_DOUBLE_EQ(w.Layout().outerSize[2], 0.05);
  EXPECT_EQ(w.Layout().wallMask, 31);
  EXPECT_EQ(w.box->GetGeneratedCount(), 5);
  EXPECT_EQ(w.box->FindChildByName("z-max"), nullptr);

  form->Press(form_buttons::kCancel);
  EXPECT_EQ(w.box->GetLayout(), opening);
  EXPECT_EQ(w.box->GetName(), "Case");
  EXPECT_EQ(w.Layout().wallMask, 63);
  EXPECT_EQ(w.box->GetGeneratedCount(), 6);
  EXPECT_FALSE(form->Accepted());
}

TEST(HollowBoxDlgForm, ThicknessesAreCheckedAgainstTheSizeAcrossTheirWall) {
  struct Row {
    const char* what;
    bool custom;
    int page;      // where the value is typed
    int control;
    const char* text;
    int message;   // 0: accepted
    int shown;     // the page shown after a refusal
  } rows[] = {
      {"size zero", false, 0, c::kSizeX, "0", form_messages::kAbove, 0},
      {"shared below the smallest size", false, 0, c::kThickness, "29.9", 0, 0},
      {"shared as thick as dz", false, 0, c::kThickness, "30", form_messages::kBelow, 0},
      {"shared zero", false, 0, c::kThickness, "0", form_messages::kAbove, 0},
      {"x min as thick as dx", true, 1, c::kThickness, "400", form_messages::kBelow, 1},
      {"z max thicker than dz", true, 6, c::kThickness, "31", form_messages::kBelow, 6},
      {"y max below dy", true, 4, c::kThickness, "399", 0, 0},
      // The shared wall is not used with custom sides: its thickness is not checked.
      {"shared unused", true, 0, c::kThickness, "500", 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    World w;
    auto form = w.Open();
    if (row.custom) ASSERT_FALSE(form->Choose(c::kSidesMode, 1));
    ASSERT_FALSE(form->Choose(c::kTabs, row.page));
    form->SetText(row.control, row.text);
    ASSERT_FALSE(form->Choose(c::kTabs, 0));
    const PressOutcome out = form->Press(form_buttons::kApply);
    if (row.message == 0) {
      EXPECT_FALSE(out.refusal);
      continue;
    }
    ASSERT_TRUE(out.refusal);
    EXPECT_EQ(out.refusal->message, row.message);
    EXPECT_EQ(out.refusal->control, row.control);
    EXPECT_EQ(form->ShownPanel(), row.shown);
    EXPECT_EQ(w.Layout().sameForAllWalls, 1);  // nothing stored
  }
}

TEST(HollowBoxDlgForm, ASideLeftOutIsNotCheckedAndItsPageIsDisabled) {
  World w;
  auto form = w.Open();
  ASSERT_FALSE(form->Choose(c::kSidesMode, 1));
  ASSERT_FALSE(form->SetCheck(c::kSideFirst + 2, false));  // y min out
  EXPECT_FALSE(form->Controls().FindIn(c::kThickness, 3)->enabled);
  EXPECT_FALSE(form->Controls().FindIn(c::kSideType, 3)->enabled);
  EXPECT_TRUE(form->Controls().FindIn(c::kThickness, 4)->enabled);
  EXPECT_FALSE(form->Controls().FindIn(c::kThickness, 0)->enabled);  // the shared wall's
  form->Controls().FindIn(c::kThickness, 3)->text = "0";  // as left over; never read as a wall
  EXPECT_FALSE(form->Press(form_buttons::kOk).refusal);
  EXPECT_EQ(w.Layout().sameForAllWalls, 0);
  EXPECT_EQ(w.Layout().wallMask, 63 & ~4);
  EXPECT_EQ(w.box->GetGeneratedCount(), 5);
}

TEST(HollowBoxDlgForm, TheKindsComboGivesTheWallsSetAndAGaugeHasNoThickness) {
  World w;
  auto form = w.Open();
  ASSERT_EQ(form->Control(c::kSideType)->items,
            (std::vector<std::string>{"Contact Resistance", "Gauge", "Solid Block"}));
  EXPECT_EQ(form->Control(c::kSideType)->value, 2);
  ASSERT_FALSE(form->Choose(c::kSideType, 1));
  EXPECT_FALSE(form->Control(c::kThickness)->enabled);
  ASSERT_FALSE(form->Choose(c::kSideType, 0));
  EXPECT_TRUE(form->Control(c::kThickness)->enabled);
  ASSERT_FALSE(form->Choose(c::kSideType, 1));
  EXPECT_FALSE(form->Press(form_buttons::kOk).refusal);
  ASSERT_NE(w.Layout().wallProps[CHollowBoxLayout::kShared].get(), nullptr);
  EXPECT_EQ(w.Layout().wallProps[CHollowBoxLayout::kShared]->GetKind(), 13);
  for (const char* wall : {"x-min", "z-max"}) {
    CNodeObj* built = w.box->FindChildByName(wall);
    ASSERT_NE(built, nullptr) << wall;
    EXPECT_EQ(built->AsCompObj()->GetProps()->GetKind(), kPropsGAU) << wall;
  }
}

TEST(HollowBoxDlgForm, EachKindKeepsItsOwnSetAndTheOpeningKindIsTheCopysOwn) {
  World w;
  auto form = w.Open();
  CModelProps* copys = w.Layout().wallProps[CHollowBoxLayout::kShared].get();
  ASSERT_FALSE(form->Choose(c::kSideType, 0));
  ASSERT_FALSE(form->Choose(c::kSideType, 2));  // back to the solid block
  EXPECT_FALSE(form->Press(form_buttons::kApply).refusal);
  EXPECT_EQ(w.Layout().wallProps[CHollowBoxLayout::kShared].get(), copys);
}

// The program remembers the page: another program (another document's context) does not.
TEST(HollowBoxDlgForm, TheNextDialogOpensOnThePageLastStored) {
  World w;
  {
    auto form = w.Open();
    ASSERT_FALSE(form->Choose(c::kTabs, 3));
    EXPECT_FALSE(form->Press(form_buttons::kOk).refusal);
  }
  auto form = w.Open();
  EXPECT_EQ(form->ShownPanel(), 3);
  EXPECT_EQ(form->Control(c::kTabs)->value, 3);
  World other;
  EXPECT_EQ(other.Open()->ShownPanel(), 0);
}

// Three hollow boxes in the document's selection, the first edited: OK gives the other two its
// size, walls and sides (each its own copy, its own name kept); Cancel, also after an Apply that
// reached them, gives them their own back.
TEST(HollowBoxDlgForm, SeveralSelectedBoxesTakeTheFirstOnesSettingsAtOkAndKeepTheirOwnAtCancel) {
  struct Case {
    const char* name;
    bool apply, ok;
  };
  for (const Case& k : {Case{"OK", false, true}, Case{"Apply then OK", true, true}, Case{"Apply then Cancel", true, false},
                        Case{"Cancel", false, false}}) {
    SCOPED_TRACE(k.name);
    World w;
    std::vector<Ref<CHollowBoxObj>> others;
    for (const char* name : {"Lid", "Base"}) {
      Ref<CHollowBoxObj> other(new CHollowBoxObj);
      other->SetName(name);
      other->ResetLayout(&w.f.doc);
      w.f.doc.GetRoot()->GetInterior()->AddChild(other.get());
      others.push_back(other);
    }
    w.f.doc.SetSelection({w.box.get(), others[0].get(), others[1].get()});
    const double opening_z = static_cast<CHollowBoxLayout&>(*others[0]->GetLayout()).outerSize[2];
    auto form = w.Open();
    ASSERT_TRUE(form->SetText(c::kSizeZ, "50"));
    ASSERT_TRUE(form->SetText(c::kThickness, "3"));
    ASSERT_FALSE(form->SetCheck(c::kSideFirst + 5, false));  // z max out
    if (k.apply) EXPECT_FALSE(form->Press(form_buttons::kApply).refusal);
    EXPECT_FALSE(form->Press(k.ok ? form_buttons::kOk : form_buttons::kCancel).refusal);
    w.f.doc.DiscardSelectionState();
    for (const Ref<CHollowBoxObj>& other : others) {
      SCOPED_TRACE(other->GetName());
      const auto& layout = static_cast<const CHollowBoxLayout&>(*other->GetLayout());
      EXPECT_NE(other->GetLayout(), w.box->GetLayout());
      EXPECT_DOUBLE_EQ(layout.outerSize[2], k.ok ? 0.05 : opening_z);
      EXPECT_DOUBLE_EQ(layout.wallThickness[CHollowBoxLayout::kShared], k.ok ? 0.003 : w.Layout().wallThickness[CHollowBoxLayout::kShared]);
      EXPECT_EQ(layout.wallMask, k.ok ? 31 : 63);
      EXPECT_EQ(other->GetGeneratedCount(), k.ok ? 5 : 6);
      EXPECT_EQ(other->FindChildByName("z-max") == nullptr, k.ok);
    }
    EXPECT_NE(others[0]->FindChildByName("x-min"), nullptr);
    EXPECT_EQ(others[0]->GetName(), "Lid");
  }
}

}  // namespace hollow_box_dlg_form_test
}  // namespace modeller
