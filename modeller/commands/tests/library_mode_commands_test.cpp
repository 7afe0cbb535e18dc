#include <gtest/gtest.h>

#include <cstring>

#include "modeller/commands/clipboard_actions.hpp"
#include "modeller/commands/tests/memory_clipboard.hpp"
#include "modeller/commands/command_ids.hpp"
#include "modeller/app/document_dialogs.hpp"
#include "modeller/commands/document_actions.hpp"
#include "modeller/commands/insert_object.hpp"
#include "modeller/commands/objects_tree.hpp"
#include "modeller/commands/tests/box_project.hpp"
#include "modeller/commands/tree_moves.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/props_hooks.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {
namespace {

using testing::AddGroup;

const char* const kGridZonesInLibrary =
    "The copied object contains Grid Zone components,\nwhich are  not allowed in Objects Libraries.\nDelete Grid "
    "Zones from the object and try again.";

bool SameId(const CNodeObj* a, const CNodeObj* b) { return std::memcmp(&a->GetId(), &b->GetId(), sizeof(GUID)) == 0; }

// The box project with an objects library in edit beside it: "Fan Tray" (holding "Bracket")
// and "Sink", both open.
struct LibraryModeCommandsTest : ::testing::Test {
  LibraryModeCommandsTest() {
    app.SetClock([] { return 1000u; });
    app.SetPrompt(&prompt);
    app.objectsLibrary = [this] { return &library; };
    library.New();
    tray = AddGroup(*library.GetRoot(), "Fan Tray");
    AddGroup(*tray, "Bracket");
    sink = AddGroup(*library.GetRoot(), "Sink");
    // Open groups take drops inside.
    for (CGroupObj* g : {tray, sink}) g->SetFlags(0, node_flags::kCollapsed);
    testing::MakeBoxProject(doc);
    interior = doc.GetRoot()->GetInterior();
    block = testing::AddHeatSourceBlock(*interior);
    EXPECT_TRUE(doc.BeginLibraryEdit());
  }
  // A drop as the objects manager does it.
  int Drop(CNodeObj* source, CNodeObj* target, bool ctrl = false) {
    BeginTreeDrag(doc);
    const int result = MoveObjectInTree(doc, source, target, false, ctrl);
    if (result == kDropRefused) CancelTreeDrag(doc);
    return result;
  }
  CGroupObj* ZoneGroup() {
    CGroupObj* zone = AddGroup(*interior, "Zone");
    zone->CreateObjectGrid(0);
    return zone;
  }

  CAppContext app;
  common::ScriptedPrompt prompt;
  CObjLib library{app.TempFolder(), 10};
  CKelviaDoc doc{app};
  testing::MemoryClipboard memory;
  ObjectClipboard& clipboard = memory.clipboard;
  CGroupObj* tray = nullptr;
  CGroupObj* sink = nullptr;
  CGroupObj* interior = nullptr;
  CNodeObj* block = nullptr;
};

TEST_F(LibraryModeCommandsTest, TheTreeShowsTheLibraryInEditFirst) {
  const std::vector<ObjectsTreeItem> top = BuildObjectsTree(doc);
  ASSERT_GE(top.size(), 2u);
  EXPECT_EQ(top[0].text, "Library Objects - []");
  EXPECT_EQ(top[0].node, library.GetRoot());
  ASSERT_EQ(top[0].children.size(), 2u);
  EXPECT_EQ(top[0].children[0].text, "Fan Tray");
  EXPECT_EQ(top[0].children[0].children.at(0).text, "Bracket");
  EXPECT_EQ(top[1].text, "Project Objects");
  doc.LeaveLibraryEdit();
  EXPECT_EQ(BuildObjectsTree(doc).at(0).text, "Project Objects");
}

TEST_F(LibraryModeCommandsTest, ACopyIntoTheLibraryIsTheLibrarysChangeAloneAndKeepsTheSourcesIds) {
  ASSERT_EQ(MoveObjectInTree(doc, block, tray, true, false), kDropCopies);
  ASSERT_EQ(Drop(block, tray), kDropCopies);
  CNodeObj* copy = tray->GetChildAt(0);
  EXPECT_EQ(copy->GetName(), "Block");
  EXPECT_TRUE(SameId(copy, block));  // the library's copy is found from the model by its ids
  EXPECT_EQ(block->GetParent(), interior);
  EXPECT_EQ(library.modified, 1);
  EXPECT_EQ(library.History().Position(), 1);
  EXPECT_FALSE(doc.IsModified());  // the project did not change
  EXPECT_EQ(doc.UndoPosition(), 0);
  EXPECT_EQ(doc.GetCurrentObject(), copy);
  ASSERT_TRUE(doc.Undo(false));
  EXPECT_EQ(library.GetRoot()->GetChildAt(0)->AsGroupObj()->GetChildCount(), 1);  // Bracket alone
}

TEST_F(LibraryModeCommandsTest, AMoveIntoTheLibraryChangesBoth) {
  ASSERT_EQ(Drop(block, sink, /*ctrl=*/true), kDropMoves);
  EXPECT_EQ(interior->FindChildByName("Block"), nullptr);
  ASSERT_EQ(sink->GetChildCount(), 1);
  EXPECT_EQ(library.modified, 1);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.UndoPosition(), 1);
  EXPECT_EQ(library.History().Position(), 1);
}

TEST_F(LibraryModeCommandsTest, ALibraryObjectDroppedIntoTheModelIsCopiedToItsOrigin) {
  CGroupObj* rack = interior->FindChildByName("Rack")->AsGroupObj();
  rack->SetFlags(0, node_flags::kCollapsed);
  ASSERT_EQ(MoveObjectInTree(doc, sink, rack, true, /*across=*/true), kDropCopies);  // Ctrl moves nothing out
  ASSERT_EQ(Drop(sink, rack, true), kDropCopies);
  CNodeObj* copy = rack->GetChildAt(0);
  EXPECT_EQ(copy->GetName(), "Sink");
  EXPECT_EQ(copy->GetTransform().Trans, (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(library.GetRoot()->GetChildCount(), 2);
  EXPECT_EQ(library.modified, 0);
  EXPECT_EQ(library.History().Position(), 0);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.UndoPosition(), 1);
  EXPECT_EQ(doc.GetEditMode(), 0);  // the copy is current, in the model
}

TEST_F(LibraryModeCommandsTest, AMoveWithinTheLibraryLeavesTheProjectAlone) {
  ASSERT_EQ(Drop(sink, tray), kDropMoves);
  EXPECT_EQ(sink->GetParent(), tray);
  EXPECT_EQ(library.modified, 1);
  EXPECT_EQ(library.History().Position(), 1);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.UndoPosition(), 0);
}

TEST_F(LibraryModeCommandsTest, RefusedDropsLeaveBothHistoriesBalanced) {
  CGroupObj* zone = ZoneGroup();
  ASSERT_EQ(Drop(zone, tray), kDropRefused);
  EXPECT_EQ(prompt.last(), kGridZonesInLibrary);
  EXPECT_EQ(Drop(tray, tray->GetChildAt(0)), kDropRefused);  // onto its own part
  EXPECT_EQ(library.modified, 0);
  EXPECT_EQ(library.History().Position(), 0);
  EXPECT_EQ(doc.UndoPosition(), 0);
  // Nothing was left open: the next change of each is recorded on its own.
  ASSERT_EQ(Drop(sink, tray), kDropMoves);
  EXPECT_EQ(library.History().Position(), 1);
  doc.SetCurrentObject(block, true, true, true);
  ASSERT_TRUE(doc.RenameCurrentObject("Block 2"));
  EXPECT_EQ(doc.UndoPosition(), 1);
}

TEST_F(LibraryModeCommandsTest, PasteAndDeleteOnALibraryObjectUseTheLibrarysHistory) {
  ASSERT_TRUE(doc.SetCurrentObject(block, true, true, true));
  ASSERT_TRUE(CopyCurrentObject(doc, clipboard));
  ASSERT_TRUE(doc.SetCurrentObject(sink, true, true, true));
  ASSERT_TRUE(PasteObject(doc, clipboard));
  CNodeObj* pasted = doc.GetCurrentObject();
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(doc.GetContainerKind(pasted), ContainerKind::LibraryObject);
  EXPECT_EQ(library.modified, 1);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.UndoPosition(), 0);

  const std::int32_t objects = pasted->GetParent()->GetChildCount();
  ASSERT_TRUE(DeleteCurrentObject(doc, clipboard, /*confirm=*/false));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(library.History().Position(), 2);
  ASSERT_TRUE(doc.Undo(false));  // the deleted object comes back, in the library
  ASSERT_NE(doc.GetCurrentObject(), nullptr);
  EXPECT_EQ(doc.GetContainerKind(doc.GetCurrentObject()), ContainerKind::LibraryObject);
  EXPECT_EQ(doc.GetCurrentObject()->GetParent()->GetChildCount(), objects);
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(LibraryModeCommandsTest, AGridZoneIsNotPastedIntoTheLibrary) {
  CGroupObj* zone = ZoneGroup();
  ASSERT_TRUE(doc.SetCurrentObject(zone, true, true, true));
  ASSERT_TRUE(CopyCurrentObject(doc, clipboard));
  ASSERT_TRUE(doc.SetCurrentObject(sink, true, true, true));
  EXPECT_FALSE(PasteObject(doc, clipboard));
  EXPECT_EQ(prompt.last(), kGridZonesInLibrary);
  EXPECT_EQ(library.modified, 0);
}

TEST_F(LibraryModeCommandsTest, DisableAndHideOfALibraryObjectAreTheLibrarysChanges) {
  DocumentCommandState state;
  state.document = [this] { return &doc; };
  actions::ActionTable table = MakeDocumentActions(state, [] {});
  ASSERT_TRUE(doc.SetCurrentObject(sink, true, true, true));
  table.Find(cmd::kDisable)->run();
  table.Find(cmd::kHide)->run();
  EXPECT_TRUE(sink->HasFlags(node_flags::kDisabled | node_flags::kHidden));
  // Marked on the library, which is saved with it: the project knows nothing of it.
  EXPECT_EQ(library.modified, 1);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.UndoPosition(), 0);
  EXPECT_EQ(library.History().Position(), 2);
  ASSERT_TRUE(table.Find(cmd::kUndo)->IsEnabled());
  table.Find(cmd::kUndo)->run();
  table.Find(cmd::kUndo)->run();
  EXPECT_FALSE(library.GetRoot()->GetChildAt(1)->HasFlags(node_flags::kDisabled));
  EXPECT_FALSE(library.GetRoot()->GetChildAt(1)->HasFlags(node_flags::kHidden));
}

TEST_F(LibraryModeCommandsTest, APropertyDialogOnALibraryObjectEndsInTheLibrarysHistory) {
  Ref<CCompObj> made(CreateCompObj(kPropsSBL, kGeomBox));
  made->SetName("Spreader");
  made->Release();
  sink->AddChild(made.get());
  // The window layer makes the dialogs; the document keeps only the address.
  static int dialog = 0;
  PropsKindHooks hooks;
  hooks.create_property_panel = [](CModelProps&, CCompObj*, IModelDocument*, CParentWindow*) {
    return static_cast<CPropertyPanel*>(static_cast<void*>(&dialog));
  };
  RegisterPropsKindHooks(kPropsSBL, hooks);
  ASSERT_TRUE(doc.SetCurrentObject(made.get(), true, true, true));
  const bool shown = doc.ShowCurrentObjectDialog(nullptr);
  RegisterPropsKindHooks(kPropsSBL, {});
  ASSERT_TRUE(shown);
  made->SetName("Copper Spreader");  // what the dialog's OK applies
  doc.FinishObjectDialog(true);
  EXPECT_EQ(library.modified, 1);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.UndoPosition(), 0);
  ASSERT_TRUE(doc.Undo(false));
  EXPECT_EQ(library.GetRoot()->GetChildAt(1)->AsGroupObj()->GetChildAt(0)->GetName(), "Spreader");
}

TEST_F(LibraryModeCommandsTest, ANewObjectGoesIntoTheSelectedLibraryObjectAsTheLibrarysChange) {
  app.viewMouseTool = [] { return 0; };  // a view to insert in, its select tool on
  ASSERT_TRUE(doc.SetCurrentObject(sink, true, true, true));
  EXPECT_FALSE(doc.CanInsertObjects());  // nothing chosen to insert into
  doc.ToggleSelection(sink, false);
  ASSERT_EQ(doc.GetInsertionGroup(), sink);
  ASSERT_TRUE(doc.CanInsertObjects());
  Ref<CNodeObj> made(CreateCompObj(kPropsSBL, kGeomBox));
  made->Release();
  ASSERT_TRUE(InsertNewObject(doc, made));
  EXPECT_EQ(made->GetParent(), sink);
  EXPECT_EQ(doc.GetCurrentObject(), made.get());
  EXPECT_EQ(library.modified, 1);
  EXPECT_EQ(library.History().Position(), 1);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.UndoPosition(), 0);
}

TEST_F(LibraryModeCommandsTest, AssembleAndDisassembleOfLibraryObjectsAreTheLibrarysChanges) {
  DocumentCommandState state;
  state.document = [this] { return &doc; };
  actions::ActionTable table = MakeDocumentActions(state, [] {});
  ASSERT_TRUE(doc.SetCurrentObject(sink, true, true, true));
  CGroupObj* base = AddGroup(*library.GetRoot(), "Base");
  for (CGroupObj* g : {sink, base}) g->SetFlags(node_flags::kSelected, 0);
  doc.OnIdle();
  ASSERT_TRUE(table.Find(32785)->IsEnabled());
  table.Find(32785)->run();  // Assemble: both under one new group of the library
  CNodeObj* assembled = doc.GetCurrentObject();
  ASSERT_NE(assembled, nullptr);
  EXPECT_EQ(assembled->GetParent(), library.GetRoot());
  EXPECT_EQ(sink->GetParent(), assembled);
  EXPECT_EQ(library.History().Position(), 1);
  EXPECT_EQ(library.modified, 1);
  table.Find(32790)->run();  // Disassemble it again
  EXPECT_EQ(sink->GetParent(), library.GetRoot());
  EXPECT_EQ(library.History().Position(), 2);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.UndoPosition(), 0);
}

TEST_F(LibraryModeCommandsTest, MovingTheMarkedObjectsOfALibraryObjectIsTheLibrarysChange) {
  Ref<CCompObj> made(CreateCompObj(kPropsSBL, kGeomBox));
  made->Release();
  sink->AddChild(made.get());
  DocumentDialogHooks hooks;
  hooks.moveBy = [](CKelviaDoc&) { return std::optional<std::array<double, 3>>({0.01, 0, 0}); };
  DocumentCommandState state;
  state.document = [this] { return &doc; };
  state.dialogs = &hooks;
  actions::ActionTable table = MakeDocumentActions(state, [] {});
  ASSERT_TRUE(doc.SetCurrentObject(sink, true, true, true));
  made->SetFlags(node_flags::kSelected, 0);
  doc.OnIdle();
  const bool enabled = table.Find(33013)->IsEnabled();
  if (enabled) table.Find(33013)->run();  // Selected Move by 10 mm
  ASSERT_TRUE(enabled);
  EXPECT_DOUBLE_EQ(made->GetTransform().Trans[0], 0.01);
  EXPECT_EQ(library.modified, 1);
  EXPECT_EQ(library.History().Position(), 1);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.UndoPosition(), 0);
}

TEST_F(LibraryModeCommandsTest, SelectedDeleteOfMarkedLibraryObjectsMarksTheLibrary) {
  DocumentCommandState state;
  state.document = [this] { return &doc; };
  actions::ActionTable table = MakeDocumentActions(state, [] {});
  ASSERT_TRUE(doc.SetCurrentObject(sink, true, true, true));
  Ref<CCompObj> made(CreateCompObj(kPropsSBL, kGeomBox));
  made->Release();
  sink->AddChild(made.get());
  made->SetFlags(node_flags::kSelected, 0);
  doc.OnIdle();
  prompt.Then(common::PromptAnswer::Yes);
  ASSERT_TRUE(table.Find(33017)->IsEnabled());
  table.Find(33017)->run();
  EXPECT_EQ(sink->GetChildCount(), 0);
  EXPECT_EQ(library.modified, 1);
  EXPECT_FALSE(doc.IsModified());
}

}  // namespace
}  // namespace modeller
