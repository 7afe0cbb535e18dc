#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "modeller/document/core/tests/doc_test_support.hpp"

namespace modeller {
namespace {

using doc_testing::DocFixture;
using doc_testing::RecordingListener;
using Bytes = std::vector<std::uint8_t>;

CGroupObj* AddCommitGroup(CGroupObj& parent, const char* name) {
  Ref<CGroupObj> group(new CGroupObj);
  group->SetName(name);
  parent.AddChild(group.get());
  return group.get();
}

// The project as its file holds it: undo and redo must give back these bytes exactly.
Bytes ProjectBytes(CKelviaDoc& doc) {
  common::MemorySink sink;
  common::Archive ar(sink, "mem.hcb");
  doc.Serialize(ar);
  return sink.take();
}

// A project of two groups, the second current, unmodified and with no history.
struct CommitWorld {
  CommitWorld() {
    f.app.Preferences().undoDepth = 10;
    f.doc.InitNewDocument();
    fan = AddCommitGroup(*f.doc.GetRoot()->GetInterior(), "Fan");
    chip = AddCommitGroup(*f.doc.GetRoot()->GetInterior(), "Chip");
    f.doc.SetCurrentObject(chip, false, true, true);
    f.doc.SetModifiedFlag(false);
    f.doc.ClearHistory();
    f.doc.DocListeners().Add(&listener);
  }
  ~CommitWorld() { f.doc.DocListeners().Remove(&listener); }
  DocFixture f;
  RecordingListener listener;
  CGroupObj* fan = nullptr;
  CGroupObj* chip = nullptr;
};

struct Notice {
  const char* object;  // the name of the object told of; null: none
  std::uint64_t hint;
};

TEST(CommitTest, PushMakesOneStepMarksModifiedAndSendsTheStagedHintsInOrder) {
  using namespace doc_hints;
  struct Case {
    const char* name;
    std::function<void(CCommit&, CommitWorld&)> act;
    bool step;
    bool modified;
    std::vector<Notice> notices;
  };
  const std::vector<Case> cases = {
      {"rename of the current object: its data",
       [](CCommit& c, CommitWorld& t) {
         c.Stage(Change::kRenamed, t.chip);
         t.chip->SetName("U1");
       },
       true,
       true,
       {{"U1", kCurrentData}}},
      {"look of another object: its properties",
       [](CCommit& c, CommitWorld& t) {
         c.Stage(Change::kLook, t.fan);
         t.fan->SetFlags(0x40000, 0);  // the custom-colours mark
       },
       true,
       true,
       {{"Fan", kObjectProps}}},
      {"hidden: a step, the project not marked",
       [](CCommit& c, CommitWorld& t) {
         c.Stage(Change::kHidden, t.fan);
         t.fan->SetFlags(node_flags::kHidden, 0);
       },
       true,
       false,
       {{"Fan", kObjectProps}}},
      {"changes of one object merge, each object once, first named first",
       [](CCommit& c, CommitWorld& t) {
         c.Stage(Change::kMoved, t.fan);
         t.fan->Transform().Trans = {0.01, 0, 0};
         c.Stage(Change::kRestacked);
         t.f.doc.GetRoot()->GetInterior()->MoveChild(0, 1);
         c.Stage(Change::kProperties, t.fan);
         c.Also(kCurrentObject);
       },
       true,
       true,
       {{"Fan", kMoved | kObjectProps}, {nullptr, kTree | kCurrentObject}}},
      {"settings",
       [](CCommit& c, CommitWorld& t) {
         c.Stage(Change::kSettings);
         t.f.doc.GetSolverSettings()->maxIterations = 7;
       },
       true,
       true,
       {{nullptr, kSettings}}},
      {"an open dialog's own edits: a step, the project marked, nothing more told",
       [](CCommit& c, CommitWorld& t) {
         c.Stage(Change::kDialogEdits);
         t.chip->SetName("U1");  // as a dialog's field sets it
       },
       true,
       true,
       {}},
      {"view state alone: nothing", [](CCommit& c, CommitWorld&) { c.Also(kCurrentObject); }, false, false, {}},
      {"nothing staged: nothing", [](CCommit&, CommitWorld&) {}, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommitWorld t;
    const Bytes before = ProjectBytes(t.f.doc);
    const std::int32_t position = t.f.doc.UndoPosition();
    {
      CCommit commit = t.f.doc.Commit(CommitKind::kEdit, "Edit");
      c.act(commit, t);
      EXPECT_TRUE(t.listener.calls.empty()) << "nothing is told before the push";
      EXPECT_EQ(commit.Push(), c.step);
    }
    EXPECT_EQ(t.f.doc.UndoPosition(), position + (c.step ? 1 : 0));
    EXPECT_EQ(t.f.doc.IsModified(), c.modified);
    ASSERT_EQ(t.listener.calls.size(), c.notices.size());
    for (std::size_t i = 0; i < c.notices.size(); ++i) {
      EXPECT_EQ(t.listener.calls[i].hint, c.notices[i].hint) << i;
      EXPECT_EQ(t.listener.calls[i].name, c.notices[i].object ? c.notices[i].object : "") << i;
    }
    if (!c.step) {
      EXPECT_FALSE(t.f.doc.Undo(true));
      continue;
    }
    const Bytes after = ProjectBytes(t.f.doc);
    EXPECT_NE(after, before);
    ASSERT_TRUE(t.f.doc.Undo(false));
    EXPECT_EQ(ProjectBytes(t.f.doc), before);
    ASSERT_TRUE(t.f.doc.Redo(false));
    EXPECT_EQ(ProjectBytes(t.f.doc), after);
  }
}

TEST(CommitTest, RevertRestoresTheOpeningWithoutAStepWhereverItsCopyLies) {
  struct Case {
    const char* name;
    std::int32_t depth;
    bool nested;  // inside a step another action holds open
  };
  for (const Case& c : {Case{"outermost", 10, false}, Case{"nested", 10, true}, Case{"no undo depth", 0, false}}) {
    SCOPED_TRACE(c.name);
    CommitWorld t;
    t.f.app.Preferences().undoDepth = c.depth;
    const Bytes before = ProjectBytes(t.f.doc);
    if (c.nested) t.f.doc.BeginHistoryStep(false);
    {
      CCommit commit = t.f.doc.Commit(CommitKind::kEdit, "Edit");
      commit.Stage(Change::kRenamed, t.chip);
      t.chip->SetName("U1");
      commit.Stage(Change::kDeleted);
      t.f.doc.DetachObject(t.fan, true);
      commit.Revert();
      EXPECT_FALSE(commit.Push()) << "a reverted commit is over";
    }
    if (c.nested) t.f.doc.EndHistoryStep(false);
    EXPECT_EQ(ProjectBytes(t.f.doc), before);
    EXPECT_FALSE(t.f.doc.IsModified());
    EXPECT_FALSE(t.f.doc.Undo(true));
    EXPECT_EQ(t.f.doc.GetRoot()->GetInterior()->GetChildCount(), 2);
    // The views are told as after an undo.
    EXPECT_EQ(t.listener.Combined() & doc_hints::kUndoRestore, doc_hints::kUndoRestore);
  }
}

struct CommitFixture : ::testing::Test, CommitWorld {};

TEST_F(CommitFixture, ACommitEndedNeitherWayRevertsAsItGoes) {
  const Bytes before = ProjectBytes(f.doc);
  try {
    CCommit commit = f.doc.Commit(CommitKind::kEdit, "Edit");
    commit.Stage(Change::kRenamed, chip);
    chip->SetName("U1");
    throw std::runtime_error("the action failed half-way");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(ProjectBytes(f.doc), before);
  EXPECT_FALSE(f.doc.Undo(true));
  // The history is closed again: the next action makes its own step.
  CCommit commit = f.doc.Commit(CommitKind::kEdit, "Next");
  commit.Stage(Change::kSettings);
  EXPECT_TRUE(commit.Push());
  EXPECT_EQ(f.doc.LastCommitLabel(), "Next");
  EXPECT_TRUE(f.doc.Undo(true));
}

TEST_F(CommitFixture, NestedCommitsMakeOneStep) {
  const std::int32_t position = f.doc.UndoPosition();
  {
    CCommit outer = f.doc.Commit(CommitKind::kEdit, "Outer");
    outer.Stage(Change::kSettings);
    {
      CCommit inner = f.doc.Commit(CommitKind::kEdit, "Inner");
      inner.Stage(Change::kRenamed, chip);
      chip->SetName("U1");
      inner.Push();
    }
    f.doc.GetSolverSettings()->maxIterations = 9;
    outer.Push();
  }
  EXPECT_EQ(f.doc.UndoPosition(), position + 1);
  ASSERT_TRUE(f.doc.Undo(false));
  EXPECT_EQ(f.doc.GetRoot()->GetInterior()->GetChildAt(1)->GetName(), "Chip");
  EXPECT_NE(f.doc.GetSolverSettings()->maxIterations, 9);
}

// A dialog's commit opened inside an action's stays open after the action ends: it is inside
// the action's outer one from then on, and ends on its own.
TEST_F(CommitFixture, ACommitThatOutlivesTheOneItWasOpenedInEndsOnItsOwn) {
  const std::int32_t position = f.doc.UndoPosition();
  auto action = std::make_unique<CCommit>(f.doc, CommitKind::kEdit, "Insert");
  auto dialog = std::make_unique<CCommit>(f.doc, CommitKind::kEdit, "Properties");
  action->Stage(Change::kSettings);
  f.doc.GetSolverSettings()->maxIterations = 9;
  EXPECT_TRUE(action->Push());
  action.reset();
  dialog->Stage(Change::kDialogEdits);
  chip->SetName("U1");
  EXPECT_TRUE(dialog->Push());
  dialog.reset();
  // Both steps are closed: the next action makes one of its own.
  CCommit next = f.doc.Commit(CommitKind::kEdit, "Next");
  next.Stage(Change::kRenamed, chip);
  chip->SetName("U2");
  EXPECT_TRUE(next.Push());
  EXPECT_GT(f.doc.UndoPosition(), position);
  ASSERT_TRUE(f.doc.Undo(false));
  EXPECT_EQ(f.doc.GetRoot()->GetInterior()->GetChildAt(1)->GetName(), "U1");
}

// A bar's Apply made of the document's own edits: the outer commit stages nothing itself, the
// inner ones' changes keep its one step and each tells its own hints.
TEST_F(CommitFixture, AnOuterCommitKeepsTheStepOfTheInnerOnesThatPushed) {
  const std::int32_t position = f.doc.UndoPosition();
  {
    CCommit apply = f.doc.Commit(CommitKind::kEdit, "Apply");
    ASSERT_TRUE(f.doc.RenameCurrentObject("U1"));
    const double to[3] = {0.01, 0.02, 0};
    ASSERT_TRUE(f.doc.MoveCurrentObjectTo(to));
    EXPECT_TRUE(apply.Push());
  }
  EXPECT_EQ(f.doc.UndoPosition(), position + 1);
  ASSERT_EQ(listener.calls.size(), 2u);
  EXPECT_EQ(listener.calls[0].hint, doc_hints::kCurrentData);
  EXPECT_EQ(listener.calls[1].hint, doc_hints::kMoved);
  ASSERT_TRUE(f.doc.Undo(false));
  EXPECT_EQ(f.doc.GetRoot()->GetInterior()->GetChildAt(1)->GetName(), "Chip");
  EXPECT_EQ(f.doc.GetRoot()->GetInterior()->GetChildAt(1)->GetTransform().Trans, (std::array<double, 3>{0, 0, 0}));
  // An outer commit whose inner ones changed nothing makes no step.
  const std::int32_t undone = f.doc.UndoPosition();
  listener.calls.clear();
  {
    CCommit apply = f.doc.Commit(CommitKind::kEdit, "Apply");
    ASSERT_TRUE(f.doc.RenameCurrentObject("Chip"));  // the same name: nothing
    EXPECT_FALSE(apply.Push());
  }
  EXPECT_EQ(f.doc.UndoPosition(), undone);
  EXPECT_TRUE(f.doc.Redo(true)) << "the redo step is still there";
  EXPECT_TRUE(listener.calls.empty());
}

// An import's group (the IDF board, an outline, a rack table) goes into the project objects as
// one step that marks the project: the IDF import marked nothing before.
TEST_F(CommitFixture, AGroupAddedToTheProjectObjectsIsOneStepThatMarksTheProject) {
  Ref<CGroupObj> board(new CGroupObj);
  board->SetName("Board");
  ASSERT_TRUE(f.doc.AddToProjectObjects(board.get(), true));
  EXPECT_TRUE(f.doc.IsModified());
  EXPECT_EQ(f.doc.UndoPosition(), 1);
  EXPECT_EQ(f.doc.GetCurrentObject(), board.get());
  EXPECT_NE(listener.Combined() & doc_hints::kTree, 0u);
  ASSERT_TRUE(f.doc.Undo(false));
  EXPECT_EQ(f.doc.GetProjectObjects()->GetChildCount(), 0);
}

// Library mode: the objects library's history and modified flag take the step, the project's
// stay as they were; Revert restores the library.
struct LibraryCommitTest : ::testing::Test {
  LibraryCommitTest() {
    app.SetClock([] { return 1000u; });
    app.objectsLibrary = [this]() -> CObjLib* { return &library; };
    library.New();
    AddCommitGroup(*library.GetRoot(), "Sink");
    doc.InitNewDocument();
    doc.SetModifiedFlag(false);
    EXPECT_TRUE(doc.BeginLibraryEdit());
    library.modified = 0;
  }
  ~LibraryCommitTest() override { doc.LeaveLibraryEdit(); }
  CNodeObj* Sink() { return library.GetRoot()->GetChildAt(0); }
  CAppContext app;
  CObjLib library{app.TempFolder(), 10};
  CKelviaDoc doc{app};
};

TEST_F(LibraryCommitTest, TheLibraryTakesTheStepAndTheMark) {
  const std::int32_t project_steps = doc.UndoPosition();
  {
    CCommit commit = doc.Commit(CommitKind::kEdit, "Rename");
    commit.Stage(Change::kRenamed, Sink());
    Sink()->SetName("Sink 2");
    EXPECT_TRUE(commit.Push());
  }
  EXPECT_EQ(library.modified, 1);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.UndoPosition(), project_steps);
  ASSERT_TRUE(doc.Undo(false));
  EXPECT_EQ(Sink()->GetName(), "Sink");
  {
    CCommit commit = doc.Commit(CommitKind::kEdit, "Rename");
    commit.Stage(Change::kRenamed, Sink());
    Sink()->SetName("Sink 3");
    commit.Revert();
  }
  EXPECT_EQ(Sink()->GetName(), "Sink");
}

// A change told outside a commit (an open dialog's, a study's trial values) reaches the views as
// a commit staging it would, for every kind of change and whether the object is current or not,
// and makes no step and no modified mark.
TEST(CommitTest, AChangeToldWithoutACommitSendsWhatItsCommitWould) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(Change::kCount); ++i) {
    const Change change = static_cast<Change>(i);
    for (bool on_current : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "change " << i << (on_current ? " of the current object" : ""));
      CommitWorld w;
      CGroupObj* object = on_current ? w.chip : w.fan;
      {
        CCommit commit = w.f.doc.Commit(CommitKind::kEdit, "Edit");
        commit.Stage(change, object);
        commit.Push();
      }
      const std::vector<RecordingListener::Call> committed = w.listener.calls;
      ASSERT_TRUE(w.f.doc.Undo(false));
      w.f.doc.SetModifiedFlag(false);
      const std::int32_t steps = w.f.doc.UndoPosition();
      CNodeObj* again = w.f.doc.GetRoot()->GetInterior()->FindChildByName(on_current ? "Chip" : "Fan");
      w.f.doc.SetCurrentObject(w.f.doc.GetRoot()->GetInterior()->FindChildByName("Chip"), false, true, true);
      w.listener.calls.clear();
      w.f.doc.Tell(change, again);
      ASSERT_EQ(w.listener.calls.size(), committed.size());
      for (std::size_t k = 0; k < committed.size(); ++k) {
        EXPECT_EQ(w.listener.calls[k].hint, committed[k].hint);
        EXPECT_EQ(w.listener.calls[k].name, committed[k].name);
      }
      EXPECT_EQ(w.f.doc.UndoPosition(), steps);
      EXPECT_FALSE(w.f.doc.IsModified());
    }
  }
}

}  // namespace
}  // namespace modeller
