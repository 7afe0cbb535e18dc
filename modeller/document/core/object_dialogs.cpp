// The modeless dialogs of the current object: its property dialog and the constructors that
// fill a new group, each one commit (one undo step) from its opening to its close. An object
// whose dialog is modal only runs it at once.
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"

#include <memory>
#include <string>

namespace modeller {

bool CKelviaDoc::ShowCurrentObjectDialog(CParentWindow* parent) {
  CNodeObj* node = current_;
  if (node == nullptr || object_dialog_open_ || IsSyncDialogOpen() || !node->HasPropertyDialog()) {
    // No dialog to cancel: a new array stays as made.
    array_insert_ = false;
    new_array_.reset();
    array_pattern_.reset();
    return false;
  }
  if (node->IsPropertyDialogModal()) {
    // It runs to its close here and makes its own step; no array waits for it.
    array_insert_ = false;
    new_array_.reset();
    array_pattern_.reset();
    return node->EditProperties(this, parent);
  }
  auto commit = std::make_unique<CCommit>(*this, CommitKind::kEdit, "Properties");
  CPropertyPanel* panel = node->CreatePropertyPanel(this, parent);
  if (panel == nullptr) {
    // Not created: nothing may stay open, else no later edit became a step of its own.
    commit->Discard();
    array_insert_ = false;
    new_array_.reset();
    array_pattern_.reset();
    return false;
  }
  object_dialog_ = panel;
  object_dialog_open_ = true;
  dialog_commit_ = std::move(commit);
  return true;
}

void CKelviaDoc::FinishObjectDialog(bool ok) {
  cancel_object_dialog_ = nullptr;
  if (!ok && array_insert_ && current_ != nullptr) {
    if (current_ == new_array_.get() && array_pattern_) {
      PutPatternBack();
    } else {
      const std::uint64_t hint = DetachObject(current_, true);
      NotifyUpdate(nullptr, hint | doc_hints::kTree, nullptr);
    }
  }
  object_dialog_open_ = false;
  array_insert_ = false;
  new_array_.reset();
  array_pattern_.reset();
  object_dialog_ = nullptr;
  // OK keeps the dialog's step and marks its place; Cancel has put its fields back itself.
  if (std::unique_ptr<CCommit> commit = std::move(dialog_commit_)) {
    if (ok)
      commit->Stage(Change::kDialogEdits).Push();
    else
      commit->Discard();
  }
  if (CCompObj* comp = current_ != nullptr ? current_->AsCompObj() : nullptr) history_->RememberProps(*comp);
}

bool CKelviaDoc::WrapInObjectsArray(CGroupObj* array, CNodeObj* pattern) {
  CGroupObj* parent = pattern != nullptr ? pattern->GetParent() : nullptr;
  if (array == nullptr || parent == nullptr) return false;
  Ref<CNodeObj> held(pattern);  // the group's reference goes; the array holds its own
  CCommit commit(*this, CommitKind::kEdit, "Objects Array", parent);  // in the library in edit, its change
  CTransform placed;
  placed.Trans = pattern->GetTransform().Trans;
  array->SetTransform(placed);
  // Nothing of the document's may point into the pattern once it leaves the tree.
  const std::uint64_t hint = ForgetPointersInto(pattern);
  if (CNodeObj* old = parent->ReplaceChild(parent->IndexOfChild(pattern), array)) old->Release();
  std::string name;
  CNodeNameChecker(parent, array).MakeUniqueName(pattern->GetName(), name);
  array->SetName(name);
  history_->RememberName(*array);
  // Told below with the array current.
  commit.Stage(Change::kDialogEdits).Push();
  HoldUpdates();
  SetCurrentObject(array, false, true, true);
  NotifyUpdate(nullptr, hint | doc_hints::kPropertiesDone, nullptr);
  ReleaseUpdates(true);
  new_array_.reset(array);
  array_pattern_ = held;
  return true;
}

// Cancel in a new array's dialog: the pattern back where the array stands, the array gone.
void CKelviaDoc::PutPatternBack() {
  Ref<CNodeObj> array = new_array_;
  CGroupObj* parent = array->GetParent();
  if (parent == nullptr) return;
  const std::uint64_t hint = ForgetPointersInto(array.get());
  if (CNodeObj* old = parent->ReplaceChild(parent->IndexOfChild(array.get()), array_pattern_.get())) old->Release();
  object_dialog_open_ = false;
  HoldUpdates();
  SetCurrentObject(array_pattern_.get(), false, true, true);
  NotifyUpdate(nullptr, hint | doc_hints::kPropertiesDone, nullptr);
  ReleaseUpdates(true);
}

bool CKelviaDoc::BeginCompositeConstruction(const std::function<CPropertyPanel*(CGroupObj& group)>& create) {
  return BeginConstruction([&](CGroupObj& group, CPropertyPanel*& window) {
    window = create ? create(group) : nullptr;
    return window != nullptr;
  });
}

bool CKelviaDoc::BeginCompositeConstructionForm(const std::function<bool(CGroupObj& group)>& open) {
  return BeginConstruction([&](CGroupObj& group, CPropertyPanel*&) { return open && open(group); });
}

bool CKelviaDoc::BeginConstruction(const std::function<bool(CGroupObj& group, CPropertyPanel*& window)>& open) {
  Ref<CGroupObj> group(new CGroupObj);
  // Where new objects go: the library object in edit too.
  auto commit = std::make_unique<CCommit>(*this, CommitKind::kEdit, "Construct");
  if (!PlaceNewObject(group.get())) {
    commit->Discard();
    return false;
  }
  HoldUpdates();
  SetCurrentObject(group.get(), true, true, true);
  NotifyUpdate(nullptr, doc_hints::kPropertiesDone, nullptr);
  ReleaseUpdates(true);
  CPropertyPanel* window = nullptr;
  if (!open(*group, window)) {
    // No dialog to fill it: the empty group leaves and the step closes as if nothing happened.
    const std::uint64_t hint = DetachObject(group.get(), true);
    NotifyUpdate(nullptr, hint | doc_hints::kTree, nullptr);
    commit->Discard();
    return false;
  }
  object_dialog_ = window;
  object_dialog_open_ = true;
  dialog_commit_ = std::move(commit);
  return true;
}

void CKelviaDoc::FinishCompositeConstruction(bool ok) {
  if (!ok && current_ != nullptr) {
    const std::uint64_t hint = DetachObject(current_, true);
    NotifyUpdate(nullptr, hint | doc_hints::kTree, nullptr);
  }
  object_dialog_open_ = false;
  object_dialog_ = nullptr;
  // The construction's step stays either way; only a finished one marks its place.
  if (std::unique_ptr<CCommit> commit = std::move(dialog_commit_))
    commit->Stage(ok ? Change::kDialogEdits : Change::kTakenBack).Push();
  if (CCompObj* comp = current_ != nullptr ? current_->AsCompObj() : nullptr) history_->RememberProps(*comp);
}

}  // namespace modeller
