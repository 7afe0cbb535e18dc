#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "modeller/document/core/node_records.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/node_notes.hpp"

namespace modeller {
namespace {

using doc_testing::DocFixture;
using doc_testing::RecordingListener;
using Bytes = std::vector<std::uint8_t>;

// The state an undo step holds: the trees, the settings and the current object's path (the
// project file holds more, such as the names and sizes remembered for new objects).
Bytes StoredProject(CKelviaDoc& doc) {
  common::MemorySink sink;
  common::Archive ar(sink, "mem.hcb");
  ar.writeObject(doc.GetRoot());
  ar.writeObject(doc.GetProjectObjects());
  ar.writeObject(doc.GetGlobalSettings());
  ar.writeObject(doc.GetSolverSettings());
  std::string path;
  for (CNodeObj* n = doc.GetCurrentObject(); n != nullptr; n = n->GetParent()) path = n->GetName() + "/" + path;
  ar.writeString(path);
  return sink.take();
}

// Every node of the model in pre-order.
std::vector<CNodeObj*> Nodes(CKelviaDoc& doc) { return TreePlaces({doc.GetRoot(), doc.GetProjectObjects()}).nodes; }

// A board of `count` blocks in two rows (groups) of the interior, the first block current, with
// no history and no modified mark.
struct BlocksWorld {
  explicit BlocksWorld(int count) {
    f.app.Preferences().undoDepth = 20;
    f.doc.InitNewDocument();
    for (int r = 0; r < 2; ++r) {
      Ref<CGroupObj> row(new CGroupObj);
      row->SetName("Row-" + std::to_string(r + 1));
      f.doc.GetRoot()->GetInterior()->AddChild(row.get());
      rows.push_back(row.get());
    }
    for (int i = 0; i < count; ++i) {
      Ref<CCompObj> block(CreateCompObj(kPropsHS3, kGeomBox));
      block->Release();
      block->SetName("Block-" + std::to_string(i + 1));
      block->Transform().Trans = {0.01 * i, 0.02, 0.03};
      rows[static_cast<std::size_t>(i % 2)]->AddChild(block.get());
      blocks.push_back(block.get());
    }
    f.doc.SetCurrentObject(blocks[0], false, true, true);
    f.doc.SetModifiedFlag(false);
    f.doc.ClearHistory();
    f.doc.DocListeners().Add(&listener);
  }
  ~BlocksWorld() { f.doc.DocListeners().Remove(&listener); }
  void MakeCurrent(CNodeObj* node) { ASSERT_TRUE(f.doc.SetCurrentObject(node, false, true, false)); }
  DocFixture f;
  RecordingListener listener;
  std::vector<CGroupObj*> rows;
  std::vector<CCompObj*> blocks;
};

// The three structural edits with their nodes named, as the commands name them.
void DeleteBlock(BlocksWorld& w, CCompObj* block) {
  CCommit commit = w.f.doc.Commit(CommitKind::kEdit, "Delete");
  commit.Relink(block).Stage(Change::kDeleted);
  w.f.doc.DetachObject(block, true);
  commit.Push();
}

CCompObj* InsertBlock(BlocksWorld& w, CGroupObj* into) {
  CCommit commit = w.f.doc.Commit(CommitKind::kEdit, "Insert");
  Ref<CCompObj> block(CreateCompObj(kPropsHS3, kGeomBox));
  block->Release();
  block->SetName("New");
  commit.Relink(block.get(), into).Stage(Change::kInserted, block.get());
  into->InsertChild(1, block.get(), false);  // between two blocks
  commit.Push();
  return block.get();
}

void GroupTwo(BlocksWorld& w, CNodeObj* a, CNodeObj* b) {
  std::vector<CNodeObj*> pair = {a, b};
  ASSERT_NE(w.f.doc.AssembleObjects(pair, true, nullptr, false), nullptr);
}

TEST(UndoRestore, UndoAndRedoOfOneMoveChangeOneNodeAndKeepEveryOtherWhateverTheModelsSize) {
  for (const int count : {4, 60, 600}) {
    SCOPED_TRACE(count);
    BlocksWorld w(count);
    const std::vector<CNodeObj*> before = Nodes(w.f.doc);
    // A move's step holds the model; the present recorded for the redo holds both trees.
    const std::size_t undo_step = TreePlaces({w.f.doc.GetRoot()}).nodes.size();
    CCompObj* moved = w.blocks[static_cast<std::size_t>(count / 2)];
    const CTransform start = moved->GetTransform();
    w.MakeCurrent(moved);
    const std::int64_t records_before = w.f.doc.HistoryFieldSteps().RecordsWritten();
    const double to[3] = {0.5, 0.02, 0.4};
    ASSERT_TRUE(w.f.doc.MoveCurrentObjectTo(to));
    const CTransform placed = moved->GetTransform();
    ASSERT_FALSE(placed == start);
    for (const bool undo : {true, false}) {
      SCOPED_TRACE(undo ? "undo" : "redo");
      w.listener.calls.clear();
      ASSERT_TRUE(undo ? w.f.doc.Undo(false) : w.f.doc.Redo(false));
      const UndoRestoreCounts& c = w.f.doc.LastRestoreCounts();
      EXPECT_FALSE(c.whole);
      // Taken from the move's own node, whatever the model's size: its record before and after
      // the move, at the commit, and none at the undo or the redo (comparing every node had
      // written two records a node).
      EXPECT_TRUE(c.fields);
      EXPECT_EQ(c.records, 0);
      EXPECT_EQ(w.f.doc.HistoryFieldSteps().RecordsWritten() - records_before, 2);
      EXPECT_EQ(c.changed, 1);
      EXPECT_EQ(c.replaced, 0);
      EXPECT_EQ(c.kept, static_cast<std::int32_t>(undo ? undo_step : before.size()) - 1);
      // The same nodes, the moved one where the step had it.
      EXPECT_EQ(Nodes(w.f.doc), before);
      EXPECT_TRUE(moved->GetTransform() == (undo ? start : placed));
      EXPECT_EQ(w.f.doc.GetCurrentObject(), moved);
      // One notice, of the moved object as a move tells it; no node went, no tree is rebuilt.
      ASSERT_EQ(w.listener.calls.size(), 1u);
      EXPECT_EQ(w.listener.calls[0].object, moved);
      EXPECT_EQ(w.listener.calls[0].hint, doc_hints::kMoved);
    }
  }
}

// One action of the road, its undo and its redo give back the project's bytes exactly, with the
// restore's kind the action implies.
TEST(UndoRestore, EachEditsUndoAndRedoGiveBackTheProjectExactly) {
  struct Case {
    const char* name;
    std::function<void(BlocksWorld&)> act;
    bool whole;
    std::int32_t changed, replaced;
    bool fields = false;     // taken from the step's fields alone
    std::int32_t relinked = 0;  // of them, nodes put back, taken out or regrouped
  };
  const Case cases[] = {
      {"rename", [](BlocksWorld& w) { ASSERT_TRUE(w.f.doc.RenameCurrentObject("Heater")); }, false, 1, 0, true},
      {"hide", [](BlocksWorld& w) { ASSERT_TRUE(w.f.doc.SetObjectHidden(w.blocks[2], true)); }, false, 1, 0, true},
      {"move a row",
       [](BlocksWorld& w) {
         CCommit commit = w.f.doc.Commit(CommitKind::kEdit, "Move");
         commit.Stage(Change::kMoved, w.rows[1]);
         w.rows[1]->Transform().Trans = {0.2, 0.1, 0.3};
         commit.Push();
       },
       false, 1, 0, true},
      {"move and hide two blocks in one step",
       [](BlocksWorld& w) {
         CCommit commit = w.f.doc.Commit(CommitKind::kEdit, "Shift");
         commit.Stage(Change::kMoved, w.blocks[1]).Stage(Change::kHidden, w.blocks[4]);
         w.blocks[1]->Transform().Trans[0] += 0.25;
         w.blocks[4]->SetFlags(node_flags::kHidden, 0);
         commit.Push();
       },
       false, 2, 0, true},
      // The row staged, the blocks it holds hidden with it: they come back with it.
      {"hide a row and what it holds",
       [](BlocksWorld& w) {
         CCommit commit = w.f.doc.Commit(CommitKind::kEdit, "Hide");
         commit.Stage(Change::kHidden, w.rows[0]);
         w.rows[0]->SetFlags(node_flags::kHidden, 0);
         for (std::int32_t i = 0; i < w.rows[0]->GetChildCount(); ++i)
           w.rows[0]->GetChildAt(i)->SetFlags(node_flags::kHidden, 0);
         commit.Push();
       },
       false, 5, 0, true},
      // Staged as a move, the block's size changed too: its record tells, and the step's copy
      // of the block comes back whole.
      {"move that also sizes",
       [](BlocksWorld& w) {
         CCommit commit = w.f.doc.Commit(CommitKind::kEdit, "Move");
         commit.Stage(Change::kMoved, w.blocks[5]);
         w.blocks[5]->Transform().Trans[1] += 0.1;
         const double size[3] = {0.07, 0.01, 0.02};
         w.blocks[5]->SetSize(size);
         commit.Push();
       },
       false, 0, 1},
      {"size",
       [](BlocksWorld& w) {
         const double size[3] = {0.02, 0.03, 0.04};
         ASSERT_TRUE(w.f.doc.SetCurrentObjectSize(size));
       },
       false, 0, 1},
      // Staged as a move, a setting changed too: the settings come back from the step.
      {"move that also sets the solver",
       [](BlocksWorld& w) {
         CCommit commit = w.f.doc.Commit(CommitKind::kEdit, "Move");
         commit.Stage(Change::kMoved, w.blocks[5]);
         w.blocks[5]->Transform().Trans[1] += 0.1;
         w.f.doc.GetSolverSettings()->maxIterations += 7;
         commit.Push();
       },
       false, 1, 0},
      // A move that makes the moved block current: the marks of the block current before come
      // back from the step.
      {"move that makes the block current",
       [](BlocksWorld& w) {
         CCommit commit = w.f.doc.Commit(CommitKind::kEdit, "Move");
         commit.Stage(Change::kMoved, w.blocks[1]);
         w.blocks[1]->Transform().Trans[1] += 0.1;
         ASSERT_TRUE(w.f.doc.SetCurrentObject(w.blocks[1], false, true, false));
         commit.Also(doc_hints::kCurrentObject);
         commit.Push();
       },
       false, 2, 0},
      {"delete",
       [](BlocksWorld& w) {
         CCommit commit = w.f.doc.Commit(CommitKind::kEdit, "Delete");
         commit.Stage(Change::kDeleted);
         w.f.doc.DetachObject(w.blocks[3], true);
         commit.Push();
       },
       true, 0, 0},
      {"insert",
       [](BlocksWorld& w) {
         CCommit commit = w.f.doc.Commit(CommitKind::kEdit, "Insert");
         Ref<CCompObj> block(CreateCompObj(kPropsHS3, kGeomBox));
         block->Release();
         commit.Stage(Change::kInserted, block.get());
         w.rows[1]->AddChild(block.get());
         commit.Push();
       },
       true, 0, 0},
      {"group",
       [](BlocksWorld& w) {
         CCommit commit = w.f.doc.Commit(CommitKind::kEdit, "Group");
         commit.Stage(Change::kRestacked, w.rows[0]);
         Ref<CGroupObj> group(new CGroupObj);
         group->SetName("Pair");
         w.rows[0]->AddChild(group.get());
         for (CNodeObj* b : {static_cast<CNodeObj*>(w.blocks[0]), static_cast<CNodeObj*>(w.blocks[2])}) {
           Ref<CNodeObj> held(b);
           w.rows[0]->RemoveChild(b);
           group->AddChild(b);
         }
         commit.Push();
       },
       true, 0, 0},
      // The same edits with their nodes named: only those nodes and their parents' lists are
      // taken back.
      {"delete named", [](BlocksWorld& w) { DeleteBlock(w, w.blocks[3]); }, false, 0, 0, true, 1},
      {"delete of the current object named, the next one made current",
       [](BlocksWorld& w) {
         CCommit commit = w.f.doc.Commit(CommitKind::kEdit, "Delete");
         commit.Relink(w.blocks[0]).Stage(Change::kDeleted);
         const std::uint64_t hint = w.f.doc.DetachObject(w.blocks[0], true);
         ASSERT_TRUE(w.f.doc.SetCurrentObject(w.blocks[2], false, true, false));
         commit.Also(hint | doc_hints::kCurrentObject).Push();
       },
       false, 1, 0, true, 1},
      {"insert named", [](BlocksWorld& w) { InsertBlock(w, w.rows[1]); }, false, 0, 0, true, 1},
      {"group named",
       [](BlocksWorld& w) {
         CCommit commit = w.f.doc.Commit(CommitKind::kEdit, "Group");
         Ref<CGroupObj> group(new CGroupObj);
         commit.Relink(w.blocks[0]).Relink(w.blocks[2]).Relink(group.get(), w.rows[0]);
         commit.Stage(Change::kRestacked, w.rows[0]);
         group->SetName("Pair");
         w.rows[0]->AddChild(group.get());
         for (CNodeObj* b : {static_cast<CNodeObj*>(w.blocks[0]), static_cast<CNodeObj*>(w.blocks[2])}) {
           Ref<CNodeObj> held(b);
           w.rows[0]->RemoveChild(b);
           b->Transform().Trans[0] -= 0.01;  // placed in the group's frame
           group->AddChild(b);
         }
         commit.Push();
       },
       false, 2, 0, true, 3},
      {"assemble", [](BlocksWorld& w) { GroupTwo(w, w.blocks[1], w.blocks[3]); }, false, 4, 0, true, 3},
      // Named, but the step changed more than its nodes: the snapshot's road.
      {"delete named that also sets the solver",
       [](BlocksWorld& w) {
         CCommit commit = w.f.doc.Commit(CommitKind::kEdit, "Delete");
         commit.Relink(w.blocks[3]).Stage(Change::kDeleted);
         w.f.doc.DetachObject(w.blocks[3], true);
         w.f.doc.GetSolverSettings()->maxIterations += 7;
         commit.Push();
       },
       true, 0, 0},
      {"delete named that takes another block out too",
       [](BlocksWorld& w) {
         CCommit commit = w.f.doc.Commit(CommitKind::kEdit, "Delete");
         commit.Relink(w.blocks[3]).Stage(Change::kDeleted);
         w.f.doc.DetachObject(w.blocks[3], true);
         w.f.doc.DetachObject(w.blocks[5], true);
         commit.Push();
       },
       true, 0, 0},
      {"insert named that also sizes a block",
       [](BlocksWorld& w) {
         CCommit commit = w.f.doc.Commit(CommitKind::kEdit, "Insert");
         Ref<CCompObj> block(CreateCompObj(kPropsHS3, kGeomBox));
         block->Release();
         commit.Relink(block.get(), w.rows[1]).Stage(Change::kInserted).Stage(Change::kResized, w.blocks[1]);
         w.rows[1]->AddChild(block.get());
         const double size[3] = {0.07, 0.01, 0.02};
         w.blocks[1]->SetSize(size);
         commit.Push();
       },
       true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BlocksWorld w(8);
    const Bytes opening = StoredProject(w.f.doc);
    c.act(w);
    const Bytes edited = StoredProject(w.f.doc);
    ASSERT_NE(edited, opening);
    ASSERT_TRUE(w.f.doc.Undo(false));
    EXPECT_EQ(w.f.doc.LastRestoreCounts().whole, c.whole);
    EXPECT_EQ(w.f.doc.LastRestoreCounts().fields, c.fields);
    if (!c.whole) {
      EXPECT_EQ(w.f.doc.LastRestoreCounts().changed, c.changed);
      EXPECT_EQ(w.f.doc.LastRestoreCounts().replaced, c.replaced);
      EXPECT_EQ(w.f.doc.LastRestoreCounts().relinked, c.relinked);
    }
    EXPECT_EQ(StoredProject(w.f.doc), opening);
    ASSERT_TRUE(w.f.doc.Redo(false));
    EXPECT_EQ(w.f.doc.LastRestoreCounts().fields, c.fields);
    EXPECT_EQ(w.f.doc.LastRestoreCounts().relinked, c.relinked);
    EXPECT_EQ(StoredProject(w.f.doc), edited);
    // Once more each way, from the states the road itself left.
    ASSERT_TRUE(w.f.doc.Undo(false));
    EXPECT_EQ(w.f.doc.LastRestoreCounts().fields, c.fields);
    EXPECT_EQ(StoredProject(w.f.doc), opening);
    ASSERT_TRUE(w.f.doc.Redo(false));
    EXPECT_EQ(StoredProject(w.f.doc), edited);
    EXPECT_EQ(w.f.doc.HoldDepth(), 0u);
  }
}

// The fields of a step are taken only while the present is the state the step left: a node
// changed by hand since, or another current object, sends the undo the snapshot's road or
// keeps to what the snapshots name.
TEST(UndoRestore, AStepOfFieldsIsTakenOnlyFromTheStateItLeft) {
  {
    SCOPED_TRACE("moved again outside any step");
    BlocksWorld w(6);
    const Bytes opening = StoredProject(w.f.doc);
    const double to[3] = {0.5, 0.02, 0.4};
    ASSERT_TRUE(w.f.doc.MoveCurrentObjectTo(to));
    w.blocks[0]->Transform().Trans[2] += 0.05;
    const Bytes edited = StoredProject(w.f.doc);
    ASSERT_TRUE(w.f.doc.Undo(false));
    EXPECT_FALSE(w.f.doc.LastRestoreCounts().fields);
    EXPECT_EQ(StoredProject(w.f.doc), opening);
    ASSERT_TRUE(w.f.doc.Redo(false));
    EXPECT_EQ(StoredProject(w.f.doc), edited);
  }
  // A selection beside the current object marks its blocks outside any step: the snapshot
  // holds the marks as they were, and so does the undo.
  for (const bool structural : {false, true}) {
    SCOPED_TRACE(structural ? "a block selected after a delete" : "a block selected after a move");
    BlocksWorld w(6);
    const Bytes opening = StoredProject(w.f.doc);
    if (structural) {
      DeleteBlock(w, w.blocks[3]);
    } else {
      const double to[3] = {0.5, 0.02, 0.4};
      ASSERT_TRUE(w.f.doc.MoveCurrentObjectTo(to));
    }
    w.f.doc.ToggleSelection(w.blocks[4], false);
    const Bytes selected = StoredProject(w.f.doc);
    ASSERT_TRUE(w.f.doc.Undo(false));
    EXPECT_FALSE(w.f.doc.LastRestoreCounts().fields);
    EXPECT_EQ(StoredProject(w.f.doc), opening);
    ASSERT_TRUE(w.f.doc.Redo(false));
    EXPECT_EQ(StoredProject(w.f.doc), selected);
    // Selected again after the undo: the redo's road is the snapshot's too.
    ASSERT_TRUE(w.f.doc.Undo(false));
    w.f.doc.ToggleSelection(Nodes(w.f.doc).back(), false);  // the undo may have made the nodes anew
    ASSERT_TRUE(w.f.doc.Redo(false));
    EXPECT_FALSE(w.f.doc.LastRestoreCounts().fields);
    EXPECT_EQ(StoredProject(w.f.doc), selected);
  }
  {
    SCOPED_TRACE("another object made current after a delete");
    BlocksWorld w(6);
    const Bytes opening = StoredProject(w.f.doc);
    DeleteBlock(w, w.blocks[3]);
    w.MakeCurrent(w.blocks[4]);
    const Bytes selected = StoredProject(w.f.doc);
    ASSERT_TRUE(w.f.doc.Undo(false));
    EXPECT_FALSE(w.f.doc.LastRestoreCounts().fields);
    EXPECT_EQ(StoredProject(w.f.doc), opening);
    ASSERT_TRUE(w.f.doc.Redo(false));
    EXPECT_EQ(StoredProject(w.f.doc), selected);
  }
  {
    SCOPED_TRACE("another object made current before the undo");
    BlocksWorld w(6);
    CCompObj* moved = w.blocks[0];
    const Bytes opening = StoredProject(w.f.doc);
    const double to[3] = {0.5, 0.02, 0.4};
    ASSERT_TRUE(w.f.doc.MoveCurrentObjectTo(to));
    // A selection marks the nodes it leaves and takes, outside any step: the step's fields are
    // not the present's, and the present recorded at the undo holds the other block current.
    w.MakeCurrent(w.blocks[3]);
    const Bytes selected = StoredProject(w.f.doc);
    ASSERT_TRUE(w.f.doc.Undo(false));
    EXPECT_FALSE(w.f.doc.LastRestoreCounts().fields);
    EXPECT_EQ(w.f.doc.GetCurrentObject(), moved);
    EXPECT_EQ(StoredProject(w.f.doc), opening);
    ASSERT_TRUE(w.f.doc.Redo(false));
    EXPECT_FALSE(w.f.doc.LastRestoreCounts().fields);
    EXPECT_EQ(w.f.doc.GetCurrentObject(), w.blocks[3]);
    EXPECT_EQ(StoredProject(w.f.doc), selected);
    // From here the history moves between snapshots that are the steps' own states.
    ASSERT_TRUE(w.f.doc.Undo(false));
    EXPECT_EQ(StoredProject(w.f.doc), opening);
    ASSERT_TRUE(w.f.doc.Redo(false));
    EXPECT_EQ(StoredProject(w.f.doc), selected);
  }
}

// An undone or redone delete, insert or group compares no node's record and rebuilds no node:
// the records written at the commit and the nodes relinked are as many at 40 blocks as at 400.
TEST(UndoRestore, AnUndoneDeleteInsertOrGroupRelinksAsManyNodesWhateverTheModelsSize) {
  struct Case {
    const char* name;
    std::function<void(BlocksWorld&)> act;
    std::int32_t relinked;
  };
  const Case cases[] = {
      {"delete", [](BlocksWorld& w) { DeleteBlock(w, w.blocks[w.blocks.size() / 2]); }, 1},
      {"insert", [](BlocksWorld& w) { InsertBlock(w, w.rows[1]); }, 1},
      {"group", [](BlocksWorld& w) { GroupTwo(w, w.blocks[2], w.blocks[4]); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::int64_t> commit_records;
    for (const int count : {40, 400}) {
      SCOPED_TRACE(count);
      BlocksWorld w(count);
      const std::vector<CNodeObj*> nodes = Nodes(w.f.doc);
      const std::int64_t records_before = w.f.doc.HistoryFieldSteps().RecordsWritten();
      c.act(w);
      commit_records.push_back(w.f.doc.HistoryFieldSteps().RecordsWritten() - records_before);
      const std::vector<CNodeObj*> edited = Nodes(w.f.doc);
      for (const bool undo : {true, false}) {
        SCOPED_TRACE(undo ? "undo" : "redo");
        ASSERT_TRUE(undo ? w.f.doc.Undo(false) : w.f.doc.Redo(false));
        const UndoRestoreCounts& r = w.f.doc.LastRestoreCounts();
        EXPECT_FALSE(r.whole);
        EXPECT_TRUE(r.fields);
        EXPECT_EQ(r.records, 0);
        EXPECT_EQ(r.replaced, 0);
        EXPECT_EQ(r.relinked, c.relinked);
        // The very nodes of the state the step names: none was made anew.
        EXPECT_EQ(Nodes(w.f.doc), undo ? nodes : edited);
      }
      EXPECT_EQ(w.f.doc.HistoryFieldSteps().RecordsWritten() - records_before, commit_records.back());
    }
    EXPECT_EQ(commit_records[0], commit_records[1]);
    EXPECT_LE(commit_records[1], 16);
  }
}

// Counts a notice's round beside it.
struct RoundsListener : IUpdateListener {
  explicit RoundsListener(CKelviaDoc& d) : doc(d) {}
  void OnUpdate(const void*, std::uint64_t hint, CNodeObj* object) override {
    calls.push_back({hint, object, std::string()});
    rounds.push_back(doc.NoticeRound());
  }
  CKelviaDoc& doc;
  std::vector<RecordingListener::Call> calls;
  std::vector<std::uint64_t> rounds;
};

// A delete taken back tells of the block it put back, and its redo of the tree the block left,
// in one round, with nothing about the whole model and no node's end.
TEST(UndoRestore, ARelinkingUndoTellsOfItsNodesInOneRound) {
  BlocksWorld w(8);
  CCompObj* block = w.blocks[3];
  DeleteBlock(w, block);
  RoundsListener heard(w.f.doc);
  w.f.doc.DocListeners().Add(&heard);
  for (const bool undo : {true, false}) {
    SCOPED_TRACE(undo ? "undo" : "redo");
    heard.calls.clear();
    heard.rounds.clear();
    ASSERT_TRUE(undo ? w.f.doc.Undo(false) : w.f.doc.Redo(false));
    ASSERT_TRUE(w.f.doc.LastRestoreCounts().fields);
    ASSERT_FALSE(heard.calls.empty());
    bool told = false;
    for (std::size_t i = 0; i < heard.calls.size(); ++i) {
      const RecordingListener::Call& call = heard.calls[i];
      EXPECT_EQ(heard.rounds[i], heard.rounds[0]);
      EXPECT_EQ(call.hint & (doc_hints::kUndoRestore & ~doc_hints::kTree), 0u);
      EXPECT_EQ(call.hint & (doc_hints::kNodeDestroyed | doc_hints::kResetViews | doc_hints::kDocumentReset), 0u);
      if (undo) EXPECT_NE(call.object, nullptr);
      told = told || (undo ? call.object == block : call.object == nullptr && (call.hint & doc_hints::kTree) != 0);
    }
    EXPECT_TRUE(told);
    EXPECT_EQ(block->GetParent(), undo ? w.rows[1] : nullptr);
  }
  w.f.doc.DocListeners().Remove(&heard);
}

// An edit after an undone insert drops the insert's redo and frees its block: the edit's own
// step is still taken in place.
TEST(UndoRestore, AnEditAfterAnUndoneInsertKeepsItsOwnStep) {
  BlocksWorld w(6);
  InsertBlock(w, w.rows[0]);
  ASSERT_TRUE(w.f.doc.Undo(false));
  ASSERT_TRUE(w.f.doc.LastRestoreCounts().fields);
  const Bytes before_move = StoredProject(w.f.doc);
  RecordingListener freed;
  w.f.doc.DocListeners().Add(&freed);
  const double to[3] = {0.5, 0.02, 0.4};
  ASSERT_TRUE(w.f.doc.MoveCurrentObjectTo(to));
  w.f.doc.DocListeners().Remove(&freed);
  bool gone = false;
  for (const RecordingListener::Call& call : freed.calls) gone = gone || call.hint == doc_hints::kNodeDestroyed;
  EXPECT_TRUE(gone);
  ASSERT_TRUE(w.f.doc.Undo(false));
  EXPECT_TRUE(w.f.doc.LastRestoreCounts().fields);
  EXPECT_EQ(StoredProject(w.f.doc), before_move);
}

// At a depth of two the step files swap and drop their oldest steps as the moves go on: every
// state still comes back, by the fields or by the snapshots.
TEST(UndoRestore, MovesPastTheHistorysDepthUndoAndRedoToEachState) {
  BlocksWorld w(5);
  w.f.app.Preferences().undoDepth = 2;
  std::vector<Bytes> states{StoredProject(w.f.doc)};
  for (int i = 1; i <= 6; ++i) {
    const double to[3] = {0.1 * i, 0.02, 0.05 * i};
    ASSERT_TRUE(w.f.doc.MoveCurrentObjectTo(to));
    states.push_back(StoredProject(w.f.doc));
  }
  std::size_t at = states.size() - 1;
  int fields = 0;
  while (w.f.doc.Undo(true)) {
    ASSERT_GT(at, 0u);
    --at;
    SCOPED_TRACE("undone to state " + std::to_string(at));
    ASSERT_TRUE(w.f.doc.Undo(false));
    fields += w.f.doc.LastRestoreCounts().fields ? 1 : 0;
    EXPECT_EQ(StoredProject(w.f.doc), states[at]);
  }
  EXPECT_LT(at, states.size() - 2);
  while (w.f.doc.Redo(true)) {
    ++at;
    SCOPED_TRACE("redone to state " + std::to_string(at));
    ASSERT_TRUE(w.f.doc.Redo(false));
    fields += w.f.doc.LastRestoreCounts().fields ? 1 : 0;
    EXPECT_EQ(StoredProject(w.f.doc), states[at]);
  }
  EXPECT_EQ(at, states.size() - 1);
  // The steps the swap of the files left where they were are taken by their fields.
  EXPECT_GT(fields, 0);
}

TEST(UndoRestore, AReplacedNodeIsToldAsGoneAndItsCopyAsNewAndTheCurrentObjectFollows) {
  BlocksWorld w(6);
  CCompObj* sized = w.blocks[0];  // current, the measuring tool's second point on it
  w.f.doc.GetRefPoints()->AttachToObject(sized, 2, {0.01, 0.02, 0.03});
  const double size[3] = {0.02, 0.03, 0.04};
  ASSERT_TRUE(w.f.doc.SetCurrentObjectSize(size));
  w.listener.calls.clear();
  ASSERT_TRUE(w.f.doc.Undo(false));
  CNodeObj* copy = w.rows[0]->GetChildAt(0);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, static_cast<CNodeObj*>(sized));
  EXPECT_EQ(w.f.doc.GetCurrentObject(), copy);
  EXPECT_EQ(copy->GetParent(), w.rows[0]);
  EXPECT_EQ(copy->GetDocument(), &w.f.doc);
  EXPECT_EQ(w.f.doc.GetRefPoints()->attached, copy);
  EXPECT_EQ(w.f.doc.GetRefPoints()->attachedIndex, 2);
  bool gone = false, told_new = false;
  for (const RecordingListener::Call& call : w.listener.calls) {
    // No notice of the whole model: only the replaced node and its copy are told of, and the
    // current object and the measuring points that the copy now holds.
    if (call.object == nullptr) EXPECT_EQ(call.hint & ~(doc_hints::kCurrentObject | doc_hints::kRefPoints), 0u);
    EXPECT_EQ(call.hint & doc_hints::kResetViews, 0u);
    gone = gone || (call.object == sized && call.hint == doc_hints::kNodeDestroyed);
    told_new = told_new || (call.object == copy && (call.hint & doc_hints::kTree) != 0);
  }
  EXPECT_TRUE(gone);
  EXPECT_TRUE(told_new);
  double back[3];
  copy->GetSize(back);
  EXPECT_NE(back[0], size[0]);
}

// Two blocks holding one notes object: the step's copy of one cannot be taken in alone (it would
// hold notes of its own), so the restore replaces the trees whole and the two still share.
TEST(UndoRestore, NodesSharingAPartAreNotReplacedApart) {
  BlocksWorld w(4);
  Ref<CNodeNotes> notes(new CNodeNotes);
  w.blocks[0]->SetNotes(notes.get());
  w.blocks[1]->SetNotes(notes.get());
  w.f.doc.ClearHistory();
  const Bytes opening = StoredProject(w.f.doc);
  const double size[3] = {0.02, 0.03, 0.04};
  ASSERT_TRUE(w.f.doc.SetCurrentObjectSize(size));
  ASSERT_TRUE(w.f.doc.Undo(false));
  EXPECT_TRUE(w.f.doc.LastRestoreCounts().whole);
  EXPECT_EQ(StoredProject(w.f.doc), opening);
  CCompObj* a = static_cast<CCompObj*>(w.f.doc.GetRoot()->GetInterior()->GetChildAt(0)->AsGroupObj()->GetChildAt(0));
  CCompObj* b = static_cast<CCompObj*>(w.f.doc.GetRoot()->GetInterior()->GetChildAt(1)->AsGroupObj()->GetChildAt(0));
  ASSERT_NE(a->GetNotes(), nullptr);
  EXPECT_EQ(a->GetNotes(), b->GetNotes());
}

TEST(UndoRestore, ManyStepsUndoneAndRedoneOneByOneGiveBackEachState) {
  BlocksWorld w(10);
  std::vector<Bytes> states{StoredProject(w.f.doc)};
  const std::vector<std::function<void()>> edits = {
      [&] {
        const double to[3] = {0.3, 0.02, 0.1};
        ASSERT_TRUE(w.f.doc.MoveCurrentObjectTo(to));
      },
      [&] { ASSERT_TRUE(w.f.doc.RenameCurrentObject("Moved")); },
      [&] { ASSERT_TRUE(w.f.doc.SetObjectHidden(w.blocks[5], true)); },
      [&] {
        CCommit commit = w.f.doc.Commit(CommitKind::kEdit, "Delete");
        commit.Stage(Change::kDeleted);
        w.f.doc.DetachObject(w.blocks[7], true);
        commit.Push();
        // A selection is no step: the next step holds it.
        w.MakeCurrent(w.blocks[4]);
      },
      [&] {
        const double to[3] = {0.1, 0.02, 0.3};
        ASSERT_TRUE(w.f.doc.MoveCurrentObjectTo(to));
      },
      [&] {
        const double size[3] = {0.05, 0.01, 0.05};
        ASSERT_TRUE(w.f.doc.SetCurrentObjectSize(size));
      },
  };
  for (const auto& edit : edits) {
    edit();
    states.push_back(StoredProject(w.f.doc));
  }
  for (std::size_t i = states.size() - 1; i-- > 0;) {
    SCOPED_TRACE("undo to state " + std::to_string(i));
    ASSERT_TRUE(w.f.doc.Undo(false));
    EXPECT_EQ(StoredProject(w.f.doc), states[i]);
  }
  EXPECT_FALSE(w.f.doc.Undo(true));
  for (std::size_t i = 1; i < states.size(); ++i) {
    SCOPED_TRACE("redo to state " + std::to_string(i));
    ASSERT_TRUE(w.f.doc.Redo(false));
    EXPECT_EQ(StoredProject(w.f.doc), states[i]);
  }
  EXPECT_FALSE(w.f.doc.Redo(true));
}

TEST(UndoRestore, ARecordNamesItsChildrenByPlaceAndTiesNodesThatNameOrShareAnother) {
  Ref<CGroupObj> top(new CGroupObj), copy(new CGroupObj);
  for (CGroupObj* g : {top.get(), copy.get()})
    for (const char* name : {"A", "B"}) {
      Ref<CCompObj> block(CreateCompObj(kPropsHS3, kGeomBox));
      block->Release();
      block->SetName(name);
      g->AddChild(block.get());
    }
  // The copy's second child carries notes the first shares.
  Ref<CNodeNotes> notes(new CNodeNotes);
  copy->GetChildAt(0)->SetNotes(notes.get());
  copy->GetChildAt(1)->SetNotes(notes.get());
  const TreePlaces a({top.get()}), b({copy.get()});
  ASSERT_TRUE(SameShape(a, b));
  NodeRecordWriter wa(a, nullptr), wb(b, nullptr);
  // The groups' records hold their children as places: equal although the children differ.
  EXPECT_EQ(wa.Write(*top), wb.Write(*copy));
  EXPECT_FALSE(wa.NamedOtherNodes());
  EXPECT_EQ(wa.Write(*top->GetChildAt(0)), wa.Write(*top->GetChildAt(0)));
  EXPECT_NE(wa.Write(*top->GetChildAt(0)), wa.Write(*top->GetChildAt(1)));
  wb.Write(*copy->GetChildAt(0));
  EXPECT_FALSE(wb.IsTied(copy->GetChildAt(0)));
  wb.Write(*copy->GetChildAt(1));
  EXPECT_TRUE(wb.IsTied(copy->GetChildAt(0)));
  EXPECT_TRUE(wb.IsTied(copy->GetChildAt(1)));
  EXPECT_FALSE(wa.IsTied(top->GetChildAt(0)));
  // Another shape: one more child.
  Ref<CGroupObj> more(new CGroupObj);
  copy->AddChild(more.get());
  EXPECT_FALSE(SameShape(a, TreePlaces({copy.get()})));
}

}  // namespace
}  // namespace modeller
