// The command rows that edit the model, each through one commit: run as the windows run them,
// each makes exactly one undo step, marks the project modified and tells the views its hints in
// their order; undo and redo give back the model's bytes before and after.
#include <gtest/gtest.h>

#include <functional>

#include "modeller/commands/clipboard_actions.hpp"
#include "modeller/commands/command_ids.hpp"
#include "modeller/commands/document_actions.hpp"
#include "modeller/commands/tests/box_project.hpp"
#include "modeller/commands/tests/memory_clipboard.hpp"
#include "modeller/commands/tests/model_bytes.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/geometry/comp_obj.hpp"

namespace modeller {
namespace {

using Bytes = std::vector<std::uint8_t>;

using testing::ModelBytes;

// The box project with the rows of the document's table, a clipboard and a prompt that answers
// Yes to the confirmations.
struct RowWorld {
  RowWorld() {
    f.app.Preferences().undoDepth = 20;
    f.app.SetPrompt(&prompt);
    testing::MakeBoxProject(f.doc);
    f.doc.SetModifiedFlag(false);
    f.doc.ClearHistory();
    state.document = [this] { return &f.doc; };
    state.clipboard = &memory.clipboard;
  }
  CNodeObj* Named(const char* name) {
    CGroupObj* interior = f.doc.GetRoot()->GetInterior();
    for (std::int32_t i = 0; i < interior->GetChildCount(); ++i)
      if (interior->GetChildAt(i)->GetName() == name) return interior->GetChildAt(i);
    return nullptr;
  }
  void MakeCurrent(const char* name) { ASSERT_TRUE(f.doc.SetCurrentObject(Named(name), true, true, true)) << name; }
  void Select(const char* name) {
    Named(name)->SetFlags(node_flags::kSelected, 0);
    f.doc.OnIdle();  // the rules read the marks of the last idle pass
  }

  doc_testing::DocFixture f;
  common::ScriptedPrompt prompt;
  testing::MemoryClipboard memory;
  DocumentCommandState state;
  actions::ActionTable table = MakeDocumentActions(state);
};

struct Told {
  const char* object;  // the name of the object named; "": none
  std::uint64_t hint;
};

TEST(CommitRowsTest, EachRowIsOneStepMarksModifiedAndTellsItsHintsInOrder) {
  using namespace doc_hints;
  struct Case {
    int id;
    std::function<void(RowWorld&)> setup;
    std::vector<Told> told;
  };
  const std::vector<Case> cases = {
      {32797, [](RowWorld& w) { w.MakeCurrent("Rack"); }, {{"", kTree}}},    // Increase Priority
      {32796, [](RowWorld& w) { w.MakeCurrent("Locked"); }, {{"", kTree}}},  // Decrease Priority
      {33070, [](RowWorld& w) { w.MakeCurrent("Rack"); }, {{"Rack", kCurrentData | kGeometry}}},  // Lock Position
      {cmd::kDisable, [](RowWorld& w) { w.MakeCurrent("Rack"); }, {{"", kTree}, {"Rack", kObjectProps | kModel}}},
      {cmd::kEnableAll, [](RowWorld&) {}, {{"", kTree}, {"", kObjectProps | kModel}}},
      {cmd::kResetOrigin,
       [](RowWorld& w) {
         Ref<CCompObj> block(CreateCompObj(kPropsTHV, kGeomBox));
         block->Release();
         block->Transform().Trans = {0.01, 0.02, 0.03};
         w.Named("Rack")->AsGroupObj()->AddChild(block.get());
         w.MakeCurrent("Rack");
       },
       {{"Rack", kMoved}}},
      {cmd::kHide, [](RowWorld& w) { w.MakeCurrent("Rack"); }, {{"Rack", kCurrentData}}},
      {cmd::kUnhideAll, [](RowWorld&) {}, {{"Package", kCurrentData}, {"Project Objects", kObjectProps}}},
      {32926, [](RowWorld& w) { w.MakeCurrent("Rack"); }, {{"Rack", kCurrentData}}},  // Wireframe
      {33017,  // Selected Delete
       [](RowWorld& w) {
         w.Select("Off");
         w.Select("Hidden");
         w.prompt.Then(common::PromptAnswer::Yes);
       },
       {{"", kTree | kObjects}}},
      {33018,  // Selected Disable
       [](RowWorld& w) {
         w.Select("Rack");
         w.prompt.Then(common::PromptAnswer::Yes);
       },
       {{"", kTree}, {"", kTree | kObjects}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    RowWorld w;
    c.setup(w);
    const actions::Action* row = w.table.Find(c.id);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->IsEnabled());
    const Bytes before = ModelBytes(w.f.doc);
    const std::int32_t steps = w.f.doc.UndoPosition();
    doc_testing::RecordingListener listener;
    w.f.doc.DocListeners().Add(&listener);
    row->run();
    w.f.doc.DocListeners().Remove(&listener);
    // A deleted node tells of its end itself when its last holder lets it go.
    std::erase_if(listener.calls, [](const auto& call) { return call.hint == kNodeDestroyed; });
    EXPECT_EQ(w.f.doc.UndoPosition(), steps + 1);
    EXPECT_EQ(w.f.doc.IsModified(), c.id != cmd::kHide && c.id != cmd::kUnhideAll) << "hiding is view state";
    std::string calls;
    for (const auto& call : listener.calls) calls += call.name + ":" + std::to_string(call.hint) + " ";
    ASSERT_EQ(listener.calls.size(), c.told.size()) << calls;
    for (std::size_t i = 0; i < c.told.size(); ++i) {
      EXPECT_EQ(listener.calls[i].name, c.told[i].object) << i;
      EXPECT_EQ(listener.calls[i].hint, c.told[i].hint) << i << " " << calls;
    }
    const Bytes after = ModelBytes(w.f.doc);
    EXPECT_NE(after, before);
    ASSERT_TRUE(w.f.doc.Undo(false));
    EXPECT_EQ(ModelBytes(w.f.doc), before);
    ASSERT_TRUE(w.f.doc.Redo(false));
    EXPECT_EQ(ModelBytes(w.f.doc), after);
  }
}

// Delete and Paste change the current object in the same held level: one notification, the
// edit's hints with the current object's.
TEST(CommitRowsTest, DeleteAndPasteAreOneStepEach) {
  RowWorld w;
  w.MakeCurrent("Rack");
  const Bytes start = ModelBytes(w.f.doc);
  ASSERT_TRUE(CopyCurrentObject(w.f.doc, w.memory.clipboard));
  ASSERT_TRUE(PasteObject(w.f.doc, w.memory.clipboard));
  EXPECT_EQ(w.f.doc.UndoPosition(), 1);
  EXPECT_TRUE(w.f.doc.IsModified());
  const Bytes pasted = ModelBytes(w.f.doc);
  w.f.doc.SetModifiedFlag(false);
  ASSERT_TRUE(DeleteCurrentObject(w.f.doc, w.memory.clipboard, false));
  EXPECT_EQ(w.f.doc.UndoPosition(), 2);
  EXPECT_TRUE(w.f.doc.IsModified());
  ASSERT_TRUE(w.f.doc.Undo(false));
  EXPECT_EQ(ModelBytes(w.f.doc), pasted);
  ASSERT_TRUE(w.f.doc.Undo(false));
  EXPECT_EQ(ModelBytes(w.f.doc), start);
}

}  // namespace
}  // namespace modeller
