// Library mode: the objects of the open objects library edited through the document. Their
// changes go into the library's own history and modified flag; the project stays as it was.
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

CObjLib* CKelviaDoc::GetEditedLibrary() const {
  // The library may have been replaced since the edit began: only the one still open counts.
  CObjLib* open = app_.objectsLibrary ? app_.objectsLibrary() : nullptr;
  if (open == nullptr || open != edited_library_ || open->GetRoot() == nullptr) return nullptr;
  // Its history follows the preferences' present depth, as the project's does.
  open->SetUndoDepth(app_.Preferences().libraryUndoDepth);
  return open;
}

CContainerObj* CKelviaDoc::GetLibraryEditObject() const {
  CObjLib* library = GetEditedLibrary();
  return library != nullptr ? library->GetRoot() : nullptr;
}

bool CKelviaDoc::BeginLibraryEdit() {
  CObjLib* library = app_.objectsLibrary ? app_.objectsLibrary() : nullptr;
  if (library == nullptr || library->GetRoot() == nullptr || object_dialog_open_) return false;
  if (library == edited_library_) return true;
  edited_library_ = library;
  library->SetDocument(this);
  CContainerObj* root = library->GetRoot();
  // A mark saved with the file is not this session's current object.
  SetNodeFlagsRecursive(root, 0, node_flags::kCurrent);
  // Its nodes find the document as the project's do: they tell of their end, and objects
  // added to them get ids of their own.
  root->SetDocument(this);
  HoldUpdates();
  if (root->GetChildCount() > 0) {
    SetCurrentObject(root->GetChildAt(0), true, true, true);
  } else {
    // Nothing to make current yet: components mode over the empty library, where pastes and
    // drops go.
    SetCurrentObject(nullptr, false, false, true);
    SetEditModeQuiet(1);
    components_ = root;
    UpdateActiveContainer();
    NotifyUpdate(nullptr, doc_hints::kEditMode | doc_hints::kActiveContainer, nullptr);
  }
  NotifyUpdate(nullptr, doc_hints::kTree, nullptr);
  ReleaseUpdates(true);
  return true;
}

void CKelviaDoc::LeaveLibraryEdit() {
  if (edited_library_ == nullptr) return;
  CContainerObj* root = GetLibraryEditObject();
  HoldUpdates();
  // Pointers into the library do not outlive its edit (it closes next): whatever lies outside
  // the model and the project objects is let go.
  const auto outside = [this](const CNodeObj* node) {
    return node != nullptr && !InSubtree(node, root_.get()) && !InSubtree(node, project_objects_.get());
  };
  if (outside(active_) || outside(current_) || current_place_ == 3) {
    if (outside(insertion_group_)) insertion_group_ = nullptr;
    if (outside(components_)) components_ = nullptr;
    if (ref_points_ && outside(ref_points_->attached)) ref_points_->Reset();
    active_ = outside(active_) ? nullptr : active_;
    current_ = nullptr;
    current_place_ = 0;
    SetCurrentNode(root_.get(), false, false);
  }
  if (edit_mode_ != 0) {
    SetEditModeQuiet(0);
    NotifyUpdate(nullptr, UpdateActiveContainer() ? doc_hints::kEditMode | doc_hints::kActiveContainer : doc_hints::kEditMode,
                 nullptr);
  }
  components_ = nullptr;
  // The mark of the current object is stored with the library's file.
  if (root != nullptr) {
    SetNodeFlagsRecursive(root, 0, node_flags::kCurrent);
    root->SetDocument(nullptr);
  }
  if (edited_library_->GetDocument() == this) edited_library_->SetDocument(nullptr);
  edited_library_ = nullptr;
  NotifyUpdate(nullptr, doc_hints::kTree, nullptr);
  ReleaseUpdates(true);
}

void CKelviaDoc::SetLibraryModified(bool modified) {
  if (CObjLib* library = GetEditedLibrary()) library->modified = modified ? 1 : 0;
}

CObjLib* CKelviaDoc::LibraryOfPlace() const {
  CContainerObj* root = GetLibraryEditObject();
  if (root == nullptr) return nullptr;
  // With nothing current (an empty library, an object gone by an undo) the container decides.
  return current_place_ == 3 || (current_ == nullptr && InSubtree(active_, root)) ? GetEditedLibrary() : nullptr;
}

CObjLib* CKelviaDoc::LibraryOfPlace(const CNodeObj* node) const {
  if (node == nullptr) return LibraryOfPlace();
  return InSubtree(node, GetLibraryEditObject()) ? GetEditedLibrary() : nullptr;
}

void CKelviaDoc::BeginPlaceStep(bool whole, const CNodeObj* node) {
  CObjLib* library = LibraryOfPlace(node);
  place_steps_.push_back(library);
  if (library != nullptr)
    library->BeginChange();
  else
    BeginHistoryStep(whole);
}

void CKelviaDoc::EndPlaceStep(bool commit) {
  if (place_steps_.empty()) return;
  CObjLib* library = place_steps_.back();
  place_steps_.pop_back();
  // The step ends where it began, even when the current object moved meanwhile.
  if (library != nullptr && library == GetEditedLibrary())
    library->EndChange(commit);
  else if (library == nullptr)
    EndHistoryStep(commit);
}

void CKelviaDoc::MarkPlaceModified(const CNodeObj* node) {
  if (LibraryOfPlace(node) != nullptr)
    SetLibraryModified(true);
  else
    SetModifiedFlag(true);
}

void CKelviaDoc::GetWorkingContext(CNodeObj* refs[3]) {
  refs[0] = active_;
  refs[1] = current_;
  refs[2] = components_;
}

void CKelviaDoc::SetWorkingContext(CNodeObj* const refs[3], const ContainerKind kinds[3]) {
  // The library's tree was replaced: whatever pointed outside the model and the project
  // objects pointed into the old one.
  const auto stale = [this](const CNodeObj* node) {
    return node != nullptr && !InSubtree(node, root_.get()) && !InSubtree(node, project_objects_.get());
  };
  if (stale(insertion_group_)) insertion_group_ = nullptr;
  if (ref_points_ && stale(ref_points_->attached)) ref_points_->Reset();
  const auto restored = [&](int i, CNodeObj* live) -> CNodeObj* {
    if (kinds[i] == ContainerKind::LibraryObject) return refs[i];
    return stale(live) ? nullptr : live;
  };
  CNodeObj* active = restored(0, active_);
  CNodeObj* current = restored(1, current_);
  CNodeObj* components = restored(2, components_);
  active_ = active != nullptr ? active->AsGroupObj() : nullptr;
  current_ = current;
  components_ = components != nullptr ? components->AsGroupObj() : nullptr;
  if (active_ == nullptr && components_ == nullptr && edit_mode_ == 1) components_ = GetLibraryEditObject();
  if (CContainerObj* root = GetLibraryEditObject()) root->SetDocument(this);  // the tree read anew
  current_place_ = static_cast<std::int32_t>(GetContainerKind(current_));
  UpdateActiveContainer();
  if (CContainerObj* root = GetLibraryEditObject()) SetNodeFlagsRecursive(root, 0, node_flags::kCurrent);
  SetNodeFlagsRecursive(current_, node_flags::kCurrent, 0);
}

void CKelviaDoc::NotifyLibraryUndoStep() { NotifyUpdate(nullptr, doc_hints::kLibraryUndo | doc_hints::kCurrentObject, nullptr); }

}  // namespace modeller
