#include "modeller/objects/packages/chips_library.hpp"

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/objects/packages/library_folder_archive.hpp"
#include "modeller/objects/packages/library_folder_tree.hpp"
#include "modeller/objects/packages/package_texts.hpp"

namespace modeller {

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

void CChipsBrowserNode_Chip::serialize(Archive& ar) {
  SerializeNodeTag(ar);
  if (ar.isStoring()) {
    ar.writeObject(payload_.get());
    return;
  }
  payload_ = ReadChipObjLayout(ar);
}

void CChipsBrowserNode_Dir::serialize(Archive& ar) {
  SerializeNodeTag(ar);
  SerializeLibraryFolder(ar, children_, folders_, name_, kPackage, "packages");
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

bool CChipsBrowserNode_Dir::MoveNode(std::unique_ptr<CChipsBrowserNode>& node, CChipsBrowserNode* target) {
  if (!node || target == nullptr) return false;
  return DropLibraryNode<CChipsBrowserNode>(children_, folders_, node, node->GetNodeType() == kPackage, target, this);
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
