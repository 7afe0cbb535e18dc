#include <gtest/gtest.h>

#include <filesystem>

#include "modeller/document/core/tests/doc_test_support.hpp"

namespace modeller {
namespace {

using doc_testing::DocFixture;

struct UndoFixture : ::testing::Test {
  UndoFixture() {
    f.app.Preferences().undoDepth = 3;
    f.doc.InitNewDocument();
  }
  // One edit: the title of the project properties is "edit n" afterwards. The properties are not
  // in the snapshot, so a settings value carries the state: the solver's iteration limit.
  void Edit(int n) {
    f.doc.BeginHistoryStep(false);
    f.doc.GetSolverSettings()->maxIterations = 100 + n;
    f.doc.EndHistoryStep(true);
  }
  std::int32_t State() { return f.doc.GetSolverSettings()->maxIterations; }
  DocFixture f;
};

TEST_F(UndoFixture, StepFilesFillAndRotateAtTheDepth) {
  for (int n = 1; n <= 5; ++n) Edit(n);
  EXPECT_EQ(f.doc.StepCount(0), 3);
  EXPECT_EQ(f.doc.StepCount(1), 2);
  Edit(6);
  EXPECT_EQ(f.doc.StepCount(0), 3);
  EXPECT_EQ(f.doc.StepCount(1), 3);
  Edit(7);  // rotates: the old first file is emptied
  EXPECT_EQ(f.doc.StepCount(0), 3);
  EXPECT_EQ(f.doc.StepCount(1), 1);
  EXPECT_EQ(f.doc.UndoPosition(), 4);
}

TEST_F(UndoFixture, UndoAfterTheStoreRotatesRestoresTheRightStep) {
  // Six edits at depth 3: the first file holds three steps, the second three. Undo stores the
  // present first, which rotates the files.
  for (int n = 1; n <= 6; ++n) Edit(n);
  ASSERT_EQ(State(), 106);
  ASSERT_TRUE(f.doc.Undo(false));
  EXPECT_EQ(State(), 105);  // the state before the sixth edit
  ASSERT_TRUE(f.doc.Redo(true));
  ASSERT_TRUE(f.doc.Redo(false));
  EXPECT_EQ(State(), 106);  // and after it
  EXPECT_FALSE(f.doc.Redo(true));
  ASSERT_TRUE(f.doc.Undo(false));
  ASSERT_TRUE(f.doc.Undo(false));
  EXPECT_EQ(State(), 104);
}

TEST_F(UndoFixture, EditUndoRedoAndANewEditDropsRedo) {
  const std::int32_t start = State();
  Edit(1);
  EXPECT_TRUE(f.doc.Undo(true));
  EXPECT_FALSE(f.doc.Redo(true));
  ASSERT_TRUE(f.doc.Undo(false));
  EXPECT_EQ(State(), start);
  EXPECT_TRUE(f.doc.Redo(true));  // the present was stored before the undo
  ASSERT_TRUE(f.doc.Redo(false));
  EXPECT_EQ(State(), 101);
  ASSERT_TRUE(f.doc.Undo(false));
  Edit(2);
  EXPECT_FALSE(f.doc.Redo(true));
  ASSERT_TRUE(f.doc.Undo(false));
  EXPECT_EQ(State(), start);
}

TEST_F(UndoFixture, NestedStepsStoreOneSnapshotAndUncommittedStepsNone) {
  f.doc.BeginHistoryStep(false);
  f.doc.GetSolverSettings()->maxIterations = 1;
  f.doc.BeginHistoryStep(false);
  f.doc.GetSolverSettings()->maxIterations = 2;
  f.doc.EndHistoryStep(true);
  f.doc.EndHistoryStep(true);
  EXPECT_EQ(f.doc.UndoPosition(), 1);
  f.doc.BeginHistoryStep(false);
  f.doc.EndHistoryStep(false);
  EXPECT_EQ(f.doc.UndoPosition(), 1);
  ASSERT_TRUE(f.doc.Undo(false));
  EXPECT_EQ(State(), 500);
  // Depth 0: no history at all.
  f.app.Preferences().undoDepth = 0;
  f.doc.ClearHistory();
  Edit(9);
  EXPECT_FALSE(f.doc.Undo(true));
}

TEST_F(UndoFixture, UndoRestoresTheModelAndTheEditingState) {
  CGroupObj* interior = f.doc.GetRoot()->GetInterior();
  f.doc.ForceInsertionGroup(interior);
  f.doc.BeginHistoryStep(false);
  Ref<CGroupObj> board(new CGroupObj);
  board->SetName("Board");
  interior->AddChild(board.get());
  f.doc.SetEditState(0, f.doc.GetRoot(), nullptr, board.get());
  f.doc.ForceInsertionGroup(board.get());
  f.doc.EndHistoryStep(true);
  board.reset();
  doc_testing::RecordingListener listener;
  f.doc.DocListeners().Add(&listener);
  ASSERT_TRUE(f.doc.Undo(false));
  f.doc.DocListeners().Remove(&listener);
  EXPECT_EQ(f.doc.GetRoot()->GetInterior()->GetChildCount(), 0);
  EXPECT_EQ(f.doc.GetCurrentObject(), f.doc.GetRoot());
  EXPECT_EQ(f.doc.GetInsertionGroup(), f.doc.GetRoot()->GetInterior());
  EXPECT_NE(listener.Combined() & doc_hints::kUndoRestore, 0u);
  EXPECT_EQ(f.doc.HoldDepth(), 0u);
  ASSERT_TRUE(f.doc.Redo(false));
  ASSERT_EQ(f.doc.GetRoot()->GetInterior()->GetChildCount(), 1);
  EXPECT_EQ(f.doc.GetCurrentObject(), f.doc.GetRoot()->GetInterior()->GetChildAt(0));
}

TEST_F(UndoFixture, AStepCutShortLeavesTheDocumentAsItWas) {
  CGroupObj* interior = f.doc.GetRoot()->GetInterior();
  f.doc.BeginHistoryStep(false);
  Ref<CGroupObj> board(new CGroupObj);
  board->SetName("Board");
  interior->AddChild(board.get());
  f.doc.SetEditState(0, f.doc.GetRoot(), nullptr, board.get());
  f.doc.EndHistoryStep(true);
  Edit(1);
  Edit(2);
  ASSERT_TRUE(f.doc.Undo(false));  // records the present: what is left to undo lies in the files
  CPackageObj* root = f.doc.GetRoot();
  CNodeObj* current = f.doc.GetCurrentObject();
  // The step files are cut short, as a full disk or a crash leaves them.
  for (const auto& entry : std::filesystem::directory_iterator(f.app.TempFolder()))
    if (entry.path().filename().string().rfind("~undo-", 0) == 0) std::filesystem::resize_file(entry.path(), 16);
  common::ScriptedPrompt prompt;
  f.app.SetPrompt(&prompt);
  doc_testing::RecordingListener listener;
  f.doc.DocListeners().Add(&listener);
  EXPECT_FALSE(f.doc.Undo(false));
  EXPECT_FALSE(f.doc.Undo(false));
  EXPECT_EQ(f.doc.GetRoot(), root);
  ASSERT_EQ(root->GetInterior()->GetChildCount(), 1);
  EXPECT_EQ(root->GetInterior()->GetChildAt(0)->GetName(), "Board");
  EXPECT_EQ(f.doc.GetCurrentObject(), current);
  EXPECT_EQ(State(), 101);
  EXPECT_EQ(listener.Combined() & doc_hints::kUndoRestore, 0u);
  // Nothing stays held: the next change reaches the listeners at once.
  EXPECT_EQ(f.doc.HoldDepth(), 0u);
  f.doc.NotifyUpdate(nullptr, doc_hints::kTree, nullptr);
  EXPECT_NE(listener.Combined() & doc_hints::kTree, 0u);
  f.doc.DocListeners().Remove(&listener);
  ASSERT_EQ(prompt.shown().size(), 2u);
  EXPECT_EQ(prompt.last().rfind("Unable to restore the undo step: ", 0), 0u) << prompt.last();
  f.app.SetPrompt(nullptr);
}

}  // namespace
}  // namespace modeller
