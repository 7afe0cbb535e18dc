#include "modeller/commands/selection_actions.hpp"

#include <map>

#include "common/text/user_prompt.hpp"
#include "modeller/commands/node_rule_flags.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/props_hooks.hpp"

namespace modeller {
namespace {

using actions::Action;
using namespace rule_flags;

constexpr int kProperties = 32798, kSelectedDelete = 33017, kSelectedDisable = 33018;
constexpr std::int32_t kFirstConstructor = 32780, kLastConstructor = 32784;

std::map<int, ConstructorDialogHook>& Constructors() {
  static std::map<int, ConstructorDialogHook> hooks;
  return hooks;
}

void CollectLeaves(CNodeObj* node, bool inside_selected, std::vector<CNodeObj*>& leaves,
                   std::vector<CNodeObj*>& parametric) {
  const bool selected = inside_selected || node->HasFlags(node_flags::kSelected);
  CGroupObj* group = node->AsGroupObj();
  if (group == nullptr) {
    if (selected) leaves.push_back(node);
    return;
  }
  if (group->AsParametric() != nullptr && node->HasFlags(node_flags::kSelected)) parametric.push_back(node);
  for (std::int32_t i = 0; i < group->GetChildCount(); ++i) CollectLeaves(group->GetChildAt(i), selected, leaves, parametric);
}

bool InTree(CKelviaDoc& doc, const CNodeObj* node) {
  for (const CNodeObj* top : {static_cast<const CNodeObj*>(doc.GetRoot()), static_cast<const CNodeObj*>(doc.GetProjectObjects())})
    if (top != nullptr && (node == top || node->IsDescendantOf(top))) return true;
  return false;
}

// Each entry that `act` takes; the list holds its entries while it runs, so one deleted with an
// earlier entry's subtree is still there to read (and, out of the tree by then, is skipped).
void ActOnSelection(CKelviaDoc& doc, const char* question, const char* none,
                    const std::function<bool(CNodeObj&)>& act) {
  if (doc.App().Prompt().Ask(question, common::PromptButtons::YesNo, common::PromptIcon::Question) != common::PromptAnswer::Yes)
    return;
  const std::vector<CNodeObj*> list = SelectionList(doc);
  if (list.empty()) {
    common::ShowErrorMessage(doc.App().Prompt(), "Please select at least one component.");
    return;
  }
  std::vector<Ref<CNodeObj>> held(list.begin(), list.end());
  bool any = false;
  for (const Ref<CNodeObj>& entry : held)
    if (InTree(doc, entry.get()) && act(*entry)) any = true;
  if (!any) {
    common::ShowErrorMessage(doc.App().Prompt(), none);
    return;
  }
  doc.SetModifiedFlag(true);
  doc.NotifyUpdate(nullptr, doc_hints::kTree | doc_hints::kObjects, nullptr);
}

bool HasDialog(const CNodeObj* node) {
  if (node == nullptr || !node->HasPropertyDialog() || node->HasFlags(kNoPropertyDialog)) return false;
  const CCompObj* comp = const_cast<CNodeObj*>(node)->AsCompObj();
  return comp == nullptr || (comp->GetProps() != nullptr &&
                             GetPropsKindHooks(comp->GetProps()->GetKind()).create_property_panel != nullptr);
}

}  // namespace

bool SetConstructorDialogHook(int id, ConstructorDialogHook hook) {
  if (id < kFirstConstructor || id > kLastConstructor) return false;
  Constructors()[id] = std::move(hook);
  return true;
}

std::vector<CNodeObj*> SelectionList(CKelviaDoc& doc) {
  std::vector<CNodeObj*> leaves, parametric;
  if (CGroupObj* active = doc.GetActiveContainer() != nullptr ? doc.GetActiveContainer()->AsGroupObj() : nullptr)
    for (std::int32_t i = 0; i < active->GetChildCount(); ++i) CollectLeaves(active->GetChildAt(i), false, leaves, parametric);
  leaves.insert(leaves.end(), parametric.begin(), parametric.end());
  return leaves;
}

void AddSelectionActions(actions::ActionTable& t, DocumentCommandState& state, std::function<void()> done) {
  const auto doc = [&state]() -> CKelviaDoc* { return state.document ? state.document() : nullptr; };
  const auto with_doc = [doc, done](std::function<void(CKelviaDoc&)> body) {
    return [doc, done, body = std::move(body)] {
      if (CKelviaDoc* d = doc()) {
        body(*d);
        if (done) done();
      }
    };
  };
  const auto selected = [doc] { return doc() != nullptr && (doc()->ActiveFlagsOr() & node_flags::kSelected) != 0; };

  t.Add(Action(kProperties, "Prop&erties...")
            .EnabledWhen([doc] {
              CKelviaDoc* d = doc();
              CNodeObj* c = d != nullptr ? d->GetCurrentObject() : nullptr;
              return d != nullptr && !d->IsObjectDialogOpen() && HasDialog(c) && (d->GetEditMode() != 2 || c->AsCompObj() != nullptr);
            })
            .Does(with_doc([](CKelviaDoc& d) { d.ShowCurrentObjectDialog(nullptr); })));

  static constexpr const char* kConstructorTips[] = {"Block with Hole", "Cylinder Cutout", "Cylinder Sector", "Hollow Cylinder",
                                                     "Inclined Block"};
  for (int id = kFirstConstructor; id <= kLastConstructor; ++id) {
    const char* tip = kConstructorTips[id - kFirstConstructor];
    t.Add(Action(id).Tip(tip).Icon(tip)
              .EnabledWhen([doc, id] {
                CKelviaDoc* d = doc();
                return d != nullptr && !d->IsObjectDialogOpen() && d->GetEditMode() != 2 && Constructors().count(id) > 0;
              })
              .Does(with_doc([id](CKelviaDoc& d) {
                const auto hook = Constructors().find(id);
                if (hook == Constructors().end()) return;
                d.BeginCompositeConstruction([&](CGroupObj& group) { return hook->second(group, d); });
              })));
  }

  t.Add(Action(kSelectedDelete, "Delete").EnabledWhen(selected).Does(with_doc([](CKelviaDoc& d) {
    ActOnSelection(d, "Are you sure you want to delete selected objects?",
                   "Please select at least one component which can be deleted.", [&d](CNodeObj& entry) {
                     if (entry.HasFlags(kNoDelete)) return false;
                     d.NotifyUpdate(nullptr, d.DetachObject(&entry, true), nullptr);
                     return true;
                   });
  })));
  t.Add(Action(kSelectedDisable, "Disable").EnabledWhen(selected).Does(with_doc([](CKelviaDoc& d) {
    ActOnSelection(d, "Are you sure you want to disable selected objects?",
                   "Please select at least one component which can be disabled", [&d](CNodeObj& entry) {
                     if (entry.HasFlags(node_flags::kDisabled | node_flags::kNoEnabledParam)) return false;
                     d.SetObjectDisabled(&entry, true);
                     return true;
                   });
  })));
}

}  // namespace modeller
