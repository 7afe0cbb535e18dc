// The modeless dialogs of the current object (ObjectDialogSession): its property dialog and the
// constructors that fill a new group, each one commit (one undo step) from its opening to its
// close. An object whose dialog is modal only runs it at once.
#include "modeller/document/core/object_dialog_session.hpp"

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"

#include <memory>
#include <string>
#include <utility>

namespace modeller {

void ObjectDialogSession::DiscardCommit() {
  if (std::unique_ptr<CCommit> commit = std::move(commit_)) commit->Discard();
}

std::function<void()> ObjectDialogSession::TakeCancel() { return std::exchange(cancel_, nullptr); }

void ObjectDialogSession::ForgetArray() {
  array_insert_ = false;
  new_array_.reset();
  array_pattern_.reset();
}

void ObjectDialogSession::Forget() {
  dialog_ = nullptr;
  ForgetArray();
}

bool ObjectDialogSession::ShowCurrent(CKelviaDoc& doc, CParentWindow* parent) {
  CNodeObj* node = doc.GetCurrentObject();
  if (node == nullptr || doc.IsObjectDialogOpen() || doc.IsSyncDialogOpen() || !node->HasPropertyDialog()) {
    // No dialog to cancel: a new array stays as made.
    ForgetArray();
    return false;
  }
  if (node->IsPropertyDialogModal()) {
    // It runs to its close here and makes its own step; no array waits for it.
    ForgetArray();
    return node->EditProperties(&doc, parent);
  }
  auto commit = std::make_unique<CCommit>(doc, CommitKind::kEdit, "Properties");
  CPropertyPanel* panel = node->CreatePropertyPanel(&doc, parent);
  if (panel == nullptr) {
    // Not created: nothing may stay open, else no later edit became a step of its own.
    commit->Discard();
    ForgetArray();
    return false;
  }
  dialog_ = panel;
  doc.SetObjectDialogOpen(true);
  commit_ = std::move(commit);
  return true;
}

void ObjectDialogSession::Finish(CKelviaDoc& doc, bool ok) {
  cancel_ = nullptr;
  CNodeObj* current = doc.GetCurrentObject();
  if (!ok && array_insert_ && current != nullptr) {
    if (current == new_array_.get() && array_pattern_) {
      PutPatternBack(doc);
    } else {
      const std::uint64_t hint = doc.DetachObject(current, true);
      doc.NotifyUpdate(nullptr, hint | doc_hints::kTree, nullptr);
    }
  }
  doc.SetObjectDialogOpen(false);
  ForgetArray();
  dialog_ = nullptr;
  // OK keeps the dialog's step and marks its place; Cancel has put its fields back itself.
  if (std::unique_ptr<CCommit> commit = std::move(commit_)) {
    if (ok)
      commit->Stage(Change::kDialogEdits).Push();
    else
      commit->Discard();
  }
  if (CCompObj* comp = doc.GetCurrentObject() != nullptr ? doc.GetCurrentObject()->AsCompObj() : nullptr) doc.GetDocHistory()->RememberProps(*comp);
}

bool ObjectDialogSession::WrapInObjectsArray(CKelviaDoc& doc, CGroupObj* array, CNodeObj* pattern) {
  CGroupObj* parent = pattern != nullptr ? pattern->GetParent() : nullptr;
  if (array == nullptr || parent == nullptr) return false;
  Ref<CNodeObj> held(pattern);  // the group's reference goes; the array holds its own
  CCommit commit(doc, CommitKind::kEdit, "Objects Array", parent);  // in the library in edit, its change
  CTransform placed;
  placed.Trans = pattern->GetTransform().Trans;
  array->SetTransform(placed);
  // Nothing of the document's may point into the pattern once it leaves the tree.
  const std::uint64_t hint = doc.ForgetPointersInto(pattern);
  if (CNodeObj* old = parent->ReplaceChild(parent->IndexOfChild(pattern), array)) old->Release();
  std::string name;
  CNodeNameChecker(parent, array).MakeUniqueName(pattern->GetName(), name);
  array->SetName(name);
  doc.GetDocHistory()->RememberName(*array);
  // Told below with the array current.
  commit.Stage(Change::kDialogEdits).Push();
  doc.HoldUpdates();
  doc.SetCurrentObject(array, false, true, true);
  doc.NotifyUpdate(nullptr, hint | doc_hints::kPropertiesDone, nullptr);
  doc.ReleaseUpdates(true);
  new_array_.reset(array);
  array_pattern_ = held;
  return true;
}

// Cancel in a new array's dialog: the pattern back where the array stands, the array gone.
void ObjectDialogSession::PutPatternBack(CKelviaDoc& doc) {
  Ref<CNodeObj> array = new_array_;
  CGroupObj* parent = array->GetParent();
  if (parent == nullptr) return;
  const std::uint64_t hint = doc.ForgetPointersInto(array.get());
  if (CNodeObj* old = parent->ReplaceChild(parent->IndexOfChild(array.get()), array_pattern_.get())) old->Release();
  doc.SetObjectDialogOpen(false);
  doc.HoldUpdates();
  doc.SetCurrentObject(array_pattern_.get(), false, true, true);
  doc.NotifyUpdate(nullptr, hint | doc_hints::kPropertiesDone, nullptr);
  doc.ReleaseUpdates(true);
}

bool ObjectDialogSession::BeginConstruction(CKelviaDoc& doc, const std::function<bool(CGroupObj& group, CPropertyPanel*& window)>& open) {
  Ref<CGroupObj> group(new CGroupObj);
  // Where new objects go: the library object in edit too.
  auto commit = std::make_unique<CCommit>(doc, CommitKind::kEdit, "Construct");
  if (!doc.PlaceNewObject(group.get())) {
    commit->Discard();
    return false;
  }
  doc.HoldUpdates();
  doc.SetCurrentObject(group.get(), true, true, true);
  doc.NotifyUpdate(nullptr, doc_hints::kPropertiesDone, nullptr);
  doc.ReleaseUpdates(true);
  CPropertyPanel* window = nullptr;
  if (!open(*group, window)) {
    // No dialog to fill it: the empty group leaves and the step closes as if nothing happened.
    const std::uint64_t hint = doc.DetachObject(group.get(), true);
    doc.NotifyUpdate(nullptr, hint | doc_hints::kTree, nullptr);
    commit->Discard();
    return false;
  }
  dialog_ = window;
  doc.SetObjectDialogOpen(true);
  commit_ = std::move(commit);
  return true;
}

void ObjectDialogSession::FinishConstruction(CKelviaDoc& doc, bool ok) {
  CNodeObj* current = doc.GetCurrentObject();
  if (!ok && current != nullptr) {
    const std::uint64_t hint = doc.DetachObject(current, true);
    doc.NotifyUpdate(nullptr, hint | doc_hints::kTree, nullptr);
  }
  doc.SetObjectDialogOpen(false);
  dialog_ = nullptr;
  // The construction's step stays either way; only a finished one marks its place.
  if (std::unique_ptr<CCommit> commit = std::move(commit_))
    commit->Stage(ok ? Change::kDialogEdits : Change::kTakenBack).Push();
  if (CCompObj* comp = doc.GetCurrentObject() != nullptr ? doc.GetCurrentObject()->AsCompObj() : nullptr) doc.GetDocHistory()->RememberProps(*comp);
}

bool CKelviaDoc::ShowCurrentObjectDialog(CParentWindow* parent) { return dialogs_.ShowCurrent(*this, parent); }
void CKelviaDoc::FinishObjectDialog(bool ok) { dialogs_.Finish(*this, ok); }
bool CKelviaDoc::WrapInObjectsArray(CGroupObj* array, CNodeObj* pattern) { return dialogs_.WrapInObjectsArray(*this, array, pattern); }
void CKelviaDoc::FinishCompositeConstruction(bool ok) { dialogs_.FinishConstruction(*this, ok); }

bool CKelviaDoc::BeginCompositeConstruction(const std::function<CPropertyPanel*(CGroupObj& group)>& create) {
  return dialogs_.BeginConstruction(*this, [&](CGroupObj& group, CPropertyPanel*& window) {
    window = create ? create(group) : nullptr;
    return window != nullptr;
  });
}

bool CKelviaDoc::BeginCompositeConstructionForm(const std::function<bool(CGroupObj& group)>& open) {
  return dialogs_.BeginConstruction(*this, [&](CGroupObj& group, CPropertyPanel*&) { return open && open(group); });
}

}  // namespace modeller
