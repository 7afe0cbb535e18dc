#include "modeller/forms/packages/package_working_copy.hpp"

#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/packages/bga_layout.hpp"
#include "modeller/objects/packages/chip_obj.hpp"
#include "modeller/objects/packages/delphi_layout.hpp"
#include "modeller/objects/packages/dip_layout.hpp"
#include "modeller/objects/packages/qfp_layout.hpp"
#include "modeller/objects/packages/resistor_layout.hpp"
#include "modeller/objects/packages/to_layout.hpp"

namespace modeller {

namespace package_working_copy {
CChipObjLayout* NewLayout(std::int32_t kind) {
  switch (kind) {
    case package_kinds::kResistor: return new CChipObjLayout_RES;
    case package_kinds::kDelphi: return new CChipObjLayout_DEL;
    case package_kinds::kBga: return new CChipObjLayout_Bga;
    case package_kinds::kDip: return new CChipObjLayout_Dip;
    case package_kinds::kQfp: return new CChipObjLayout_Qfp;
    case package_kinds::kTO: return new CChipObjLayout_TO2;
    default: return nullptr;
  }
}
Ref<CChipObjLayout> CloneOf(const CChipObjLayout& layout) {
  return Ref<CChipObjLayout>(static_cast<CChipObjLayout*>(layout.Clone()));
}
}  // namespace package_working_copy

CChipObjLayout* NewPackageLayout(std::int32_t kind) { return package_working_copy::NewLayout(kind); }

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
  CChipObjLayout* made = package_working_copy::NewLayout(kind);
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
  if (doc != nullptr) doc->NotifyUpdate(nullptr, doc_hints::kPropertiesDone, nullptr);
  return true;
}

}  // namespace modeller
