// The rules of the document's rows over the dialog flag, the grid mode, the selection, the
// current object's flags and the drop-down lists' last commands; then the assembly, priority,
// lock, dialog and selection commands with the pointers, steps and lists they must not leave
// behind.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "modeller/profile/app_profile.hpp"
#include "modeller/commands/document_actions.hpp"
#include "common/appearance/visual_props.hpp"
#include "modeller/commands/command_ids.hpp"
#include "modeller/app/document_dialogs.hpp"
#include "modeller/commands/import_actions.hpp"
#include "modeller/commands/insert_tables.hpp"
#include "modeller/commands/node_rule_flags.hpp"
#include "modeller/commands/selection_actions.hpp"
#include "modeller/commands/tests/box_project.hpp"
#include "modeller/imports/rack-table/import_racks.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/parametric/obj_array.hpp"
#include "modeller/objects/parametric/parametric_hooks.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"

namespace modeller {

// The window layer defines the dialogs; these tests need only their addresses.
class CPropertyPanel {};

namespace {

using namespace rule_flags;

struct CommandsFixture : ::testing::Test {
  CommandsFixture() {
    RegisterParametricKinds();
    f.app.SetPrompt(&prompt);
    testing::MakeBoxProject(f.doc);
    f.doc.SetModifiedFlag(false);
    state.document = [this] { return &f.doc; };
    state.profile = &profile;
    state.dialogs = &dialogs;
    f.doc.OnIdle();
  }
  const actions::Action& Row(int id) {
    const actions::Action* row = table.Find(id);
    EXPECT_NE(row, nullptr) << id;
    return *row;
  }
  void Run(int id) {
    ASSERT_TRUE(Row(id).IsEnabled()) << id;
    Row(id).run();
    f.doc.OnIdle();
  }
  CGroupObj* Interior() { return f.doc.GetRoot()->GetInterior(); }
  CNodeObj* Named(const char* name) { return Interior()->FindChildByName(name); }
  CNodeObj* AddBlock(CGroupObj& parent, const char* name, double x, double y, double z) {
    Ref<CCompObj> block(CreateCompObj(kPropsSBL, kGeomBox));
    block->Release();
    block->SetName(name);
    const double size[3] = {0.01, 0.02, 0.03};
    block->SetSize(size);
    CTransform at;
    at.Trans = {x, y, z};
    block->SetTransform(at);
    parent.AddChild(block.get());
    return block.get();
  }
  void Current(CNodeObj* node) { ASSERT_TRUE(f.doc.SetCurrentObject(node, true, true, true)); }
  void Select(std::vector<CNodeObj*> nodes) {
    for (CNodeObj* n : nodes) n->SetFlags(node_flags::kSelected, 0);
    f.doc.OnIdle();
  }

  doc_testing::DocFixture f;
  common::ScriptedPrompt prompt;
  CAppProfile profile;
  DocumentDialogHooks dialogs;
  DocumentCommandState state;
  actions::ActionTable table = MakeDocumentActions(state);
  CPropertyPanel panel;
};

// One row a case: what the state is, and whether the row is enabled and checked then.
TEST_F(CommandsFixture, TheRulesOfTheRows) {
  struct Case {
    const char* what;
    std::function<void(CommandsFixture&)> set;
    int id;
    bool enabled;
    std::optional<bool> checked = std::nullopt;
  };
  const auto current = [](const char* name) { return [name](CommandsFixture& t) { t.Current(t.Named(name)); }; };
  const auto with = [](std::function<void(CommandsFixture&)> a, std::function<void(CommandsFixture&)> b) {
    return [a, b](CommandsFixture& t) { a(t), b(t); };
  };
  const auto dialog = [](CommandsFixture& t) { t.f.doc.SetObjectDialogOpen(true); };
  const auto selection = [](CommandsFixture& t) { t.Select({t.Named("Rack")}); };
  const auto grid_mode = [](CommandsFixture& t) { t.Current(t.f.doc.GetRoot()), t.f.doc.SetEditMode(2); };
  const auto flagged = [](const char* name, std::uint32_t flags) {
    return [name, flags](CommandsFixture& t) { t.Named(name)->SetFlags(flags, 0), t.Current(t.Named(name)); };
  };
  const Case cases[] = {
      {"Assemble without a selection", nullptr, 32785, false},
      {"Assemble with one", selection, 32785, true},
      {"Assemble while a dialog is open", with(selection, dialog), 32785, false},
      {"Disassemble a group with children", current("Rack"), 32790, true},
      {"Disassemble an empty group", current("Hidden"), 32790, false},
      {"Disassemble a group that may not be", flagged("Rack", kNoDisassemble), 32790, false},
      {"Convert a plain group", current("Rack"), 32795, false},
      {"Increase the last child's priority", current("Hidden"), 32797, false},
      {"Decrease the last child's priority", current("Hidden"), 32796, true},
      {"Decrease the first child's priority", current("Rack"), 32796, false},
      {"Increase the first child's priority", current("Rack"), 32797, true},
      {"Priorities while a dialog is open", with(current("Rack"), dialog), 32797, false},
      {"Lock Position of a locked object", current("Locked"), 33070, true, true},
      {"Lock Position of a free object", current("Rack"), 33070, true, false},
      {"Lock Position of an object that may not be deleted", flagged("Rack", kNoDelete), 33070, false},
      {"Prisms Baffle", nullptr, 33011, false},
      {"Insert a block", nullptr, 32842, true},
      {"Insert a block in grid mode", grid_mode, 32842, false},
      {"Insert a block while a dialog is open", dialog, 32842, false},
      {"A grid zone in grid mode", grid_mode, 33008, false},
      {"Axial Fan, the fans' last command", [](CommandsFixture& t) { t.profile.SetLastMenuCommand(3, 32828); }, 32828,
       true, true},
      {"Flow Source, not the fans' last command", [](CommandsFixture& t) { t.profile.SetLastMenuCommand(3, 32828); },
       32829, true, false},
      {"Properties of a block without its dialog", [](CommandsFixture& t) { t.Current(t.AddBlock(*t.Interior(), "B", 0, 0, 0)); },
       32798, false},
      {"A constructor without its dialog", nullptr, 32781, false},
      {"Objects Array of an interior group", current("Rack"), 32948, true},
      {"Objects Array of a project object",
       [](CommandsFixture& t) { t.Current(t.f.doc.GetProjectObjects()->FindChildByName("Spare")); }, 32948, true},
      {"Objects Array of an object that may not be copied", flagged("Rack", kNoCopy), 32948, false},
      {"Objects Array while a dialog is open", with(current("Rack"), dialog), 32948, false},
      {"Objects Array while the library synchronisation is open",
       with(current("Rack"), [](CommandsFixture& t) { t.f.doc.SetSyncDialog([] {}); }), 32948, false},
      {"Objects Array without a current object", nullptr, 32948, false},
      {"Objects Array of a vent on an enclosure side",
       [](CommandsFixture& t) {
         Ref<CCompObj> vent(CreateCompObj(kPropsEVT, kGeomRect));
         vent->Release();
         t.f.doc.GetRoot()->GetEnclosure()->GetSide(0)->AddChild(vent.get());
         t.Current(vent.get());
       },
       32948, false},
      {"Selected Delete with a selection", selection, 33017, true},
      {"Selected Delete without", nullptr, 33017, false},
      {"Selected Disable with a selection", selection, 33018, true},
      // Last: it adds a child to the interior.
      {"Convert a heat sink, which may not be broken up",
       [](CommandsFixture& t) {
         Ref<CNodeObj> sink = (*FindInsertMaker(32949))(t.f.doc);
         t.Interior()->AddChild(sink.get());
         t.Current(sink.get());
       },
       32795, false},
      {"Objects Array of a part of a heat sink",
       [](CommandsFixture& t) {
         CGroupObj* sink = t.Interior()->GetChildAt(t.Interior()->GetChildCount() - 1)->AsGroupObj();
         t.Current(sink->GetChildAt(0));
       },
       32948, false},
  };
  for (const Case& c : cases) {
    CommandsFixture& t = *this;
    t.f.doc.SetObjectDialogOpen(false);
    t.f.doc.SetSyncDialog(nullptr);
    if (t.f.doc.GetEditMode() != 0) t.f.doc.SetEditMode(0);
    t.f.doc.SetCurrentObject(nullptr, true, true, true);
    for (CNodeObj* n : {t.Named("Rack"), t.Named("Hidden")})
      n->SetFlags(0, node_flags::kSelected | kNoDelete | kNoDisassemble | kNoCopy);
    t.profile.SetLastMenuCommand(3, -1);
    t.f.doc.OnIdle();
    if (c.set) c.set(t);
    EXPECT_EQ(Row(c.id).IsEnabled(), c.enabled) << c.what;
    if (c.checked) {
      EXPECT_EQ(Row(c.id).IsChecked(), *c.checked) << c.what;
    }
  }
}

// The library synchronisation holds the model's objects: an objects array run past its rule
// (a queued command) makes no array and opens no dialog.
TEST_F(CommandsFixture, NoObjectsArrayIsMadeWhileTheLibrarySynchronisationIsOpen) {
  Current(Named("Rack"));
  f.doc.SetSyncDialog([] {});
  const std::int32_t steps = f.doc.UndoPosition();
  Row(32948).run();
  f.doc.OnIdle();
  EXPECT_EQ(Named("Rack")->GetParent(), Interior());
  EXPECT_EQ(f.doc.GetCurrentObject(), Named("Rack"));
  EXPECT_FALSE(f.doc.IsObjectDialogOpen());
  EXPECT_EQ(f.doc.UndoPosition(), steps);
  f.doc.SetSyncDialog(nullptr);
}

// Two blocks of one group become one group at the corner of their box, each where it was.
TEST_F(CommandsFixture, AssembleMakesOneGroupAtTheCornerOfTheirBox) {
  CNodeObj* a = AddBlock(*Interior(), "A", 0.1, 0.2, 0.3);
  CNodeObj* b = AddBlock(*Interior(), "B", 0.2, 0.1, 0.35);
  Select({a, b});
  Run(32785);
  CGroupObj* group = f.doc.GetCurrentObject()->AsGroupObj();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetName(), "Obj-1");
  EXPECT_EQ(group->GetParent(), Interior());
  EXPECT_EQ(group->GetTransform().Trans, (std::array<double, 3>{0.1, 0.1, 0.3}));
  ASSERT_EQ(group->GetChildCount(), 2);
  CTransform placed;
  placed.SetProduct(group->GetTransform(), a->GetTransform());
  EXPECT_NEAR(placed.Trans[0], 0.1, 1e-12);
  EXPECT_NEAR(placed.Trans[1], 0.2, 1e-12);
  EXPECT_FALSE(a->HasFlags(node_flags::kSelected));
  EXPECT_TRUE(f.doc.IsModified());
  EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(CommandsFixture, AssembleRefusals) {
  CNodeObj* here = AddBlock(*Interior(), "A", 0, 0, 0);
  CNodeObj* there = AddBlock(*Named("Rack")->AsGroupObj(), "B", 0, 0, 0);
  Select({here, there});
  const std::int32_t children = Interior()->GetChildCount();
  Run(32785);
  EXPECT_EQ(prompt.last(), "Unable to assemble selected objects.\nAll selected objects should be at the same level of the model tree");
  there->SetFlags(0, node_flags::kSelected);
  CNodeObj* vent = f.doc.GetRoot()->GetEnclosure()->GetSide(0);
  // A side item among the interior's children: the interior and enclosure kinds do not mix.
  Ref<CCompObj> patch(CreateCompObj(kPropsEVT, kGeomRect));
  patch->Release();
  Interior()->AddChild(patch.get());
  Select({patch.get()});
  Run(32785);
  EXPECT_EQ(prompt.last(), "Unable to assemble selected objects.\nInterior and Enclosure components cannot be assembled in the same complex object");
  EXPECT_EQ(Interior()->GetChildCount(), children + 1);
  // Objects that may not be deleted leave the list unselected; none left: nothing.
  prompt.clear();
  for (CNodeObj* n : std::vector<CNodeObj*>{here, patch.get()}) n->SetFlags(kNoDelete, 0);
  Run(32785);
  EXPECT_FALSE(here->HasFlags(node_flags::kSelected));
  EXPECT_EQ(Interior()->GetChildCount(), children + 1);
  EXPECT_TRUE(prompt.shown().empty());
  (void)vent;
}

// The children of a dissolved group take its place in order; a taken name gets the next
// number; the document keeps no pointer into the group that went.
TEST_F(CommandsFixture, DisassemblePutsTheChildrenInItsPlaceAndForgetsTheGroup) {
  CGroupObj* group = testing::AddGroup(*Interior(), "G");
  Interior()->MoveChild(Interior()->IndexOfChild(group), 2);
  CTransform at;
  at.Trans = {0.1, 0, 0};
  group->SetTransform(at);
  AddBlock(*group, "X", 0, 0, 0);
  AddBlock(*group, "Rack", 0.01, 0, 0);
  AddBlock(*group, "Z", 0.02, 0, 0);
  f.doc.ForceInsertionGroup(group);
  Current(group);
  Run(32790);
  EXPECT_EQ(Interior()->GetChildAt(2)->GetName(), "X");
  EXPECT_EQ(Interior()->GetChildAt(3)->GetName(), "Rack-1");
  EXPECT_EQ(Interior()->GetChildAt(4)->GetName(), "Z");
  EXPECT_NEAR(Interior()->GetChildAt(3)->GetTransform().Trans[0], 0.11, 1e-12);
  EXPECT_EQ(f.doc.GetInsertionGroup(), nullptr);
  EXPECT_EQ(f.doc.GetCurrentObject(), Interior()->GetChildAt(2));
}

TEST_F(CommandsFixture, ConvertToComplexKeepsThePartsAsAPlainGroup) {
  Ref<CNodeObj> sink = (*FindInsertMaker(32828))(f.doc);  // a fan may be broken up, a sink not
  Interior()->AddChild(sink.get());
  const std::int32_t parts = sink->AsParametric()->GetGeneratedCount();
  ASSERT_GT(parts, 0);
  f.doc.ForceInsertionGroup(sink->AsGroupObj());
  Current(sink.get());
  Run(32795);
  CGroupObj* plain = f.doc.GetCurrentObject()->AsGroupObj();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->AsParametric(), nullptr);
  EXPECT_EQ(plain->GetChildCount(), parts);
  EXPECT_EQ(f.doc.GetInsertionGroup(), nullptr);
}

TEST_F(CommandsFixture, PrioritiesMoveOnePlaceAndLockPositionMarksTheProject) {
  Current(Named("Rack"));
  Run(32797);
  EXPECT_EQ(Interior()->IndexOfChild(Named("Rack")), 1);
  Run(32796);
  EXPECT_EQ(Interior()->IndexOfChild(Named("Rack")), 0);
  f.doc.SetModifiedFlag(false);
  Run(33070);
  EXPECT_TRUE(Named("Rack")->HasFlags(node_flags::kPositionLocked));
  EXPECT_TRUE(f.doc.IsModified());  // else Save stays disabled and the flag is lost at closing
}

// A property dialog that could not be created leaves no open step and no dialog flag: the next
// edit is a step of its own.
TEST_F(CommandsFixture, ADialogNotCreatedLeavesNoStepOpen) {
  CNodeObj* block = AddBlock(*Interior(), "B", 0, 0, 0);
  PropsKindHooks hooks;
  hooks.create_property_panel = [](CModelProps&, CCompObj*, IModelDocument*, CParentWindow*) -> CPropertyPanel* { return nullptr; };
  RegisterPropsKindHooks(kPropsSBL, hooks);
  Current(block);
  f.doc.SetArrayInsert(true);
  Run(32798);
  RegisterPropsKindHooks(kPropsSBL, {});
  EXPECT_FALSE(f.doc.IsObjectDialogOpen());
  EXPECT_FALSE(f.doc.IsArrayInsert());
  const std::int32_t steps = f.doc.UndoPosition();
  Run(32842);
  EXPECT_EQ(f.doc.UndoPosition(), steps + 1);
}

// The array stands where its pattern stood, named like it; Cancel in its dialog puts the
// pattern back there; OK keeps it; without a dialog it stays as made and nothing is left open.
TEST_F(CommandsFixture, AnObjectsArrayTakesItsPatternsPlaceAndCancelPutsThePatternBack) {
  CNodeObj* block = AddBlock(*Interior(), "B", 0.1, 0.2, 0.05);
  Interior()->MoveChild(Interior()->IndexOfChild(block), 1);
  const std::int32_t children = Interior()->GetChildCount();
  ParametricKindHooks dialog;
  dialog.create_property_panel = [this](CParametricObj&, IModelDocument*, CParentWindow*) { return &panel; };
  RegisterParametricKindHooks(CObjArrayObj::kClass.name, dialog);
  for (const bool ok : {false, true}) {
    Current(block);
    const std::int32_t steps = f.doc.UndoPosition();
    Run(32948);
    CNodeObj* made = Interior()->GetChildAt(1);
    auto* array = dynamic_cast<CObjArrayObj*>(made);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->GetName(), "B");
    EXPECT_EQ(array->GetPattern(), block);
    EXPECT_EQ(block->GetParent(), nullptr);
    EXPECT_EQ(array->GetTransform().Trans, (std::array<double, 3>{0.1, 0.2, 0.05}));
    EXPECT_EQ(array->GetGeneratedCount(), 4);
    EXPECT_EQ(Interior()->GetChildCount(), children);
    EXPECT_EQ(f.doc.GetCurrentObject(), array);
    EXPECT_TRUE(f.doc.IsObjectDialogOpen());
    EXPECT_TRUE(f.doc.IsArrayInsert());
    EXPECT_EQ(profile.CommandCount(32798), ok ? 2 : 1);
    f.doc.FinishObjectDialog(ok);
    f.doc.OnIdle();
    EXPECT_FALSE(f.doc.IsObjectDialogOpen());
    EXPECT_FALSE(f.doc.IsArrayInsert());
    EXPECT_EQ(f.doc.UndoPosition(), steps + (ok ? 2 : 1)) << ok;  // the array's step, the dialog's on OK
    if (!ok) {
      EXPECT_EQ(Interior()->GetChildAt(1), block);
      EXPECT_EQ(block->GetParent(), Interior());
      EXPECT_EQ(f.doc.GetCurrentObject(), block);
    } else {
      EXPECT_EQ(Interior()->GetChildAt(1), array);
    }
    EXPECT_EQ(Interior()->GetChildCount(), children);
  }
  RegisterParametricKindHooks(CObjArrayObj::kClass.name, {});
  // The array holds the block now; a group of the interior is repeated without a dialog.
  CGroupObj* rack = Named("Rack")->AsGroupObj();
  f.doc.ForceInsertionGroup(rack);
  Current(rack);
  Run(32948);
  EXPECT_NE(dynamic_cast<CObjArrayObj*>(Named("Rack")), nullptr);
  EXPECT_NE(f.doc.GetInsertionGroup(), rack);  // out of the tree: forgotten
  EXPECT_FALSE(f.doc.IsObjectDialogOpen());
  EXPECT_FALSE(f.doc.IsArrayInsert());
  const std::int32_t steps = f.doc.UndoPosition();
  Run(32842);
  EXPECT_EQ(f.doc.UndoPosition(), steps + 1);
}

TEST_F(CommandsFixture, APropertyDialogIsOneStepToItsClose) {
  CNodeObj* block = AddBlock(*Interior(), "B", 0, 0, 0);
  PropsKindHooks hooks;
  hooks.create_property_panel = [this](CModelProps&, CCompObj*, IModelDocument*, CParentWindow*) { return &panel; };
  RegisterPropsKindHooks(kPropsSBL, hooks);
  Current(block);
  const std::int32_t steps = f.doc.UndoPosition();
  Run(32798);
  RegisterPropsKindHooks(kPropsSBL, {});
  EXPECT_TRUE(f.doc.IsObjectDialogOpen());
  EXPECT_EQ(f.doc.GetObjectDialog(), &panel);
  EXPECT_FALSE(Row(32842).IsEnabled());
  f.doc.FinishObjectDialog(true);
  EXPECT_FALSE(f.doc.IsObjectDialogOpen());
  EXPECT_EQ(f.doc.UndoPosition(), steps + 1);
  EXPECT_TRUE(f.doc.IsModified());
}

// A constructor's group: without its dialog it leaves at once and no step stays; cancelled in
// the dialog it leaves, the step kept.
TEST_F(CommandsFixture, AConstructorsGroupLeavesWhenItsDialogIsMissingOrCancelled) {
  const std::int32_t children = Interior()->GetChildCount();
  const std::int32_t steps = f.doc.UndoPosition();
  SetConstructorDialogHook(dialogs, 32780, [](CGroupObj&, CKelviaDoc&) -> CPropertyPanel* { return nullptr; });
  Run(32780);
  EXPECT_EQ(Interior()->GetChildCount(), children);
  EXPECT_EQ(f.doc.UndoPosition(), steps);
  EXPECT_FALSE(f.doc.IsObjectDialogOpen());

  SetConstructorDialogHook(dialogs, 32780, [this](CGroupObj&, CKelviaDoc&) { return &panel; });
  Run(32780);
  SetConstructorDialogHook(dialogs, 32780, nullptr);
  EXPECT_EQ(Interior()->GetChildCount(), children + 1);
  EXPECT_TRUE(f.doc.IsObjectDialogOpen());
  f.doc.FinishCompositeConstruction(false);
  EXPECT_EQ(Interior()->GetChildCount(), children);
  EXPECT_EQ(f.doc.UndoPosition(), steps + 1);
  EXPECT_FALSE(f.doc.IsObjectDialogOpen());
}

// A constructor's form without a window (the scripted run's): a form that could not be made
// leaves nothing, not even a step; one that opened holds the dialog open with no window until
// its close, which takes the group back out on Cancel.
TEST_F(CommandsFixture, AConstructorsFormOpensWithoutAWindowAndLeavesNothingWhenMissing) {
  const std::int32_t children = Interior()->GetChildCount();
  const std::int32_t steps = f.doc.UndoPosition();
  EXPECT_FALSE(f.doc.BeginCompositeConstructionForm([](CGroupObj&) { return false; }));
  EXPECT_EQ(Interior()->GetChildCount(), children);
  EXPECT_EQ(f.doc.UndoPosition(), steps);
  EXPECT_FALSE(f.doc.IsObjectDialogOpen());

  CGroupObj* filled = nullptr;
  EXPECT_TRUE(f.doc.BeginCompositeConstructionForm([&](CGroupObj& group) {
    filled = &group;
    return true;
  }));
  EXPECT_EQ(Interior()->GetChildCount(), children + 1);
  EXPECT_EQ(f.doc.GetCurrentObject(), filled);
  EXPECT_TRUE(f.doc.IsObjectDialogOpen());
  EXPECT_EQ(f.doc.GetObjectDialog(), nullptr);
  f.doc.FinishCompositeConstruction(false);
  EXPECT_EQ(Interior()->GetChildCount(), children);
  EXPECT_FALSE(f.doc.IsObjectDialogOpen());
}

// An open dialog's close: OK keeps its step and marks the project; a property dialog's Cancel
// leaves no step and no mark; a cancelled constructor keeps its step (its group came and went)
// and marks nothing. A property dialog's close tells the views nothing more (its fields did).
TEST_F(CommandsFixture, ADialogsCloseKeepsItsStepAndMarksOnlyWhatItKept) {
  struct Case {
    const char* name;
    bool constructor, ok;
    std::int32_t steps;
    bool modified;
  };
  PropsKindHooks hooks;
  hooks.create_property_panel = [this](CModelProps&, CCompObj*, IModelDocument*, CParentWindow*) { return &panel; };
  for (const Case& c :
       {Case{"properties, OK", false, true, 1, true}, Case{"properties, Cancel", false, false, 0, false},
        Case{"constructor, OK", true, true, 1, true}, Case{"constructor, Cancel", true, false, 1, false}}) {
    SCOPED_TRACE(c.name);
    CNodeObj* block = AddBlock(*Interior(), c.name, 0, 0, 0);
    Current(block);
    f.doc.SetModifiedFlag(false);
    const std::int32_t steps = f.doc.UndoPosition();
    if (c.constructor) {
      SetConstructorDialogHook(dialogs, 32780, [this](CGroupObj&, CKelviaDoc&) { return &panel; });
      Run(32780);
      SetConstructorDialogHook(dialogs, 32780, nullptr);
    } else {
      RegisterPropsKindHooks(kPropsSBL, hooks);
      Run(32798);
      RegisterPropsKindHooks(kPropsSBL, {});
    }
    ASSERT_TRUE(f.doc.IsObjectDialogOpen());
    doc_testing::RecordingListener told;
    f.doc.DocListeners().Add(&told);
    if (c.constructor)
      f.doc.FinishCompositeConstruction(c.ok);
    else
      f.doc.FinishObjectDialog(c.ok);
    f.doc.DocListeners().Remove(&told);
    EXPECT_FALSE(f.doc.IsObjectDialogOpen());
    EXPECT_EQ(f.doc.UndoPosition(), steps + c.steps);
    EXPECT_EQ(f.doc.IsModified(), c.modified);
    if (!c.constructor) EXPECT_TRUE(told.calls.empty());
    // The history is closed again: the next edit is a step of its own.
    const std::int32_t after = f.doc.UndoPosition();
    Current(block);
    ASSERT_TRUE(f.doc.RenameCurrentObject(std::string(c.name) + " renamed"));
    EXPECT_EQ(f.doc.UndoPosition(), after + 1);
  }
}

// Selected Delete skips what may not be deleted and says so when nothing could be; a selected
// parametric object inside another one deleted before it is still there to read.
TEST_F(CommandsFixture, SelectedDeleteAndDisable) {
  CNodeObj* a = AddBlock(*Interior(), "A", 0, 0, 0);
  CNodeObj* b = AddBlock(*Interior(), "B", 0, 0, 0);
  b->SetFlags(kNoDelete, 0);
  Select({a, b});
  prompt.Then(common::PromptAnswer::Yes);
  Run(33017);
  EXPECT_EQ(Named("A"), nullptr);
  EXPECT_NE(Named("B"), nullptr);
  EXPECT_EQ(prompt.last(), "Are you sure you want to delete selected objects?");
  prompt.Then(common::PromptAnswer::Yes);
  Run(33017);
  EXPECT_EQ(prompt.last(), "Please select at least one component which can be deleted.");
  // No: nothing.
  Run(33018);
  EXPECT_FALSE(b->HasFlags(node_flags::kDisabled));
  prompt.Then(common::PromptAnswer::Yes);
  Run(33018);
  EXPECT_TRUE(b->HasFlags(node_flags::kDisabled));
  // Disabled already: none left to disable.
  prompt.Then(common::PromptAnswer::Yes);
  Run(33018);
  EXPECT_EQ(prompt.last(), "Please select at least one component which can be disabled");

  Ref<CNodeObj> outer = (*FindInsertMaker(32949))(f.doc);
  Ref<CNodeObj> inner = (*FindInsertMaker(32950))(f.doc);
  outer->AsGroupObj()->AddChild(inner.get());
  Interior()->AddChild(outer.get());
  CNodeObj* inner_node = inner.get();
  inner = Ref<CNodeObj>();
  b->SetFlags(0, node_flags::kSelected);
  Select({outer.get(), inner_node});
  outer = Ref<CNodeObj>();
  prompt.Then(common::PromptAnswer::Yes);
  Run(33017);
  EXPECT_EQ(Interior()->GetChildCount(), 5);  // the box project's groups and B
}

// The rack import waits for the data-centre objects' rack maker; with it, the clipboard's table
// becomes racks among the project objects, and no text there is the reader's message.
TEST_F(CommandsFixture, RackImportReadsTheClipboardThroughTheRackMaker) {
  std::optional<std::string> clipboard = "Racks\r\nh\r\nA\t84\t24\t42\tfront-rear\t\t\r\n";
  state.clipboard_text = [&clipboard] { return clipboard; };
  EXPECT_FALSE(Row(33044).IsEnabled());
  f.app.Services().rackMaker = [](CKelviaDoc&, const RackRecord&) {
    Ref<CNodeObj> rack(CreateCompObj(kPropsSBL, kGeomBox));
    rack->Release();
    return rack;
  };
  EXPECT_TRUE(Row(33044).IsEnabled());
  const std::int32_t objects = f.doc.GetProjectObjects()->GetChildCount();
  Run(33044);
  ASSERT_EQ(f.doc.GetProjectObjects()->GetChildCount(), objects + 1);
  EXPECT_EQ(f.doc.GetProjectObjects()->GetChildAt(objects)->GetName(), "Imported Racks");
  clipboard.reset();
  Run(33044);
  EXPECT_EQ(prompt.last().rfind("Invalid file format. ", 0), 0u);
  EXPECT_EQ(f.doc.GetProjectObjects()->GetChildCount(), objects + 1);
}

// File > Import > STL File... and STEP File... open the import window in their mode, each
// counted with the export of its format, and wait while an object dialog is open.
TEST_F(CommandsFixture, TheStlAndStepImportsOpenTheWindowInTheirModeAndCountWithTheirExports) {
  std::vector<bool> shown;  // the mode asked for: true for STL
  dialogs.importWindow = [&](CKelviaDoc& doc, bool stl) {
    EXPECT_EQ(&doc, &f.doc);
    shown.push_back(stl);
  };
  Run(cmd::kImportStl);
  Run(cmd::kImportStep);
  Run(cmd::kImportStep);
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(profile.CommandCount(cmd::kExportStl), 1);
  EXPECT_EQ(profile.CommandCount(cmd::kExportStep), 2);
  f.doc.SetObjectDialogOpen(true);
  EXPECT_FALSE(Row(cmd::kImportStl).IsEnabled());
  EXPECT_FALSE(Row(cmd::kImportStep).IsEnabled());
  f.doc.SetObjectDialogOpen(false);
  dialogs.importWindow = nullptr;
  EXPECT_FALSE(Row(cmd::kImportStl).IsEnabled()) << "no window to open";
}

// A look editor that paints what the document lists for it, OK or cancelled as told.
struct PaintingFixture : CommandsFixture {
  PaintingFixture() {
    hooks.editLook = [this](CKelviaDoc& doc, CCompObj&) {
      painted = doc.GetPaintList();
      for (CCompObj* comp : painted) {
        comp->GetVisualProps()->SetColor(0x123456);
        comp->SetFlags(0x20000, 0x40000);
      }
      return ok;
    };
    hooks.moveBy = [this](CKelviaDoc&) { return move; };
    hooks.selectedProperties = [this](CKelviaDoc&, const std::vector<CNodeObj*>& list) {
      listed = list;
      return true;
    };
    state.dialogs = &hooks;
  }
  DocumentDialogHooks hooks;
  bool ok = true;
  std::vector<CCompObj*> painted;
  std::vector<CNodeObj*> listed;
  std::optional<std::array<double, 3>> move;
};

// Painting a group leaves out its parts without editable colours; the same part inside a
// selected group is painted by Selected Painting.
TEST_F(PaintingFixture, WhatEachPaintingCommandPaints) {
  CGroupObj* group = Named("Rack")->AsGroupObj();
  CNodeObj* plain = AddBlock(*group, "P", 0, 0, 0);
  CNodeObj* fixed = AddBlock(*group, "F", 0, 0, 0);
  fixed->SetFlags(kNoEditableColours, 0);
  Current(group);
  Run(32806);
  EXPECT_EQ(painted, std::vector<CCompObj*>{plain->AsCompObj()});
  Select({group});
  Run(32804);
  EXPECT_EQ(painted, (std::vector<CCompObj*>{plain->AsCompObj(), fixed->AsCompObj()}));
  EXPECT_TRUE(f.doc.GetPaintList().empty());  // published only while the editor runs
}

TEST_F(PaintingFixture, CancelGivesBackTheLooksAndTheMarks) {
  CCompObj* a = AddBlock(*Interior(), "A", 0, 0, 0)->AsCompObj();
  CCompObj* b = AddBlock(*Interior(), "B", 0, 0, 0)->AsCompObj();
  a->GetVisualProps()->SetColor(0x0000FF);
  b->SetFlags(0x40000, 0x20000);
  Select({a, b});
  ok = false;
  const std::int32_t steps = f.doc.UndoPosition();
  Run(32804);
  ASSERT_EQ(painted.size(), 2u);
  EXPECT_EQ(a->GetVisualProps()->GetColor(), 0x0000FFu);
  EXPECT_FALSE(a->HasFlags(0x20000));
  EXPECT_TRUE(b->HasFlags(0x40000));
  EXPECT_FALSE(b->HasFlags(0x20000));
  EXPECT_EQ(f.doc.UndoPosition(), steps);
  ok = true;
  Run(32804);
  EXPECT_EQ(a->GetVisualProps()->GetColor(), 0x123456u);
  EXPECT_EQ(f.doc.UndoPosition(), steps + 1);
}

// Every entry moves by the displacement in the active container's frame; one on an enclosure
// wall keeps to it; a selection of empty groups cannot move.
TEST_F(PaintingFixture, SelectedMove) {
  CCompObj* block = AddBlock(*Interior(), "A", 0.1, 0.1, 0.1)->AsCompObj();
  CGroupObj* wall = f.doc.GetRoot()->GetEnclosure()->GetSide(0);
  Ref<CCompObj> vent(CreateCompObj(kPropsEVT, kGeomRect));
  vent->Release();
  wall->AddChild(vent.get());
  CTransform before;
  ASSERT_TRUE(GetRelativeTransform(before, vent.get(), f.doc.GetActiveContainer()));
  Select({block, vent.get()});
  move = std::array<double, 3>{0.1, 0.1, 0.1};
  Run(33013);
  EXPECT_NEAR(block->GetTransform().Trans[0], 0.2, 1e-12);
  EXPECT_NEAR(block->GetTransform().Trans[2], 0.2, 1e-12);
  CTransform after;
  ASSERT_TRUE(GetRelativeTransform(after, vent.get(), f.doc.GetActiveContainer()));
  double wall_normal_moved = 0, along_wall_moved = 0;
  for (int a = 0; a < 3; ++a) {
    const double d = after.Trans[a] - before.Trans[a];
    (std::abs(d) < 1e-12 ? wall_normal_moved : along_wall_moved) += std::abs(d);
  }
  EXPECT_NEAR(along_wall_moved, 0.2, 1e-12);  // two of its axes moved, the wall's normal not
  for (CNodeObj* n : std::vector<CNodeObj*>{block, vent.get()}) n->SetFlags(0, node_flags::kSelected);
  Select({Named("Hidden")});
  Run(33013);
  EXPECT_EQ(prompt.last(), "Selected objects cannot be moved");
  // A cancelled displacement keeps no step.
  Select({block});
  move.reset();
  const std::int32_t steps = f.doc.UndoPosition();
  Run(33013);
  EXPECT_EQ(f.doc.UndoPosition(), steps);
}

// The properties dialog is given the selected groups too (it looks for the components in them
// and for the parametric objects they are).
TEST_F(PaintingFixture, ListDialogsNeedComponents) {
  Select({Named("Hidden")});
  Run(32803);
  EXPECT_EQ(listed, std::vector<CNodeObj*>{Named("Hidden")});
  EXPECT_FALSE(Row(33010).IsEnabled());  // no size dialog registered
  // A selection whose only component has no editable look: nothing to paint.
  CNodeObj* fixed = AddBlock(*Interior(), "F", 0, 0, 0);
  fixed->SetFlags(kNoEditableColours, 0);
  Named("Hidden")->SetFlags(0, node_flags::kSelected);
  Select({fixed});
  Run(32804);
  EXPECT_TRUE(painted.empty());
  EXPECT_EQ(prompt.last(), "Selected components don't have editable visual properties");
}

// Align moves the selection through the active panel's view: none, or the reference alone, and
// the rows are disabled; run anyway with too few, the message.
TEST_F(CommandsFixture, AlignAndEquispaceThroughTheView) {
  std::vector<std::pair<std::vector<CNodeObj*>, int>> aligned;
  f.app.viewMouseTool = [] { return 0; };
  CNodeObj* a = AddBlock(*Interior(), "A", 0, 0, 0);
  CNodeObj* b = AddBlock(*Interior(), "B", 0.1, 0, 0);
  CNodeObj* c = AddBlock(*Interior(), "C", 0.2, 0, 0);
  CGroupObj* rack = Named("Rack")->AsGroupObj();
  Select({rack});
  f.doc.ForceInsertionGroup(rack);
  EXPECT_FALSE(Row(32983).IsEnabled());  // no view
  state.align = [&aligned](const std::vector<CNodeObj*>& list, CNodeObj*, int code) { aligned.push_back({list, code}); };
  EXPECT_FALSE(Row(32983).IsEnabled());  // the reference alone
  Row(32983).run();
  EXPECT_EQ(prompt.last(), "Too few components selected or selected components\ncannot be moved.");
  Select({a, b});
  EXPECT_TRUE(Row(32983).IsEnabled());
  EXPECT_TRUE(Row(32990).IsEnabled());
  Run(32988);
  ASSERT_EQ(aligned.size(), 1u);
  EXPECT_EQ(aligned[0].first, (std::vector<CNodeObj*>{a, b}));
  EXPECT_EQ(aligned[0].second, 4);
  b->SetFlags(node_flags::kPositionLocked, 0);  // kept out of the list
  Run(32983);
  EXPECT_EQ(aligned.back().first, std::vector<CNodeObj*>{a});
  prompt.clear();
  Row(32990).run();  // equispace needs two beside the reference
  EXPECT_EQ(prompt.last(), "Too few components selected or selected components\ncannot be moved.");
  Select({c});
  Run(32989);
  EXPECT_EQ(aligned.back().second, 7);
  EXPECT_EQ(aligned.back().first, (std::vector<CNodeObj*>{a, c}));
}

TEST_F(CommandsFixture, MateTogglesBackToSelectAndTheLooksOfTheCurrentObject) {
  Run(33069);
  EXPECT_EQ(state.mouse_tool, 6);
  EXPECT_TRUE(Row(33069).IsChecked());
  Run(33069);
  EXPECT_EQ(state.mouse_tool, 0);
  Run(32929);
  EXPECT_TRUE(Row(32929).IsChecked());
  EXPECT_FALSE(Row(32930).IsChecked());
  Current(Named("Rack"));
  EXPECT_TRUE(Row(32927).IsChecked());
  Run(32926);
  EXPECT_TRUE(Row(32926).IsChecked());
  EXPECT_FALSE(Row(32927).IsChecked());
  EXPECT_TRUE(f.doc.IsModified());
}

}  // namespace
}  // namespace modeller
