// The modeless dialogs of the current object: its property dialog and the constructors that
// fill a new group, each one undo step from its opening to its close.
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_obj.hpp"

namespace modeller {

bool CKelviaDoc::ShowCurrentObjectDialog(CParentWindow* parent) {
  CNodeObj* node = current_;
  if (node == nullptr || object_dialog_open_ || !node->HasPropertyDialog()) return false;
  BeginHistoryStep(false);
  CPropertyPanel* panel = node->CreatePropertyPanel(this, parent);
  if (panel == nullptr) {
    // Not created: nothing may stay open, else no later edit became a step of its own.
    EndHistoryStep(false);
    array_insert_ = false;
    return false;
  }
  object_dialog_ = panel;
  object_dialog_open_ = true;
  return true;
}

void CKelviaDoc::FinishObjectDialog(bool ok) {
  if (ok) SetModifiedFlag(true);
  if (!ok && array_insert_ && current_ != nullptr) {
    const std::uint64_t hint = DetachObject(current_, true);
    NotifyUpdate(nullptr, hint | doc_hints::kTree, nullptr);
  }
  object_dialog_open_ = false;
  array_insert_ = false;
  object_dialog_ = nullptr;
  EndHistoryStep(ok);
  if (CCompObj* comp = current_ != nullptr ? current_->AsCompObj() : nullptr) history_->RememberProps(*comp);
}

bool CKelviaDoc::BeginCompositeConstruction(const std::function<CPropertyPanel*(CGroupObj& group)>& create) {
  Ref<CGroupObj> group(new CGroupObj);
  BeginHistoryStep(false);
  if (!PlaceNewObject(group.get())) {
    EndHistoryStep(false);
    return false;
  }
  HoldUpdates();
  SetCurrentObject(group.get(), true, true, true);
  NotifyUpdate(nullptr, doc_hints::kPropertiesDone, nullptr);
  ReleaseUpdates(true);
  CPropertyPanel* panel = create ? create(*group) : nullptr;
  if (panel == nullptr) {
    // No dialog to fill it: the empty group leaves and the step closes as if nothing happened.
    const std::uint64_t hint = DetachObject(group.get(), true);
    NotifyUpdate(nullptr, hint | doc_hints::kTree, nullptr);
    EndHistoryStep(false);
    return false;
  }
  object_dialog_ = panel;
  object_dialog_open_ = true;
  return true;
}

void CKelviaDoc::FinishCompositeConstruction(bool ok) {
  if (!ok && current_ != nullptr) {
    const std::uint64_t hint = DetachObject(current_, true);
    NotifyUpdate(nullptr, hint | doc_hints::kTree, nullptr);
  } else if (ok) {
    SetModifiedFlag(true);
  }
  object_dialog_open_ = false;
  object_dialog_ = nullptr;
  EndHistoryStep(true);
  if (CCompObj* comp = current_ != nullptr ? current_->AsCompObj() : nullptr) history_->RememberProps(*comp);
}

}  // namespace modeller
