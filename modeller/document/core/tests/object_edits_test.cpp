#include <gtest/gtest.h>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/geometry/comp_obj.hpp"

namespace modeller {
namespace {

using doc_testing::DocFixture;

struct EditsFixture : ::testing::Test {
  EditsFixture() {
    f.app.SetPrompt(&prompt);
    f.doc.InitNewDocument();
    for (const char* name : {"Fan", "Chip"}) {
      Ref<CGroupObj> g(new CGroupObj);
      g->SetName(name);
      f.doc.GetRoot()->GetInterior()->AddChild(g.get());
    }
  }
  CNodeObj* Child(int i) { return f.doc.GetRoot()->GetInterior()->GetChildAt(i); }
  common::ScriptedPrompt prompt;
  DocFixture f;
};

TEST_F(EditsFixture, RenameTrimsRefusesConflictsAndSkipsTheSameName) {
  f.doc.SetCurrentObject(Child(1), false, true, true);
  EXPECT_TRUE(f.doc.RenameCurrentObject("  U1  "));
  EXPECT_EQ(Child(1)->GetName(), "U1");
  EXPECT_TRUE(f.doc.IsModified());
  const std::int32_t steps = f.doc.UndoPosition();
  EXPECT_TRUE(f.doc.RenameCurrentObject("U1"));
  EXPECT_EQ(f.doc.UndoPosition(), steps);  // no step for the same name
  EXPECT_FALSE(f.doc.RenameCurrentObject("fan"));
  EXPECT_EQ(prompt.last(), "The specified name conlicts with one or more existing objects.\nUnable to rename object. ");
  for (const char* bad : {"", "   ", "a/b", "a\\b", "a\"b", "a\nb", "a\tb", "a\x7f"}) {
    EXPECT_FALSE(f.doc.RenameCurrentObject(bad)) << bad;
    EXPECT_EQ(prompt.last(), "Invalid name format");
  }
  EXPECT_EQ(Child(1)->GetName(), "U1");
  ASSERT_TRUE(f.doc.Undo(false));
  EXPECT_EQ(f.doc.GetRoot()->GetInterior()->GetChildAt(1)->GetName(), "Chip");
}

TEST_F(EditsFixture, MovingBetweenSidesKeepsOrResetsThePlacement) {
  CEnclosureObj* enclosure = f.doc.GetRoot()->GetEnclosure();
  Ref<CCompObj> patch(CreateCompObj(kPropsEWP, kGeomRect));
  patch->Release();
  patch->Transform().Trans = {0.1, 0.05, 0};
  enclosure->GetSideOf(0, 0)->AddChild(patch.get());
  f.doc.SetCurrentObject(patch.get(), false, true, true);
  EXPECT_TRUE(f.doc.MoveCurrentObjectToSide(0, 0));  // its own side: nothing
  EXPECT_EQ(patch->GetParent(), enclosure->GetSideOf(0, 0));
  EXPECT_TRUE(f.doc.MoveCurrentObjectToSide(0, 1));
  EXPECT_EQ(patch->GetParent(), enclosure->GetSideOf(0, 1));
  EXPECT_EQ(patch->GetTransform().Trans, (std::array<double, 3>{0.1, 0.05, 0}));
  EXPECT_TRUE(f.doc.MoveCurrentObjectToSide(2, 0));  // another axis starts at 0
  EXPECT_EQ(patch->GetParent(), enclosure->GetSideOf(2, 0));
  EXPECT_EQ(patch->GetTransform().Trans, (std::array<double, 3>{0, 0, 0}));
  f.doc.SetCurrentObject(Child(0), false, true, true);
  EXPECT_FALSE(f.doc.MoveCurrentObjectToSide(1, 0));  // not on a side
}

TEST_F(EditsFixture, ResizeModelMovesContentsOnlyOnMaskedAxes) {
  Child(0)->Transform().Trans = {0.1, 0.1, 0.02};
  double size[3];
  f.doc.GetRoot()->GetSize(size);
  const double bigger[3] = {size[0] + 0.1, size[1], size[2]};
  const int mask[3] = {1, 0, 0};
  ASSERT_TRUE(f.doc.ResizeModel(bigger, mask, false));
  EXPECT_NEAR(Child(0)->GetTransform().Trans[0], 0.2, 1e-12);
  double now[3];
  f.doc.GetRoot()->GetSize(now);
  EXPECT_NEAR(now[0], size[0] + 0.1, 1e-12);
  const double again[3] = {size[0] + 0.2, size[1], size[2]};
  ASSERT_TRUE(f.doc.ResizeModel(again, nullptr, false));
  EXPECT_NEAR(Child(0)->GetTransform().Trans[0], 0.2, 1e-12);
  ASSERT_TRUE(f.doc.Undo(false));
  f.doc.GetRoot()->GetSize(now);
  EXPECT_NEAR(now[0], size[0] + 0.1, 1e-12);
}

TEST_F(EditsFixture, HiddenSubtreesAndMates) {
  Ref<CGroupObj> inner(new CGroupObj);
  static_cast<CGroupObj*>(Child(0))->AddChild(inner.get());
  EXPECT_TRUE(f.doc.SetObjectHidden(Child(0), true));
  EXPECT_TRUE(inner->HasFlags(node_flags::kHidden));
  EXPECT_FALSE(f.doc.IsModified());  // hiding does not touch the modified flag
  Ref<CMateAnchor> anchor(new CMateAnchor);
  anchor->Init(Child(0), 0, 1, 0.0);
  f.doc.Mates().push_back(anchor);
  f.doc.RemoveMate(3, -1);  // out of range: nothing
  EXPECT_EQ(f.doc.Mates().size(), 1u);
  f.doc.RemoveMate(0, -1);
  EXPECT_TRUE(f.doc.Mates().empty());
  EXPECT_FALSE(f.doc.IsMateSatisfied(0, 0));
}

TEST_F(EditsFixture, DisablingAGroupLeavesTheRoomsRaisedFloorEnabled) {
  // The floor is a fixed part of the room: what holds it is disabled, the floor itself is not.
  f.doc.GetRoomSettings()->raisedFloor = 1;
  Ref<CGroupObj> floor(new CGroupObj);
  floor->SetId(kRoomFloorId);
  Ref<CNodeObj> tile(new CNodeObj);
  floor->AddChild(tile.get());
  static_cast<CGroupObj*>(Child(0))->AddChild(floor.get());
  f.doc.SetObjectDisabled(Child(0), true);
  EXPECT_TRUE(Child(0)->HasFlags(node_flags::kDisabled));
  EXPECT_FALSE(floor->HasFlags(node_flags::kDisabled));
  EXPECT_TRUE(tile->HasFlags(node_flags::kDisabled));
}

// An imported body does not follow edits while disabled: enabling its group rebuilds it under
// the main window's progress window.
struct EnabledBody : CGroupObj, IImportObjRole {
  void ApplyResolutionToLayout() override {}
  void SetBatchUpdate(const ImportBatch*) override {}
  void Rebuild() override { ++rebuilt; }
  int rebuilt = 0;
};

TEST_F(EditsFixture, EnablingRebuildsImportedBodiesUnderTheProgressWindow) {
  Ref<EnabledBody> body(new EnabledBody);
  static_cast<CGroupObj*>(Child(0))->AddChild(body.get());
  std::vector<std::string> titles;
  f.app.runBatch = [&](const std::string& title, const std::function<void(IBatchProgress&)>& worker) {
    titles.push_back(title);
    struct : IBatchProgress {
      void SetProgress(const std::string&, std::int32_t) override {}
      bool IsCancelled() const override { return false; }
    } window;
    worker(window);
  };
  f.doc.SetObjectDisabled(Child(0), true);
  EXPECT_TRUE(body->HasFlags(node_flags::kDisabled));
  EXPECT_EQ(body->rebuilt, 0);
  f.doc.SetObjectDisabled(Child(1), false);  // nothing imported below: no window
  EXPECT_TRUE(titles.empty());
  f.doc.SetObjectDisabled(Child(0), false);
  EXPECT_EQ(body->rebuilt, 1);
  EXPECT_EQ(titles, (std::vector<std::string>{"Please Wait.."}));
}

// A layered board of an older project still holding its old board group, which the load
// replaces by a new one.
struct OldStyleBoard : CGroupObj, ILayeredBoardRole {
  CNodeObj* OldBoardGroup() const override { return GetChildCount() > 0 && !replaced ? GetChildAt(0) : nullptr; }
  bool ReplaceOldBoardGroup() override {
    if (CNodeObj* old = RemoveChildAt(0)) old->Release();
    Ref<CGroupObj> fresh(new CGroupObj);
    fresh->SetName("Layers");
    InsertChild(0, fresh.get(), false);
    replaced = true;
    return true;
  }
  bool replaced = false;
};

TEST_F(EditsFixture, ReplacingTheCurrentOldBoardGroupMakesTheBoardCurrent) {
  Ref<OldStyleBoard> board(new OldStyleBoard);
  board->SetName("Board");
  Ref<CGroupObj> old(new CGroupObj);
  old->SetName("Old layers");
  board->AddChild(old.get());
  old.reset();  // the board holds the only reference
  static_cast<CGroupObj*>(Child(0))->AddChild(board.get());
  ASSERT_TRUE(f.doc.SetCurrentObject(board->GetChildAt(0), false, false, true));
  f.doc.SetVersions(0x0B000000, 0x0B000000);  // 11.00: before the new boards
  f.doc.FinishDocumentSetup();
  EXPECT_TRUE(board->replaced);
  EXPECT_EQ(f.doc.GetCurrentObject(), board.get());
  EXPECT_EQ(board->GetChildAt(0)->GetName(), "Layers");
}

}  // namespace
}  // namespace modeller

#include "modeller/model/props/heat_source.hpp"

namespace modeller {
namespace {

TEST(NewObjects, BlocksLineUpAlongXWithNumberedNames) {
  DocFixture f;
  f.app.Preferences().defaultModelSize = {1.0, 1.0, 1.0};
  f.doc.InitNewDocument();
  std::vector<Ref<CCompObj>> blocks;
  for (int i = 0; i < 3; ++i) {
    Ref<CCompObj> block(CreateCompObj(kPropsHS3, kGeomBox));
    block->Release();
    ASSERT_TRUE(f.doc.PlaceNewObject(block.get()));
    blocks.push_back(block);
  }
  EXPECT_EQ(blocks[0]->GetName(), "Comp-1");
  EXPECT_EQ(blocks[1]->GetName(), "Comp-2");
  EXPECT_EQ(blocks[2]->GetName(), "Comp-3");
  const double x0 = blocks[0]->GetTransform().Trans[0];
  EXPECT_NEAR(blocks[1]->GetTransform().Trans[0] - x0, 0.1, 1e-12);
  EXPECT_NEAR(blocks[2]->GetTransform().Trans[0] - x0, 0.2, 1e-12);
  EXPECT_EQ(blocks[2]->GetParent(), f.doc.GetRoot()->GetInterior());
}

TEST(NewObjects, ConfirmedPropertiesAreCopiedToTheNextOfTheirKind) {
  DocFixture f;
  f.doc.InitNewDocument();
  Ref<CCompObj> first(CreateCompObj(kPropsHS3, kGeomBox));
  first->Release();
  static_cast<CProps_HS3*>(first->GetProps())->timePower.SetValue(7.5);
  f.doc.GetDocHistory()->RememberProps(*first);
  Ref<CCompObj> next(CreateCompObj(kPropsHS3, kGeomBox));
  next->Release();
  ASSERT_TRUE(f.doc.PlaceNewObject(next.get()));
  EXPECT_NE(next->GetProps(), first->GetProps());
  EXPECT_TRUE(next->GetProps()->IsEqual(*first->GetProps()));
  EXPECT_NE(next->GetProps(), f.doc.GetDocHistory()->GetDefaultProps(kPropsHS3));
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

TEST(PlacementEdits, RotationAboutTheContainersAxisKeepsTheOrigin) {
  DocFixture f;
  f.doc.InitNewDocument();
  Ref<CGroupObj> holder(new CGroupObj);
  holder->Transform().Trans = {0.05, 0, 0};
  holder->Transform().RotateQuarterTurns(1, 1);
  Ref<CCompObj> chip(CreateCompObj(kPropsHS3, kGeomBox));
  chip->Release();
  chip->Transform().Trans = {0.1, 0.2, 0.3};
  chip->Transform().RotateQuarterTurns(0, 1);
  holder->AddChild(chip.get());
  f.doc.GetRoot()->GetInterior()->AddChild(holder.get());
  f.doc.SetCurrentObject(chip.get(), false, true, true);
  const common::CTransform before = f.doc.GetObjectTransform(chip.get());
  ASSERT_TRUE(f.doc.RotateCurrentObject(2, 1));
  const common::CTransform after = f.doc.GetObjectTransform(chip.get());
  EXPECT_EQ(after.Trans, before.Trans);
  // Every local point turns a quarter about the container's z axis around the origin.
  const double p[3] = {1, 2, 3};
  double a[3], b[3];
  before.Apply(p, a);
  after.Apply(p, b);
  const double d[3] = {a[0] - before.Trans[0], a[1] - before.Trans[1], a[2] - before.Trans[2]};
  EXPECT_NEAR(b[0] - after.Trans[0], -d[1], 1e-12);
  EXPECT_NEAR(b[1] - after.Trans[1], d[0], 1e-12);
  EXPECT_NEAR(b[2] - after.Trans[2], d[2], 1e-12);
  const double to[3] = {0.4, 0.4, 0.4};
  ASSERT_TRUE(f.doc.MoveCurrentObjectTo(to));
  EXPECT_EQ(f.doc.GetObjectTransform(chip.get()).Trans, (std::array<double, 3>{0.4, 0.4, 0.4}));
  ASSERT_TRUE(f.doc.Undo(false));
  ASSERT_TRUE(f.doc.Undo(false));
  CNodeObj* restored = f.doc.GetCurrentObject();
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(f.doc.GetObjectTransform(restored).Trans, before.Trans);
}

}  // namespace
}  // namespace modeller
