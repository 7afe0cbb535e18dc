#include "modeller/commands/assembly_actions.hpp"

#include <string>
#include <vector>

#include "modeller/commands/command_ids.hpp"
#include "modeller/commands/node_rule_flags.hpp"
#include "modeller/commands/selection_actions.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"

namespace modeller {
namespace {

using actions::Action;
using namespace rule_flags;

using cmd::kAssemble;
using cmd::kDecreasePriority, cmd::kIncreasePriority, cmd::kLockPosition;
using cmd::kDisassemble;

bool InsideParametric(const CNodeObj* node) {
  for (CGroupObj* p = node != nullptr ? node->GetParent() : nullptr; p != nullptr; p = p->GetParent())
    if (p->AsParametric() != nullptr) return true;
  return false;
}

void Assemble(CKelviaDoc& doc) {
  CNodeObj* active = doc.GetActiveContainer();
  if (active == nullptr) return;
  // The project objects, or the library in edit, when the active container lies inside them.
  CNodeObj* root = Within(active, doc.GetProjectObjects())       ? doc.GetProjectObjects()
                   : Within(active, doc.GetLibraryEditObject()) ? doc.GetLibraryEditObject()
                                                                 : active;
  std::vector<CNodeObj*> list = SelectedNodesUnder(root);
  doc.AssembleObjects(list, true, nullptr, false);
}

// A part leaving its group for the group's parent: placed in the parent's frame and marked as a
// plain part (its generated marks go when it came out of a parametric object).
void FreePart(CNodeObj* part, const CTransform& group_placement, bool from_parametric) {
  CTransform placed;
  placed.SetProduct(group_placement, part->GetTransform());
  part->SetTransform(placed);
  if (from_parametric) SetNodeFlagsRecursive(part, 0, kGeneratedMarks);
  if (part->AsParametric() != nullptr)
    part->SetFlags(node_flags::kCollapsed, 0);
  else if (part->AsGroupObj() != nullptr)
    part->SetFlags(node_flags::kCollapsed | node_flags::kSizeLocked, 0);
}

// The group's first child out of it, with the group's reference.
Ref<CNodeObj> TakeFirstChild(CGroupObj& group) {
  if (group.GetFixedChildCount() > 0) group.SetFixedChildCount(group.GetFixedChildCount() - 1);
  CNodeObj* taken = group.RemoveChildAt(0);
  Ref<CNodeObj> held(taken);
  if (taken != nullptr) taken->Release();
  return held;
}

// The group leaves its parent: nothing of the document's may point into it any more (current
// object, insertion group, active container); the hint of what was dropped.
std::uint64_t TakeOutOfTree(CKelviaDoc& doc, CGroupObj& group, Ref<CNodeObj>& held) {
  held = Ref<CNodeObj>(&group);
  const std::uint64_t hint = doc.ForgetPointersInto(&group);
  if (CNodeObj* taken = group.DetachFromParent()) taken->Release();
  return hint;
}

void FinishRestructure(CKelviaDoc& doc, CCommit& commit, CGroupObj* parent, std::int32_t index, std::uint64_t hint) {
  doc.HoldUpdates();
  if (index < parent->GetChildCount()) doc.SetCurrentObject(parent->GetChildAt(index), true, true, true);
  commit.Also(hint | doc_hints::kCurrentObject).Push();
  doc.ReleaseUpdates(true);
}

void Disassemble(CKelviaDoc& doc) {
  CNodeObj* current = doc.GetCurrentObject();
  CGroupObj* group = current != nullptr ? current->AsGroupObj() : nullptr;
  CGroupObj* parent = group != nullptr ? group->GetParent() : nullptr;
  if (parent == nullptr) return;
  const bool parametric = group->AsParametric() != nullptr;
  if (!doc.SetCurrentObject(nullptr, true, true, true)) return;
  CCommit commit = doc.Commit(CommitKind::kEdit, "Disassemble", parent);
  commit.Stage(Change::kRestacked);
  const std::int32_t index = parent->IndexOfChild(group);
  Ref<CNodeObj> held;
  const std::uint64_t hint = TakeOutOfTree(doc, *group, held);
  for (std::int32_t k = 0; group->GetChildCount() > 0; ++k) {
    Ref<CNodeObj> part = TakeFirstChild(*group);
    FreePart(part.get(), group->GetTransform(), parametric);
    std::string name;
    CNodeNameChecker(parent, part.get()).MakeUniqueName(part->GetName(), name);
    part->SetName(name);
    parent->InsertChild(index + k, part.get(), false);
  }
  held = Ref<CNodeObj>();
  FinishRestructure(doc, commit, parent, index, hint);
}

void ConvertToComplex(CKelviaDoc& doc) {
  CNodeObj* current = doc.GetCurrentObject();
  CParametricObj* object = current != nullptr ? current->AsParametric() : nullptr;
  CGroupObj* parent = object != nullptr ? object->GetParent() : nullptr;
  if (parent == nullptr) return;
  if (!doc.SetCurrentObject(nullptr, true, true, true)) return;
  CCommit commit = doc.Commit(CommitKind::kEdit, "Convert To Complex Object", parent);
  commit.Stage(Change::kRestacked);
  Ref<CGroupObj> plain(new CGroupObj);
  plain->SetName(object->GetName());
  const std::int32_t index = parent->IndexOfChild(object);
  Ref<CNodeObj> held;
  const std::uint64_t hint = TakeOutOfTree(doc, *object, held);
  for (std::int32_t k = object->GetGeneratedCount(); k > 0; --k) {
    Ref<CNodeObj> part = TakeFirstChild(*object);
    FreePart(part.get(), object->GetTransform(), true);
    plain->AddChild(part.get());
  }
  held = Ref<CNodeObj>();  // the parts after the generated ones go with it
  parent->InsertChild(index, plain.get(), false);
  FinishRestructure(doc, commit, parent, index, hint);
}

// The place a priority move takes the current object to; -1 when it cannot move.
std::int32_t PriorityTarget(const CKelviaDoc* doc, int step) {
  const CNodeObj* c = doc != nullptr ? doc->GetCurrentObject() : nullptr;
  const CGroupObj* parent = c != nullptr ? c->GetParent() : nullptr;
  if (parent == nullptr) return -1;
  const std::int32_t at = parent->IndexOfChild(c), n = parent->GetChildCount(), g = parent->GetFixedChildCount();
  const std::int32_t to = at + step;
  return at >= g && to >= g && to < n && at < n ? to : -1;
}

}  // namespace

void AddAssemblyActions(actions::ActionTable& t, DocumentCommandState& state, std::function<void()> done) {
  const auto doc = [&state] { return OpenDocument(state); };
  const auto with_doc = [&state, done](std::function<void(CKelviaDoc&)> body) {
    return OnOpenDocument(state, done, std::move(body));
  };
  const auto dialog_clear = [doc] { return doc() != nullptr && !doc()->IsObjectDialogOpen(); };
  const auto current = [doc]() -> CNodeObj* { return doc() != nullptr ? doc()->GetCurrentObject() : nullptr; };

  t.Add(Action(kAssemble, "&Assemble").Tip("Assemble").Icon("Assemble")
            .EnabledWhen([doc, dialog_clear] { return dialog_clear() && (doc()->ActiveFlagsOr() & node_flags::kSelected) != 0; })
            .Does(with_doc(Assemble)));
  t.Add(Action(kDisassemble, "Disass&emble").Tip("Disassemble").Icon("Disassemble")
            .EnabledWhen([dialog_clear, current] {
              CNodeObj* c = current();
              CGroupObj* g = c != nullptr ? c->AsGroupObj() : nullptr;
              return dialog_clear() && g != nullptr && g->GetParent() != nullptr && g->GetChildCount() > 0 &&
                     !g->HasFlags(kNoDisassemble) && !InsideParametric(g);
            })
            .Does(with_doc(Disassemble)));
  t.Add(Action(cmd::kConvertToComplexObject)
            .Tip("Convert To Complex Object")
            .Icon("Convert To Complex Object")
            .EnabledWhen([dialog_clear, current] {
              CNodeObj* c = current();
              CParametricObj* p = c != nullptr ? c->AsParametric() : nullptr;
              return dialog_clear() && p != nullptr && p->GetParent() != nullptr && !p->HasFlags(kNoDisassemble) &&
                     p->GetGeneratedCount() > 0;
            })
            .Does(with_doc(ConvertToComplex)));
  for (const auto& [id, tip, step] : {std::tuple{kDecreasePriority, "Decrease Priority", -1},
                                      std::tuple{kIncreasePriority, "Increase Priority", 1}}) {
    const int by = step;
    t.Add(Action(id).Tip(tip).Icon(tip)
              .EnabledWhen([doc, dialog_clear, by] { return dialog_clear() && PriorityTarget(doc(), by) >= 0; })
              .Does(with_doc([by](CKelviaDoc& d) {
                const std::int32_t to = PriorityTarget(&d, by);
                if (to < 0) return;
                CGroupObj* parent = d.GetCurrentObject()->GetParent();
                // Its own undo step: without one, Undo took the move back with the edit before.
                CCommit commit = d.Commit(CommitKind::kEdit, "Priority", parent);
                commit.Stage(Change::kRestacked);
                parent->MoveChild(parent->IndexOfChild(d.GetCurrentObject()), to);
                commit.Push();
              })));
  }
  // The stored flag must reach Save: the project is marked changed.
  t.Add(Action(kLockPosition, "Lock Position")
            .EnabledWhen([current] { return current() != nullptr && current()->GetParent() != nullptr && !current()->HasFlags(kNoDelete); })
            .CheckedWhen([current] { return current() != nullptr && current()->HasFlags(node_flags::kPositionLocked); })
            .Does(with_doc([](CKelviaDoc& d) {
              CNodeObj* c = d.GetCurrentObject();
              CCommit commit = d.Commit(CommitKind::kEdit, "Lock Position", c);
              commit.Stage(Change::kLocked, c);
              c->SetFlags(c->HasFlags(node_flags::kPositionLocked) ? 0 : node_flags::kPositionLocked,
                          c->HasFlags(node_flags::kPositionLocked) ? node_flags::kPositionLocked : 0);
              commit.Push();
            })));
}

}  // namespace modeller
