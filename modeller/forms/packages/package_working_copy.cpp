#include "modeller/forms/packages/package_working_copy.hpp"

#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/packages/chip_obj.hpp"

namespace modeller {

namespace package_working_copy {
Ref<CChipObjLayout> CloneOf(const CChipObjLayout& layout) {
  return Ref<CChipObjLayout>(static_cast<CChipObjLayout*>(layout.Clone()));
}
}  // namespace package_working_copy

CChipObjLayout* NewPackageLayout(std::int32_t kind) { return NewChipLayout(kind); }

void CPackageWorkingCopy::Install() {
  modified_ = false;
  openingName_ = package_.GetName();
  opening_.reset(package_.Layout());
  working_ = package_working_copy::CloneOf(*opening_);
  lastBuilt_ = opening_;
  package_.SetLayout(working_.get());
}

CChipObjLayout& CPackageWorkingCopy::OfKind(std::int32_t kind, CKelviaDoc* doc) {
  if (working_->GetPackageKind() == kind) return *working_;
  CChipObjLayout* made = NewChipLayout(kind);
  if (made == nullptr) return *working_;
  made->SetDefaults(doc);
  working_.reset(made);
  package_.SetLayout(made);
  return *working_;
}

void CPackageWorkingCopy::Rebuild(const std::string& name, CKelviaDoc* doc) {
  package_.SetName(name);
  package_.Rebuild();
  // The rebuilt pieces of the current object carry its mark.
  if (doc != nullptr && (package_.GetFlags() & node_flags::kCurrent) != 0)
    SetNodeFlagsRecursive(&package_, node_flags::kCurrent, 0);
}

bool CPackageWorkingCopy::Store(const std::string& name, CKelviaDoc* doc) {
  working_->name = name;
  if (lastBuilt_->IsEqual(*working_) && package_.GetName() == name) return false;
  Rebuild(name, doc);
  lastBuilt_ = package_working_copy::CloneOf(*working_);
  modified_ = true;
  return true;
}

bool CPackageWorkingCopy::Revert(CKelviaDoc* doc) {
  if (!opening_) return false;
  if (!modified_ && opening_->IsEqual(*working_)) return false;
  package_.SetLayout(opening_.get());
  Rebuild(openingName_, doc);
  modified_ = false;
  if (doc != nullptr) doc->Tell(Change::kValuesSet);
  return true;
}

}  // namespace modeller
