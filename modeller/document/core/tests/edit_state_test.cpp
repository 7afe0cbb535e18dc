#include <gtest/gtest.h>

#include "modeller/document/core/tests/doc_test_support.hpp"

namespace modeller {
namespace {

using doc_testing::DocFixture;
using doc_testing::RecordingListener;

struct EditStateFixture : ::testing::Test {
  EditStateFixture() {
    f.doc.InitNewDocument();
    interior = f.doc.GetRoot()->GetInterior();
    for (const char* name : {"A", "B", "C"}) {
      Ref<CGroupObj> g(new CGroupObj);
      g->SetName(name);
      interior->AddChild(g.get());
    }
    Ref<CGroupObj> spare(new CGroupObj);
    spare->SetName("Spare");
    f.doc.GetProjectObjects()->AddChild(spare.get());
    f.doc.DocListeners().Add(&listener);
  }
  ~EditStateFixture() override { f.doc.DocListeners().Remove(&listener); }
  CNodeObj* Child(int i) { return interior->GetChildAt(i); }
  RecordingListener listener;
  DocFixture f;
  CGroupObj* interior = nullptr;
};

TEST_F(EditStateFixture, ModelObjectInComponentsModeSwitchesToBuildMode) {
  CNodeObj* spare = f.doc.GetProjectObjects()->GetChildAt(0);
  ASSERT_TRUE(f.doc.SetCurrentObject(spare, true, true, true));
  EXPECT_EQ(f.doc.GetEditMode(), 1);
  EXPECT_EQ(f.doc.GetActiveContainer(), spare);
  EXPECT_EQ(listener.calls.back().hint, 0x18080u);
  ASSERT_TRUE(f.doc.SetCurrentObject(f.doc.GetRoot(), true, true, true));
  EXPECT_EQ(f.doc.GetEditMode(), 0);
  EXPECT_EQ(f.doc.GetActiveContainer(), f.doc.GetRoot());
  EXPECT_EQ(listener.calls.back().hint, 0x18080u);
  EXPECT_TRUE(f.doc.GetRoot()->HasFlags(node_flags::kCurrent));
  EXPECT_FALSE(spare->HasFlags(node_flags::kCurrent));
  // A container clears the current object.
  f.doc.SetCurrentObject(f.doc.GetProjectObjects(), false, false, true);
  EXPECT_EQ(f.doc.GetCurrentObject(), nullptr);
  // Refused while a new object's dialog is open.
  f.doc.SetObjectDialogOpen(true);
  EXPECT_FALSE(f.doc.SetCurrentObject(Child(0), false, true, true));
  EXPECT_EQ(f.doc.GetCurrentObject(), nullptr);
}

TEST_F(EditStateFixture, CollapsedAncestorsArePickedWhole) {
  Ref<CGroupObj> leaf(new CGroupObj);
  static_cast<CGroupObj*>(Child(0))->AddChild(leaf.get());
  Child(0)->SetFlags(node_flags::kCollapsed, 0);
  EXPECT_EQ(f.doc.GetSelectableObject(leaf.get()), Child(0));
  Child(0)->SetFlags(0x2000, 0);
  EXPECT_EQ(f.doc.GetSelectableObject(leaf.get()), leaf.get());
}

TEST_F(EditStateFixture, SiblingsWrapAround) {
  f.doc.SetCurrentObject(Child(2), false, true, true);
  f.doc.SelectNextSibling();
  EXPECT_EQ(f.doc.GetCurrentObject(), Child(0));
  f.doc.SelectPreviousSibling();
  EXPECT_EQ(f.doc.GetCurrentObject(), Child(2));
  CNodeObj* spare = f.doc.GetProjectObjects()->GetChildAt(0);
  f.doc.SetCurrentObject(spare, false, true, true);
  f.doc.SelectNextSibling();  // a single child keeps it
  EXPECT_EQ(f.doc.GetCurrentObject(), spare);
}

TEST_F(EditStateFixture, DetachingTheCurrentGroupClearsItsPointers) {
  f.doc.SetCurrentObject(Child(1), false, true, true);
  f.doc.ForceInsertionGroup(static_cast<CGroupObj*>(Child(1)));
  EXPECT_EQ(f.doc.DetachObject(Child(1), true), 0x8000u);
  EXPECT_EQ(f.doc.GetCurrentObject(), nullptr);
  EXPECT_EQ(f.doc.GetInsertionGroup(), nullptr);
  EXPECT_EQ(interior->GetChildCount(), 2);
  // The active container itself.
  CNodeObj* spare = f.doc.GetProjectObjects()->GetChildAt(0);
  f.doc.SetCurrentObject(spare, false, true, true);
  EXPECT_EQ(f.doc.DetachObject(spare, true), 0x18000u);
  EXPECT_EQ(f.doc.GetActiveContainer(), nullptr);
  EXPECT_EQ(f.doc.GetComponentsContainer(), nullptr);
}

TEST_F(EditStateFixture, InsertionGroupNeedsExactlyOneSelection) {
  Child(0)->SetFlags(node_flags::kSelected, 0);
  Child(1)->SetFlags(node_flags::kSelected, 0);
  EXPECT_FALSE(f.doc.SetInsertionGroup(static_cast<CGroupObj*>(Child(0))));
  Child(1)->SetFlags(0, node_flags::kSelected);
  EXPECT_TRUE(f.doc.SetInsertionGroup(static_cast<CGroupObj*>(Child(0))));
  EXPECT_EQ(f.doc.GetInsertionGroup(), Child(0));
}

TEST_F(EditStateFixture, AListSelectionWithoutAnInsertionGroupTakesTheFirstGroupItSelects) {
  f.doc.ForceInsertionGroup(nullptr);
  // C is selected first, A after it: C stays, although A comes first in the tree.
  f.doc.SelectObjects({Child(2), Child(0)});
  EXPECT_TRUE(Child(0)->HasFlags(node_flags::kSelected));
  EXPECT_EQ(f.doc.GetInsertionGroup(), Child(2));
  // One that has one keeps it.
  f.doc.SelectObjects({Child(1)});
  EXPECT_EQ(f.doc.GetInsertionGroup(), Child(2));
}

}  // namespace
}  // namespace modeller
