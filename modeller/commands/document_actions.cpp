#include "modeller/commands/document_actions.hpp"

#include <tuple>
#include <utility>

#include "modeller/commands/command_ids.hpp"
#include "modeller/commands/assembly_actions.hpp"
#include "modeller/commands/board_actions.hpp"
#include "modeller/commands/clipboard_actions.hpp"
#include "modeller/commands/file_actions.hpp"
#include "modeller/commands/import_actions.hpp"
#include "modeller/commands/insert_actions.hpp"
#include "modeller/commands/selection_actions.hpp"
#include "modeller/commands/solve_setting_actions.hpp"
#include "modeller/commands/tool_actions.hpp"
#include "modeller/commands/notes_actions.hpp"
#include "modeller/commands/view_actions.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/editor/grid_ui.hpp"

namespace modeller {
namespace {

using actions::Action;

// Every node below the model root and the project objects.
template <class Visit>
void ForEachNode(const CKelviaDoc& doc, Visit visit) {
  std::function<void(CNodeObj*)> walk = [&](CNodeObj* node) {
    if (node == nullptr) return;
    visit(*node);
    if (CGroupObj* group = node->AsGroupObj())
      for (std::int32_t i = 0; i < group->GetChildCount(); ++i) walk(group->GetChildAt(i));
  };
  walk(doc.GetRoot());
  walk(doc.GetProjectObjects());
}

bool IsEditable(const CNodeObj* node, const CKelviaDoc& doc) {
  return node != nullptr && node != doc.GetRoot() && node->GetParent() != nullptr;
}

}  // namespace

bool HasDisabledObjects(const CKelviaDoc& doc) { return doc.DisabledObjectCount() > 0; }

void EnableAllObjects(CKelviaDoc& doc) {
  if (!HasDisabledObjects(doc)) return;
  CCommit commit = doc.Commit(CommitKind::kProjectWhole, "Enable All");
  commit.Stage(Change::kEnabled);
  std::vector<CNodeObj*> disabled;
  ForEachNode(doc, [&](CNodeObj& node) {
    if (node.HasFlags(node_flags::kDisabled)) disabled.push_back(&node);
  });
  for (CNodeObj* node : disabled) doc.SetObjectDisabled(node, false);
  commit.Push();
}

namespace {

CGroupObj* OriginGroup(const CKelviaDoc& doc) {
  CNodeObj* node = doc.GetCurrentObject();
  CGroupObj* group = node != nullptr ? node->AsGroupObj() : nullptr;
  return group != nullptr && !group->HasFlags(node_flags::kPositionLocked) ? group : nullptr;
}

}  // namespace

bool ResetGroupOrigin(CKelviaDoc& doc) {
  CGroupObj* group = OriginGroup(doc);
  if (group == nullptr) return false;
  // The contents' box in the group's own frame (its bounds with its own placement undone, so
  // the group's rules for disabled parts and empty subgroups hold).
  CTransform undo_own = group->GetTransform();
  undo_own.Invert();
  TBox3D box;
  group->GetBounds(box, undo_own);
  if (box.IsEmpty()) return false;
  const double corner[3] = {box.xmin, box.ymin, box.zmin};
  // Its own undo step: without one, Undo took it back together with the edit before.
  CCommit commit = doc.Commit(CommitKind::kEdit, "Reset Origin", group);
  commit.Stage(Change::kMoved, group);
  CTransform placement = group->GetTransform();
  placement.TranslateLocal(corner);
  group->SetTransform(placement);
  for (std::int32_t i = 0; i < group->GetChildCount(); ++i) {
    CNodeObj* child = group->GetChildAt(i);
    CTransform t = child->GetTransform();
    for (int axis = 0; axis < 3; ++axis) t.Trans[static_cast<std::size_t>(axis)] -= corner[axis];
    child->SetTransform(t);
  }
  commit.Push();
  return true;
}

std::function<void()> OnOpenDocument(DocumentCommandState& state, std::function<void()> done,
                                     std::function<void(CKelviaDoc&)> body) {
  return [&state, done = std::move(done), body = std::move(body)] {
    if (CKelviaDoc* d = OpenDocument(state)) {
      body(*d);
      if (done) done();
    }
  };
}

actions::ActionTable MakeDocumentActions(DocumentCommandState& state, std::function<void()> after) {
  actions::ActionTable t("document");
  // Each rule and effect asks for the open document when it runs.
  const auto doc = [&state] { return OpenDocument(state); };
  const auto open = [doc] { return doc() != nullptr; };
  const auto done = [after] {
    if (after) after();
  };
  const auto with_doc = [&state, after](std::function<void(CKelviaDoc&)> body) {
    return OnOpenDocument(state, after, std::move(body));
  };
  const auto current_editable = [doc] {
    CKelviaDoc* d = doc();
    return d != nullptr && IsEditable(d->GetCurrentObject(), *d);
  };

  t.Add(Action(cmd::kUndo, "&Undo").Key("Ctrl+Z").Tip("Undo").Icon("undo")
            .EnabledWhen([doc] { return doc() != nullptr && doc()->Undo(true); })
            .Does(with_doc([](CKelviaDoc& d) { d.Undo(false); })));
  t.Add(Action(cmd::kRedo, "&Redo").Key("Ctrl+Y").Tip("Redo").Icon("redo")
            .EnabledWhen([doc] { return doc() != nullptr && doc()->Redo(true); })
            .Does(with_doc([](CKelviaDoc& d) { d.Redo(false); })));

  // The edit modes: 0 build, 1 components, 2 grid.
  for (const auto& [id, mode, label, tip] :
       {std::tuple{cmd::kComponentsMode, 1, "&Components Mode", "Components Mode"},
        std::tuple{cmd::kBuildMode, 0, "&Build Mode", "Build Mode"},
        std::tuple{cmd::kGridMode, 2, "&Grid Mode", "Grid Mode"}}) {
    const std::int32_t m = mode;
    t.Add(Action(id, label).Tip(tip).Icon(tip).EnabledWhen(open)
              .CheckedWhen([doc, m] { return doc() != nullptr && doc()->GetEditMode() == m; })
              .Does(with_doc([m](CKelviaDoc& d) { d.SetEditMode(m); })));
  }

  t.Add(Action(cmd::kResetViews, "&Reset Views").Tip("Reset Views").Icon("Reset Views").EnabledWhen(open)
            .Does(with_doc([](CKelviaDoc& d) { d.TellResetViews(); })));
  t.Add(Action(cmd::kHide, "&Hide").Key("H").Tip("Hide").EnabledWhen(current_editable)
            .CheckedWhen([doc] { return doc() && doc()->GetCurrentObject() && doc()->GetCurrentObject()->HasFlags(node_flags::kHidden); })
            .Does(with_doc([](CKelviaDoc& d) {
              CNodeObj* node = d.GetCurrentObject();
              d.SetObjectHidden(node, !node->HasFlags(node_flags::kHidden));
            })));
  t.Add(Action(cmd::kDisable, "&Disable").Key("D").Tip("Disable").EnabledWhen(current_editable)
            .CheckedWhen([doc] { return doc() && doc()->GetCurrentObject() && doc()->GetCurrentObject()->HasFlags(node_flags::kDisabled); })
            .Does(with_doc([](CKelviaDoc& d) {
              CNodeObj* node = d.GetCurrentObject();
              CCommit commit = d.Commit(CommitKind::kWhole, "Disable", node);
              commit.Stage(Change::kEnabled, node);
              d.SetObjectDisabled(node, !node->HasFlags(node_flags::kDisabled));
              commit.Push();
            })));
  t.Add(Action(cmd::kResetOrigin, "Reset &Origin").Key("Ctrl+Shift+O").Tip("Reset Origin")
            .EnabledWhen([doc] { return doc() != nullptr && OriginGroup(*doc()) != nullptr; })
            .Does(with_doc([](CKelviaDoc& d) { ResetGroupOrigin(d); })));
  t.Add(Action(cmd::kEnableAll, "&Enable All").Tip("Enable All").Icon("Enable All")
            .EnabledWhen([doc] { return doc() != nullptr && HasDisabledObjects(*doc()); })
            .Does(with_doc(EnableAllObjects)));
  t.Add(Action(cmd::kUnhideAll, "Unhide &All").Tip("Unhide All").Icon("Unhide All").EnabledWhen(open)
            .Does(with_doc([](CKelviaDoc& d) {
              // One undo step for both trees.
              d.SetObjectsHidden({d.GetRoot(), d.GetProjectObjects()}, false);
            })));
  t.Add(Action(cmd::kToggleSelectionMark, "Select for &Group").Key("Space").EnabledWhen(current_editable)
            .Does(with_doc([](CKelviaDoc& d) {
              d.ToggleSelection(d.GetCurrentObject(), false);
              d.TellSelectionMarks();
            })));
  t.Add(Action(cmd::kUnselectAll, "U&nselect All").Tip("Unselect All").Icon("Unselect All").EnabledWhen(open)
            .Does(with_doc([](CKelviaDoc& d) {
              ForEachNode(d, [](CNodeObj& node) { node.SetFlags(0, node_flags::kSelected); });
              d.TellSelectionMarks();
            })));

  // The views' mouse tools.
  for (const auto& [id, label, tip] : {std::tuple{cmd::kSelectTool, "&Select", "Select"},
                                       std::tuple{cmd::kPanRotateTool, "&Pan/Rotate", "Pan/Rotate"},
                                       std::tuple{cmd::kZoomTool, "&Zoom", "Zoom"}}) {
    const int command = id;
    t.Add(Action(id, label).Tip(tip).Icon(tip).EnabledWhen(open)
              .CheckedWhen([&state, command] { return state.mouse_tool == CKelviaDoc::GetMouseTool(command); })
              .Does([&state, command, done] {
                state.mouse_tool = CKelviaDoc::GetMouseTool(command);
                done();
              }));
  }
  // The looks of the current object.
  for (const auto& [id, label, show, tip] :
       {std::tuple{cmd::kWireframe, "&Wireframe", &CKelviaDoc::ShowWireframe, "Wireframe"},
        std::tuple{cmd::kTypeColours, "Component-&type colors", &CKelviaDoc::ShowTypeColors, "Component-type colors"},
        std::tuple{cmd::kCustomColours, "C&ustom colors/textures", &CKelviaDoc::ShowCustomColors, "Custom colors/textures"}}) {
    const auto apply = show;
    t.Add(Action(id, label).Tip(tip).Icon(tip).EnabledWhen([doc] { return doc() != nullptr && doc()->GetCurrentObject() != nullptr; })
              .Does(with_doc([apply](CKelviaDoc& d) { (d.*apply)(d.GetCurrentObject()); })));
  }
  // The grid editor's commands, in grid mode only; Clear, Smooth, Refine and Default edit a
  // manual grid.
  const auto editor = [&state, doc]() -> CGridUi* {
    CKelviaDoc* d = doc();
    return d != nullptr && d->GetEditMode() == 2 && state.grid_editor ? state.grid_editor() : nullptr;
  };
  for (const auto& [id, label, run, manual] :
       {std::tuple{cmd::kGridCheck, "C&heck", &CGridUi::Check, false},
        std::tuple{cmd::kGridClear, "Clea&r", &CGridUi::Clear, true},
        std::tuple{cmd::kGridSmooth, "Smooth", &CGridUi::Smooth, true},
        std::tuple{cmd::kGridRefine, "Refine", &CGridUi::Refine, true},
        std::tuple{cmd::kGridDefault, "De&fault", &CGridUi::Default, true}}) {
    const auto command = run;
    const bool needs_manual = manual;
    t.Add(Action(id, label)
              .EnabledWhen([editor, needs_manual] {
                CGridUi* e = editor();
                return e != nullptr && e->GetGrid() != nullptr && (!needs_manual || !e->IsAutomaticGrid());
              })
              .Does([editor, command, done] {
                if (CGridUi* e = editor()) {
                  (e->*command)();
                  done();
                }
              }));
  }
  AddInsertActions(t, state, after);
  AddAssemblyActions(t, state, after);
  AddSelectionActions(t, state, after);
  AddImportActions(t, state, after);
  AddViewActions(t, state, after);
  AddFileActions(t, state, after);
  AddBoardActions(t, state, after);
  AddSolveSettingActions(t, state, after);
  AddToolActions(t, state, after);
  AddNotesActions(t, state, after);
  if (state.clipboard != nullptr) AddClipboardActions(t, state, *state.clipboard);
  return t;
}

}  // namespace modeller
