#include "modeller/forms/parametric/working_layout.hpp"

#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"

namespace modeller {

CWorkingLayout::~CWorkingLayout() {
  if (copy_ != nullptr) copy_->Release();
  if (opening_ != nullptr) opening_->Release();
}

void CWorkingLayout::Install() {
  stored_ = false;
  openingName_ = object_.GetName();
  opening_ = object_.GetLayout();
  opening_->AddRef();
  copy_ = CloneLayout(opening_);
  object_.SetLayout(copy_);
}

void CWorkingLayout::Rebuild(CKelviaDoc* doc) {
  object_.Rebuild();
  // The rebuilt pieces of the current object carry its mark.
  if (doc != nullptr && (object_.GetFlags() & node_flags::kCurrent) != 0)
    SetNodeFlagsRecursive(&object_, node_flags::kCurrent, 0);
}

void CWorkingLayout::Store(const std::string& name, CKelviaDoc* doc) {
  object_.SetName(name);
  Rebuild(doc);
  stored_ = true;
}

bool CWorkingLayout::Revert(CKelviaDoc* doc) {
  if (opening_ == nullptr) return false;
  object_.SetLayout(opening_);
  if (!stored_) return false;
  object_.SetName(openingName_);
  Rebuild(doc);
  stored_ = false;
  if (doc != nullptr) doc->Tell(Change::kValuesSet);
  return true;
}

bool CWorkingLayout::RevertChangedCopy(CKelviaDoc* doc) {
  if (opening_ != nullptr && copy_ != nullptr && !copy_->IsEqual(*opening_)) stored_ = true;
  return Revert(doc);
}

}  // namespace modeller
