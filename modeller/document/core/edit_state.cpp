// The editing state: the current object, the active container, the insertion group and the
// edit modes, kept consistent and announced.
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

namespace {
// Selected nodes of a subtree in depth-first order.
void CollectSelected(CNodeObj* node, std::vector<CNodeObj*>& out) {
  if (node == nullptr) return;
  if (node->HasFlags(node_flags::kSelected)) out.push_back(node);
  if (CGroupObj* group = node->AsGroupObj())
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) CollectSelected(group->GetChildAt(i), out);
}

constexpr std::uint32_t kNeverWhole = 0x2000;
}  // namespace

CNodeObj* CKelviaDoc::GetSelectableObject(CNodeObj* node) {
  if (node == nullptr) return nullptr;
  CNodeObj* pick = node;
  for (CGroupObj* p = node->GetParent(); p != nullptr; p = p->GetParent())
    if (p->HasFlags(node_flags::kCollapsed) && !p->HasFlags(kNeverWhole)) pick = p;
  return pick;
}

bool CKelviaDoc::SetCurrentObject(CNodeObj* object, bool, bool follow_mode, bool notify) {
  if (object != nullptr && !object->CanBeCurrent()) object = nullptr;
  if (object == current_) return true;
  if (object_dialog_open_) return false;
  field_steps_.Selecting(current_, object);
  current_ = object;
  current_place_ = static_cast<std::int32_t>(GetContainerKind(object));
  std::uint64_t hint = doc_hints::kCurrentObject;
  if (follow_mode && object != nullptr) {
    const ContainerKind place = GetContainerKind(object);
    if (place == ContainerKind::Model && edit_mode_ != 0 && SetEditModeQuiet(0)) hint |= doc_hints::kEditMode;
    if ((place == ContainerKind::ProjectObjects || place == ContainerKind::LibraryObject) && edit_mode_ != 1 &&
        SetEditModeQuiet(1))
      hint |= doc_hints::kEditMode;
  }
  CGroupObj* previous = active_;
  if (UpdateActiveContainer()) hint |= doc_hints::kActiveContainer;
  // The mark leaves the container the old current object lived in too (it is stored with it).
  if (previous != active_ && (InSubtree(previous, root_.get()) || InSubtree(previous, project_objects_.get()) ||
                              InSubtree(previous, GetLibraryEditObject())))
    SetNodeFlagsRecursive(previous, 0, node_flags::kCurrent);
  SetNodeFlagsRecursive(active_, 0, node_flags::kCurrent);
  SetNodeFlagsRecursive(current_, node_flags::kCurrent, 0);
  if (notify) NotifyUpdate(nullptr, hint, nullptr);
  return true;
}

void CKelviaDoc::SelectNextSibling() {
  CGroupObj* parent = current_ ? current_->GetParent() : nullptr;
  if (parent == nullptr || parent->GetChildCount() == 0) return;
  const std::int32_t i = parent->IndexOfChild(current_);
  SetCurrentObject(parent->GetChildAt((i + 1) % parent->GetChildCount()), true, true, true);
}

void CKelviaDoc::SelectPreviousSibling() {
  CGroupObj* parent = current_ ? current_->GetParent() : nullptr;
  if (parent == nullptr || parent->GetChildCount() == 0) return;
  const std::int32_t n = parent->GetChildCount();
  const std::int32_t i = parent->IndexOfChild(current_);
  SetCurrentObject(parent->GetChildAt((i - 1 + n) % n), true, true, true);
}

void CKelviaDoc::SelectParentObject() {
  CGroupObj* parent = current_ ? current_->GetParent() : nullptr;
  if (parent == nullptr || !parent->CanBeCurrent()) return;
  HoldUpdates();
  parent->SetFlags(node_flags::kCollapsed, 0);
  SetCurrentObject(parent, true, true, true);
  NotifyUpdate(nullptr, doc_hints::kCurrentData, nullptr);
  ReleaseUpdates(true);
}

void CKelviaDoc::EnterGroup() {
  CGroupObj* group = current_ ? current_->AsGroupObj() : nullptr;
  if (group == nullptr || group->GetObjectGrid() != nullptr || group->GetChildCount() == 0) return;
  group->SetFlags(0, node_flags::kCollapsed);
  SetCurrentObject(group->GetChildAt(0), true, true, true);
}

bool CKelviaDoc::SetEditModeQuiet(std::int32_t mode) {
  if (mode == edit_mode_) return false;
  edit_mode_ = mode;
  SetInsertionGroup(nullptr);
  return true;
}

bool CKelviaDoc::SetEditMode(std::int32_t mode) {
  if (mode == edit_mode_) return false;
  if (mode == 2 && hasModelConflicts && hasModelConflicts(false)) return false;
  if (!SetEditModeQuiet(mode)) return false;
  NotifyUpdate(nullptr, UpdateActiveContainer() ? doc_hints::kEditMode | doc_hints::kActiveContainer : doc_hints::kEditMode,
               nullptr);
  return true;
}

CGroupObj* CKelviaDoc::FindComponentsContainer(CNodeObj* node) const {
  CNodeObj* n = node;
  while (n != nullptr && dynamic_cast<CPackageObj*>(n) == nullptr) {
    CGroupObj* parent = n->GetParent();
    if (parent == nullptr || parent->AsContainerObj() != nullptr) break;
    n = parent;
  }
  return n ? n->AsGroupObj() : nullptr;
}

bool CKelviaDoc::UpdateActiveContainer() {
  CGroupObj* container = nullptr;
  if (edit_mode_ == 1) {
    if (current_ != nullptr) {
      container = FindComponentsContainer(current_);
      if (container == nullptr || dynamic_cast<CPackageObj*>(container) != nullptr) container = project_objects_.get();
      components_ = container;
    } else {
      container = components_;
    }
  } else {
    container = root_.get();
    components_ = nullptr;
  }
  if (container == active_) return false;
  active_ = container;
  return true;
}

CGroupObj* CKelviaDoc::GetDefaultInsertionGroup() const {
  // In components mode the tree being edited: the library's in library mode.
  CContainerObj* library = GetLibraryEditObject();
  CContainerObj* objects = InSubtree(active_, library) ? library : project_objects_.get();
  CNodeObj* container = edit_mode_ == 0 ? static_cast<CNodeObj*>(root_.get())
                        : edit_mode_ == 1 ? static_cast<CNodeObj*>(objects)
                                          : nullptr;
  std::vector<CNodeObj*> selected;
  CollectSelected(container, selected);
  for (CNodeObj* node : selected)
    if (CGroupObj* group = node->AsGroupObj()) return group;
  return nullptr;
}

bool CKelviaDoc::CanInsertObjects() const {
  constexpr std::int32_t kMateTool = 6;
  const std::int32_t tool = app_.viewMouseTool ? app_.viewMouseTool() : -1;
  if (tool < 0 || tool == kMateTool || new_object_dialog_open_ || edit_mode_ == 2 || insertion_group_ == nullptr)
    return false;
  return InSubtree(insertion_group_, root_.get()) ? edit_mode_ == 0 : edit_mode_ == 1;
}

bool CKelviaDoc::SetInsertionGroup(CGroupObj* group) {
  if (insertion_group_ == nullptr) {
    insertion_group_ = GetDefaultInsertionGroup();
    return insertion_group_ != nullptr;
  }
  const bool in_model = InSubtree(insertion_group_, root_.get());
  const bool in_objects =
      InSubtree(insertion_group_, project_objects_.get()) || InSubtree(insertion_group_, GetLibraryEditObject());
  if (!in_model && !in_objects) {
    insertion_group_ = GetDefaultInsertionGroup();
    return true;
  }
  if (edit_mode_ == 1 && group != nullptr) {
    std::vector<CNodeObj*> selected;
    CollectSelected(group->GetParent(), selected);
    if (selected.size() != 1) return false;
    insertion_group_ = group;
    return true;
  }
  if (edit_mode_ != 0 || group == nullptr) return false;
  std::vector<CNodeObj*> selected;
  CollectSelected(root_.get(), selected);
  if (selected.size() != 1) return false;
  insertion_group_ = group;
  return true;
}

std::uint64_t CKelviaDoc::DetachObject(CNodeObj* node, bool release) {
  if (node == nullptr) return 0;
  const std::uint64_t hint = ForgetPointersInto(node);
  CNodeObj* taken = node->DetachFromParent();
  if (release && taken != nullptr) taken->Release();
  return hint;
}

std::uint64_t CKelviaDoc::ForgetPointersInto(CNodeObj* node) {
  std::uint64_t hint = 0;
  if (InSubtree(current_, node)) {
    current_ = nullptr;
    hint |= doc_hints::kCurrentObject;
  }
  if (InSubtree(insertion_group_, node)) insertion_group_ = nullptr;
  if (InSubtree(active_, node)) {
    if (components_ == active_) components_ = nullptr;
    active_ = nullptr;
    hint |= doc_hints::kActiveContainer;
  }
  if (ref_points_ && InSubtree(ref_points_->attached, node)) ref_points_->Reset();
  return hint;
}

}  // namespace modeller
