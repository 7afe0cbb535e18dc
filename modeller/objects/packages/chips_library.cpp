#include "modeller/objects/packages/chips_library.hpp"

#include <algorithm>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/objects/packages/library_folder_archive.hpp"
#include "modeller/objects/packages/package_texts.hpp"

namespace modeller {

using common::ArchiveCause;

namespace {

const LibraryTexts kChipsTexts{
    "Unable to open IC Packages library %s",
    "IC Packages Library %s is not saved. Would you like to save it?",
    "You can not make this action now,\n becouse library with name %s is open.",
    "Unable to save IC Packages library %s",
    "Kelvia Chips Library (*.ipk)|*.ipk||",
    "ipk",
};
}  // namespace

const ClassInfo CChipsBrowserNode::kClass{"CChipsBrowserNode", nullptr, 0, true, nullptr};
const ClassInfo CChipsBrowserNode_Dir::kClass =
    common::ClassOf<CChipsBrowserNode_Dir>("CChipsBrowserNode_Dir", &CChipsBrowserNode::kClass, 0);
const ClassInfo CChipsBrowserNode_Chip::kClass =
    common::ClassOf<CChipsBrowserNode_Chip>("CChipsBrowserNode_Chip", &CChipsBrowserNode::kClass, 0);

void CChipsBrowserNode::SerializeNodeTag(Archive& ar) {
  if (ar.isStoring()) {
    common::WriteClassTag(ar, kClass);
    return;
  }
  // Every node class has one form: another schema is no file of ours.
  common::CheckObjectSchema(ar, 0);
  const Archive::ClassTag tag = common::ReadClassTag(ar, kClass);
  if (tag.info != &kClass) ar.fail(ArchiveCause::BadClass, "\"" + tag.info->name + "\" where a library node belongs");
}

void CChipsBrowserNode_Chip::serialize(Archive& ar) {
  SerializeNodeTag(ar);
  if (ar.isStoring()) {
    ar.writeObject(layout_.get());
    return;
  }
  layout_ = ReadChipObjLayout(ar);
}

std::unique_ptr<CChipsBrowserNode> CChipsBrowserNode_Chip::Clone() const {
  return std::make_unique<CChipsBrowserNode_Chip>(layout_ ? static_cast<CChipObjLayout*>(layout_->Clone()) : nullptr);
}

void CChipsBrowserNode_Dir::serialize(Archive& ar) {
  SerializeNodeTag(ar);
  SerializeLibraryFolder(ar, children_, folders_, name_, kPackage, "packages");
}

std::unique_ptr<CChipsBrowserNode> CChipsBrowserNode_Dir::Clone() const {
  auto copy = std::make_unique<CChipsBrowserNode_Dir>(name_);
  for (const auto& child : children_) copy->children_.push_back(child->Clone());
  copy->folders_ = folders_;
  return copy;
}

CChipsBrowserNode_Dir* CChipsBrowserNode_Dir::AddFolder(const std::string& name, std::int32_t capacity,
                                                        bool read_only) {
  if (readOnly) return nullptr;
  auto folder = std::make_unique<CChipsBrowserNode_Dir>(name);
  if (capacity >= 0) {
    folder->children_.reserve(static_cast<std::size_t>(capacity));
    folder->readOnly = read_only;
  }
  CChipsBrowserNode_Dir* added = folder.get();
  children_.insert(children_.begin() + folders_, std::move(folder));
  ++folders_;
  return added;
}

CChipsBrowserNode_Chip* CChipsBrowserNode_Dir::AddItem(CChipObjLayout* layout) {
  if (readOnly) return nullptr;
  return AddBuiltInItem(layout);
}

CChipsBrowserNode_Chip* CChipsBrowserNode_Dir::AddBuiltInItem(CChipObjLayout* layout) {
  children_.push_back(std::make_unique<CChipsBrowserNode_Chip>(layout));
  return static_cast<CChipsBrowserNode_Chip*>(children_.back().get());
}

CChipsBrowserNode_Dir* CChipsBrowserNode_Dir::GetFolder(std::int32_t i) const {
  return i >= 0 && i < folders_ ? static_cast<CChipsBrowserNode_Dir*>(children_[static_cast<std::size_t>(i)].get())
                                : nullptr;
}

CChipsBrowserNode_Chip* CChipsBrowserNode_Dir::GetItem(std::int32_t i) const {
  return i >= 0 && i < GetItemCount()
             ? static_cast<CChipsBrowserNode_Chip*>(children_[static_cast<std::size_t>(folders_ + i)].get())
             : nullptr;
}

std::unique_ptr<CChipsBrowserNode> CChipsBrowserNode_Dir::RemoveChild(CChipsBrowserNode* node, bool& removed) {
  removed = false;
  if (readOnly) return nullptr;
  const auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == node; });
  if (it == children_.end()) return nullptr;
  if (it - children_.begin() < folders_) --folders_;
  std::unique_ptr<CChipsBrowserNode> taken = std::move(*it);
  children_.erase(it);
  removed = true;
  return taken;
}

bool CChipsBrowserNode_Dir::MoveNode(std::unique_ptr<CChipsBrowserNode>& node, CChipsBrowserNode* target) {
  if (!node || target == nullptr) return false;
  std::int64_t a = -1;
  if (target != this) {
    const auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == target; });
    if (it == children_.end()) return false;
    a = it - children_.begin();
  }
  const std::int64_t f = folders_;
  const bool item = node->GetNodeType() == kPackage;
  std::int64_t at = item ? (a < f ? f : a + 1) : (a < f ? a + 1 : f);
  at = std::clamp<std::int64_t>(at, 0, static_cast<std::int64_t>(children_.size()));
  children_.insert(children_.begin() + at, std::move(node));
  if (!item) ++folders_;
  return true;
}

void CChipsBrowserNode_Dir::DeleteChildren() {
  children_.clear();
  folders_ = 0;
  if (auto* library = dynamic_cast<CChipsLib*>(this)) library->modified = true;
}

CChipsManager::CChipsManager(PromptSource prompt) : CLibraryManagerBase(std::move(prompt), kChipsTexts) {
  auto built_in = std::make_unique<CChipsLib>();
  built_in->SetName(kBuiltInLibraryTitle);
  for (std::int32_t kind = 0; kind <= package_kinds::kTO; ++kind)
    built_in->AddFolder(PackageText(GetPackageKindNameId(kind)), 0, true);
  built_in->CChipsBrowserNode::readOnly = true;
  built_in->ILibrary::readOnly = true;
  Append(std::move(built_in));
}

void CChipsManager::AddBuiltInPackage(CChipObjLayout* layout) {
  CChipsBrowserNode_Dir* folder = BuiltIn()->GetFolder(layout->GetPackageKind());
  if (folder == nullptr) return;
  folder->AddBuiltInItem(layout)->readOnly = true;
}

std::unique_ptr<CChipsManager> CreateChipsManager(CLibraryManagerBase::PromptSource prompt) {
  auto manager = std::make_unique<CChipsManager>(std::move(prompt));
  manager->BuildBuiltInPackages();
  return manager;
}

std::unique_ptr<CChipsManager> CreateChipsManager(common::IUserPrompt& prompt) {
  return CreateChipsManager([&prompt]() -> common::IUserPrompt& { return prompt; });
}

}  // namespace modeller
