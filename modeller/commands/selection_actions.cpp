#include "modeller/commands/selection_actions.hpp"

#include <map>

#include "common/text/user_prompt.hpp"
#include "modeller/app/document_dialogs.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"
#include "modeller/commands/node_rule_flags.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/props_hooks.hpp"
#include "modeller/command-ids/command_ids.hpp"

namespace modeller {
namespace {

using actions::Action;
using namespace rule_flags;

using cmd::kPainting;
using cmd::kSelectedDelete;
using cmd::kSelectedDisable;
using cmd::kSelectedLocalTriad;
using cmd::kSelectedMove;
using cmd::kSelectedPainting;
using cmd::kSelectedProperties;
using cmd::kSelectedSize;
using cmd::kSelectionMenu;
constexpr std::int32_t kFirstConstructor = cmd::kConstructBlockWithHole,
                       kLastConstructor = cmd::kConstructInclinedBlock;

void CollectLeaves(CNodeObj* node, bool inside_selected, std::vector<CNodeObj*>& leaves,
                   std::vector<CNodeObj*>& parametric) {
  const bool selected = inside_selected || node->HasFlags(node_flags::kSelected);
  CGroupObj* group = node->AsGroupObj();
  if (group == nullptr || group->GetChildCount() == 0) {  // an empty group is a leaf of the tree
    if (selected) leaves.push_back(node);
    return;
  }
  if (group->AsParametric() != nullptr && node->HasFlags(node_flags::kSelected)) parametric.push_back(node);
  for (std::int32_t i = 0; i < group->GetChildCount(); ++i) CollectLeaves(group->GetChildAt(i), selected, leaves, parametric);
}

bool InTree(CKelviaDoc& doc, const CNodeObj* node) {
  for (const CNodeObj* top : {static_cast<const CNodeObj*>(doc.GetRoot()), static_cast<const CNodeObj*>(doc.GetProjectObjects()),
                              static_cast<const CNodeObj*>(doc.GetLibraryEditObject())})
    if (top != nullptr && (node == top || node->IsDescendantOf(top))) return true;
  return false;
}

// Each entry that `act` takes; the list holds its entries while it runs, so one deleted with an
// earlier entry's subtree is still there to read (and, out of the tree by then, is skipped).
void ActOnSelection(CKelviaDoc& doc, const char* question, const char* none,
                    const std::function<bool(CNodeObj&, CCommit&)>& act) {
  if (doc.App().Prompt().Ask(question, common::PromptButtons::YesNo, common::PromptIcon::Question) != common::PromptAnswer::Yes)
    return;
  const std::vector<CNodeObj*> list = SelectionList(doc);
  if (list.empty()) {
    common::ShowErrorMessage(doc.App().Prompt(), "Please select at least one component.");
    return;
  }
  std::vector<Ref<CNodeObj>> held(list.begin(), list.end());
  // Whose change it is, asked before the entries leave their tree. One undo step for all: with
  // none, Undo took them back together with the edit before.
  CCommit commit = doc.Commit(CommitKind::kEdit, "Selection", list.front());
  bool any = false;
  for (const Ref<CNodeObj>& entry : held)
    if (InTree(doc, entry.get()) && act(*entry, commit)) any = true;
  if (!any) {
    common::ShowErrorMessage(doc.App().Prompt(), none);
    return;
  }
  commit.Stage(Change::kSelectedObjects).Push();
}

bool HasDialog(const CNodeObj* node) {
  if (node == nullptr || !node->HasPropertyDialog() || node->HasFlags(kNoPropertyDialog)) return false;
  const CCompObj* comp = const_cast<CNodeObj*>(node)->AsCompObj();
  return comp == nullptr || (comp->GetProps() != nullptr &&
                             GetPropsKindHooks(comp->GetProps()->GetKind()).create_property_panel != nullptr);
}

// The leaves a look editor may change: under `node` (the node's own mark or an ancestor's
// counts when `by_selection`), without the marks of `excluded`.
void CollectPaintable(CNodeObj* node, bool by_selection, bool marked, std::uint32_t excluded, std::vector<CCompObj*>& out) {
  const bool now_marked = marked || (by_selection && node->HasFlags(node_flags::kSelected));
  if (CCompObj* comp = node->AsCompObj()) {
    // A leaf marked itself must have an editable look; one inside a marked group is listed.
    const bool listed = !by_selection ? !comp->HasFlags(excluded)
                                      : (marked || (now_marked && !comp->HasFlags(excluded)));
    if (listed) out.push_back(comp);
    return;
  }
  if (CGroupObj* group = node->AsGroupObj())
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i)
      CollectPaintable(group->GetChildAt(i), by_selection, now_marked, excluded, out);
}

void Paint(CKelviaDoc& doc, const DocumentDialogHooks& dialogs, const std::vector<CCompObj*>& list) {
  const auto& edit = dialogs.editLook;
  const bool ok = doc.PaintObjects(list, [&](CCompObj& representative) { return edit && edit(doc, representative); });
  if (!ok) return;
  // The parametric objects holding painted parts keep their looks through rebuilds.
  for (CCompObj* comp : list)
    for (CGroupObj* p = comp->GetParent(); p != nullptr; p = p->GetParent())
      if (CParametricObj* owner = p->AsParametric()) {
        owner->ForwardToLayout(comp);
        break;
      }
}

bool InsideEnclosure(const CNodeObj* node) {
  for (const CGroupObj* p = node->GetParent(); p != nullptr; p = p->GetParent())
    if (dynamic_cast<const CEnclosureObj*>(p) != nullptr) return true;
  return false;
}

void MoveSelection(CKelviaDoc& doc, const DocumentDialogHooks& dialogs) {
  std::vector<CNodeObj*> list = SelectionList(doc);
  if (list.empty()) {
    common::ShowErrorMessage(doc.App().Prompt(), "Please select at least one component.");
    return;
  }
  CNodeObj* active = doc.GetActiveContainer();
  std::erase_if(list, [active](CNodeObj* n) {
    const bool movable = n->AsCompObj() != nullptr || n->AsParametric() != nullptr;
    return !movable || n->HasFlags(node_flags::kPositionLocked) || n == active;
  });
  if (list.empty()) {
    common::ShowErrorMessage(doc.App().Prompt(), "Selected objects cannot be moved");
    return;
  }
  // The marks lie in the tree being edited: the library's change in library mode.
  CCommit commit = doc.Commit(CommitKind::kEdit, "Move", list.front());
  const auto by = dialogs.moveBy(doc);
  if (!by) return;
  commit.Stage(Change::kSelectedObjects);
  for (CNodeObj* entry : list) {
    CTransform relative;
    if (!GetRelativeTransform(relative, entry, active)) continue;
    double own[3];
    common::ApplyAxisRotationInverse(by->data(), relative.Rot, own);
    if (InsideEnclosure(entry)) own[2] = 0;  // an enclosure item keeps to its wall
    entry->Transform().TranslateLocal(own);
  }
  commit.Push();
}

// A modal dialog over a list: one step, kept on OK.
void ListDialog(CKelviaDoc& doc, std::vector<CNodeObj*> list,
                const std::function<bool(CKelviaDoc&, const std::vector<CNodeObj*>&)>& dialog,
                std::initializer_list<Change> changes) {
  if (list.empty()) {
    common::ShowErrorMessage(doc.App().Prompt(), "Please select at least one component.");
    return;
  }
  std::vector<Ref<CNodeObj>> held(list.begin(), list.end());
  CCommit commit = doc.Commit(CommitKind::kEdit, "Selection", list.front());
  if (!dialog(doc, list)) return;  // cancelled: the dialog left the model as it was
  for (Change change : changes) commit.Stage(change);
  commit.Push();
}

}  // namespace

bool SetConstructorDialogHook(DocumentDialogHooks& dialogs, int id, ConstructorDialogHook hook) {
  if (id < kFirstConstructor || id > kLastConstructor) return false;
  if (hook) dialogs.constructors.insert_or_assign(id, std::move(hook));
  else dialogs.constructors.erase(id);
  return true;
}

bool ConstructionMayStart(const CKelviaDoc* doc) {
  return doc != nullptr && !doc->IsObjectDialogOpen() && doc->GetEditMode() != 2;
}

bool Within(const CNodeObj* node, const CNodeObj* top) {
  return node != nullptr && top != nullptr && (node == top || node->IsDescendantOf(top));
}

std::vector<CNodeObj*> SelectedNodesUnder(CNodeObj* root) {
  std::vector<CNodeObj*> out;
  const std::function<void(CNodeObj*)> walk = [&](CNodeObj* node) {
    CGroupObj* group = node != nullptr ? node->AsGroupObj() : nullptr;
    if (group == nullptr) return;
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) {
      CNodeObj* child = group->GetChildAt(i);
      if (child->HasFlags(node_flags::kSelected)) out.push_back(child);
      walk(child);
    }
  };
  walk(root);
  return out;
}

std::vector<CNodeObj*> SelectionList(CKelviaDoc& doc) {
  std::vector<CNodeObj*> leaves, parametric;
  if (CGroupObj* active = doc.GetActiveContainer() != nullptr ? doc.GetActiveContainer()->AsGroupObj() : nullptr)
    for (std::int32_t i = 0; i < active->GetChildCount(); ++i) CollectLeaves(active->GetChildAt(i), false, leaves, parametric);
  leaves.insert(leaves.end(), parametric.begin(), parametric.end());
  return leaves;
}

void AddSelectionActions(actions::ActionTable& t, DocumentCommandState& state, std::function<void()> done) {
  const auto doc = [&state] { return OpenDocument(state); };
  const auto with_doc = [&state, done](std::function<void(CKelviaDoc&)> body) {
    return OnOpenDocument(state, done, std::move(body));
  };
  const auto selected = [doc] { return doc() != nullptr && (doc()->ActiveFlagsOr() & node_flags::kSelected) != 0; };
  // The dialogs are read when a row runs: the state may be handed them after the table is made.
  static const DocumentDialogHooks kNoDialogs;
  const auto dialogs = [&state]() -> const DocumentDialogHooks& { return state.dialogs != nullptr ? *state.dialogs : kNoDialogs; };

  t.Add(Action(cmd::kObjectProperties, "Prop&erties...")
            .EnabledWhen([doc] {
              CKelviaDoc* d = doc();
              CNodeObj* c = d != nullptr ? d->GetCurrentObject() : nullptr;
              return d != nullptr && !d->IsObjectDialogOpen() && !d->IsSyncDialogOpen() && HasDialog(c) &&
                     (d->GetEditMode() != 2 || c->AsCompObj() != nullptr);
            })
            .Does(with_doc([](CKelviaDoc& d) { d.ShowCurrentObjectDialog(nullptr); })));

  static constexpr const char* kConstructorTips[] = {"Block with Hole", "Cylinder Cutout", "Cylinder Sector", "Hollow Cylinder",
                                                     "Inclined Block"};
  for (int id = kFirstConstructor; id <= kLastConstructor; ++id) {
    const char* tip = kConstructorTips[id - kFirstConstructor];
    t.Add(Action(id).Tip(tip).Icon(tip)
              .EnabledWhen([doc, dialogs, id] {
                return ConstructionMayStart(doc()) && dialogs().constructors.count(id) > 0;
              })
              .Does(with_doc([dialogs, id](CKelviaDoc& d) {
                const auto hook = dialogs().constructors.find(id);
                if (hook == dialogs().constructors.end()) return;
                d.BeginCompositeConstruction([&](CGroupObj& group) { return hook->second(group, d); });
              })));
  }

  const auto selected_with = [selected, dialogs](auto member) {
    return [selected, dialogs, member] { return selected() && static_cast<bool>(dialogs().*member); };
  };
  t.Add(Action(kPainting, "Pa&inting...")
            .EnabledWhen([doc, dialogs] {
              CKelviaDoc* d = doc();
              CNodeObj* c = d != nullptr ? d->GetCurrentObject() : nullptr;
              return c != nullptr && !d->IsObjectDialogOpen() && !c->HasFlags(kNoEditableColours) && dialogs().editLook;
            })
            .Does(with_doc([dialogs](CKelviaDoc& d) {
              CNodeObj* c = d.GetCurrentObject();
              if (c == nullptr) return;
              std::vector<CCompObj*> list;
              CollectPaintable(c, false, false, kNoEditableColours | node_flags::kInternal, list);
              Paint(d, dialogs(), list);
            })));
  t.Add(Action(kSelectedPainting, "Painting...").EnabledWhen(selected_with(&DocumentDialogHooks::editLook))
            .Does(with_doc([dialogs](CKelviaDoc& d) {
              std::vector<CCompObj*> list;
              if (CNodeObj* active = d.GetActiveContainer())
                if (CGroupObj* group = active->AsGroupObj())
                  for (std::int32_t i = 0; i < group->GetChildCount(); ++i)
                    CollectPaintable(group->GetChildAt(i), true, false, kNoEditableColours, list);
              Paint(d, dialogs(), list);
            })));
  t.Add(Action(kSelectedProperties, "Properties...").EnabledWhen(selected_with(&DocumentDialogHooks::selectedProperties))
            .Does(with_doc([dialogs](CKelviaDoc& d) {
              ListDialog(d, SelectionList(d), dialogs().selectedProperties, {Change::kProperties, Change::kRebuilt});
            })));
  t.Add(Action(kSelectedSize, "Size...").EnabledWhen(selected_with(&DocumentDialogHooks::selectedSize))
            .Does(with_doc([dialogs](CKelviaDoc& d) {
              ListDialog(d, SelectionList(d), dialogs().selectedSize, {Change::kSelectedObjects});
            })));
  t.Add(Action(kSelectedLocalTriad, "Transform &Local Triad")
            .EnabledWhen([selected, doc, dialogs] { return selected() && !doc()->IsObjectDialogOpen() && dialogs().selectedLocalAxes; })
            .Does(with_doc([dialogs](CKelviaDoc& d) { ListDialog(d, SelectionList(d), dialogs().selectedLocalAxes, {Change::kMoved}); })));
  t.Add(Action(kSelectedMove, "Move...").EnabledWhen(selected_with(&DocumentDialogHooks::moveBy)).Does(with_doc([dialogs](CKelviaDoc& d) { MoveSelection(d, dialogs()); })));
  t.Add(Action(kSelectionMenu).EnabledWhen(selected));

  t.Add(Action(kSelectedDelete, "Delete").EnabledWhen(selected).Does(with_doc([](CKelviaDoc& d) {
    ActOnSelection(d, "Are you sure you want to delete selected objects?",
                   "Please select at least one component which can be deleted.", [&d](CNodeObj& entry, CCommit& commit) {
                     if (entry.HasFlags(kNoDelete)) return false;
                     commit.Also(d.DetachObject(&entry, true));
                     return true;
                   });
  })));
  t.Add(Action(kSelectedDisable, "Disable").EnabledWhen(selected).Does(with_doc([](CKelviaDoc& d) {
    ActOnSelection(d, "Are you sure you want to disable selected objects?",
                   "Please select at least one component which can be disabled", [&d](CNodeObj& entry, CCommit&) {
                     if (entry.HasFlags(node_flags::kDisabled | node_flags::kNoEnabledParam)) return false;
                     d.SetObjectDisabled(&entry, true);
                     return true;
                   });
  })));
}

}  // namespace modeller
