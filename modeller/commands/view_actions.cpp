#include "modeller/commands/view_actions.hpp"

#include <tuple>

#include "common/text/user_prompt.hpp"
#include "modeller/commands/command_ids.hpp"
#include "modeller/commands/node_rule_flags.hpp"
#include "modeller/commands/selection_actions.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/editor/grid_ui.hpp"

namespace modeller {
namespace {

using actions::Action;

constexpr int kMateTool = 6;
constexpr const char* kTooFew = "Too few components selected or selected components\ncannot be moved.";

// The objects an align or equispace command moves, and what it moves them to; empty when too few.
struct AlignPlan {
  CNodeObj* reference = nullptr;
  std::vector<CNodeObj*> list;
  bool refused = false;  // told to the user
};

AlignPlan PlanAlign(CKelviaDoc& doc, bool equispace) {
  AlignPlan plan;
  CNodeObj* r = doc.GetInsertionGroup();
  if (r == nullptr) return plan;
  plan.reference = r;
  const bool in_model = Within(r, doc.GetRoot());
  CNodeObj* root = in_model ? static_cast<CNodeObj*>(doc.GetRoot()) : static_cast<CNodeObj*>(doc.GetProjectObjects());
  CGroupObj* p = r->GetParent();
  if (!in_model && (p == nullptr || p == doc.GetProjectObjects())) {
    plan.refused = true;
    return plan;
  }
  for (CNodeObj* n : SelectedNodesUnder(root)) {
    if (n == r || n->HasFlags(node_flags::kPositionLocked)) continue;
    if (equispace && n == doc.GetRoot()) continue;
    if (!in_model && n->GetParent() != p) continue;
    plan.list.push_back(n);
  }
  const std::size_t least = !equispace ? 1 : r == doc.GetRoot() ? 3 : 2;
  if (plan.list.size() < least) {
    plan.list.clear();
    plan.refused = true;
  }
  return plan;
}

// Enough selected beside the reference for the command to mean something.
bool MayAlign(CKelviaDoc& doc, bool equispace) {
  if (!doc.CanInsertObjects()) return false;
  CNodeObj* r = doc.GetInsertionGroup();
  const std::size_t more_than = equispace ? 2 : 1;
  if (Within(r, doc.GetRoot())) return SelectedNodesUnder(doc.GetRoot()).size() > more_than;
  if (r == nullptr || r == doc.GetProjectObjects() || r->GetParent() == nullptr) return false;
  CGroupObj* p = r->GetParent();
  std::size_t under_p = 0;
  for (CNodeObj* n : SelectedNodesUnder(p)) under_p += n->GetParent() == p ? 1 : 0;
  return under_p > more_than && Within(doc.GetCurrentObject(), p);
}

}  // namespace

void AddViewActions(actions::ActionTable& t, DocumentCommandState& state, std::function<void()> done) {
  const auto doc = [&state] { return OpenDocument(state); };
  const auto finish = [done] {
    if (done) done();
  };
  const auto open = [doc] { return doc() != nullptr; };

  // Mate while Mate is on goes back to the select tool.
  for (const auto& [id, tip] :
       {std::pair{cmd::kPaintApply, "Paint"}, std::pair{cmd::kPaintRotate, "Rotate texture on face"},
        std::pair{cmd::kPaintPickUp, "Pick color/texture"}, std::pair{cmd::kMate, "Mate"}}) {
    const int command = id;
    t.Add(Action(id, command == cmd::kMate ? "&Mate" : "")
              .Tip(tip)
              .Icon(tip)
              .EnabledWhen(open)
              .CheckedWhen([&state, command] { return state.mouse_tool == CKelviaDoc::GetMouseTool(command); })
              .Does([&state, command, finish] {
                const std::int32_t tool = CKelviaDoc::GetMouseTool(command);
                state.mouse_tool = tool == kMateTool && state.mouse_tool == kMateTool ? 0 : tool;
                finish();
              }));
  }
  for (const auto& [id, tip, selector] :
       {std::tuple{cmd::kPaintFace, "Apply to face", 1}, std::tuple{cmd::kPaintObject, "Apply to whole object", 0}}) {
    const std::int32_t value = selector;
    t.Add(Action(id).Tip(tip).Icon(tip).EnabledWhen(open)
              .CheckedWhen([&state, value] { return state.paint_selector == value; })
              .Does([&state, value, finish] {
                state.paint_selector = value;
                finish();
              }));
  }

  // The current object's look: one step each.
  const auto current_flags = [doc]() -> std::optional<std::uint32_t> {
    CNodeObj* c = doc() != nullptr ? doc()->GetCurrentObject() : nullptr;
    return c != nullptr ? std::optional<std::uint32_t>(c->GetFlags()) : std::nullopt;
  };
  using Look = CKelviaDoc::Look;
  const std::tuple<int, const char*, Look, bool (*)(std::uint32_t)> looks[] = {
      {cmd::kObjectWireframe, "Wireframe", Look::kWireframe, [](std::uint32_t f) { return (f & 0x20000) != 0; }},
      {cmd::kObjectTypeColours, "Component-type color", Look::kTypeColours,
       [](std::uint32_t f) { return (f & 0x60000) == 0; }},
      {cmd::kObjectCustomColours, "Custom color/texture", Look::kCustomColours,
       [](std::uint32_t f) { return (f & 0x40000) != 0 && (f & 0x20000) == 0; }}};
  for (const auto& [id, label, look, shown] : looks) {
    const Look apply = look;
    const auto is_shown = shown;
    t.Add(Action(id, label).EnabledWhen([current_flags] { return current_flags().has_value(); })
              .CheckedWhen([current_flags, is_shown] { return current_flags() && is_shown(*current_flags()); })
              .Does([doc, apply, finish] {
                CKelviaDoc* d = doc();
                CNodeObj* c = d != nullptr ? d->GetCurrentObject() : nullptr;
                if (c == nullptr) return;
                d->SetLookOf(c, apply);
                finish();
              }));
  }

  const std::tuple<int, const char*, int> aligns[] = {{cmd::kAlignLeft, "Align Left", 0},
                                                      {cmd::kAlignRight, "Align Right", 1},
                                                      {cmd::kAlignTop, "Align Top", 2},
                                                      {cmd::kAlignBottom, "Align Bottom", 3},
                                                      {cmd::kAlignHorizontalCentre, "Align Horizontal Centers", 4},
                                                      {cmd::kAlignVerticalCentre, "Align Vertical Centers", 5},
                                                      {cmd::kEquispaceHorizontally, "Equispace Horizontally", 6},
                                                      {cmd::kEquispaceVertically, "Equispace Vertically", 7}};
  for (const auto& [id, tip, code] : aligns) {
    const int how = code;
    const bool equispace = how >= 6;
    t.Add(Action(id).Tip(tip).Icon(tip)
              .EnabledWhen([doc, &state, equispace] { return doc() != nullptr && state.align && MayAlign(*doc(), equispace); })
              .Does([doc, &state, how, equispace, finish] {
                CKelviaDoc* d = doc();
                if (d == nullptr || !state.align) return;
                const AlignPlan plan = PlanAlign(*d, equispace);
                if (plan.refused) {
                  common::ShowErrorMessage(d->App().Prompt(), kTooFew);
                  return;
                }
                if (plan.reference == nullptr) return;
                state.align(plan.list, plan.reference, how);
                finish();
              }));
  }

  // Grid mode shows the solver elements in place of the model while this is checked.
  const auto grid_editor = [doc, &state]() -> CGridUi* {
    CKelviaDoc* d = doc();
    return d != nullptr && d->GetEditMode() == 2 && state.grid_editor ? state.grid_editor() : nullptr;
  };
  t.Add(Action(cmd::kShowSolverGridCells, "Show Solver Grid &Cells").Key("Ctrl+Shift+E").Tip("Show Solver Grid Cells")
            .EnabledWhen([grid_editor] { return grid_editor() != nullptr; })
            .CheckedWhen([grid_editor] { return grid_editor() != nullptr && grid_editor()->show_cells; })
            .Does([doc, grid_editor, finish] {
              CGridUi* editor = grid_editor();
              if (editor == nullptr) return;
              editor->show_cells = !editor->show_cells;
              doc()->TellGridCellsShown();
              finish();
            }));
}

}  // namespace modeller
