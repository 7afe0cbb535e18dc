#include "modeller/objects/datacentre/dc_library.hpp"

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/objects/packages/library_folder_archive.hpp"
#include "modeller/objects/packages/library_folder_tree.hpp"

namespace modeller {

using common::ArchiveCause;

namespace {

const LibraryTexts kDCTexts{
    "The data-centre library %s could not be opened.",
    "The data-centre library %s is not saved. Save it?",
    "The data-centre library %s is already open.",
    "The data-centre library %s could not be saved.",
    "Kelvia DC Library (*.dcl)|*.dcl||",
    "dcl",
};
}  // namespace

const ClassInfo CDCLibNode::kClass{"CDCLibNode", nullptr, 0, true, nullptr};
const ClassInfo CDCLibDir::kClass = common::ClassOf<CDCLibDir>("CDCLibDir", &CDCLibNode::kClass, 0);
const ClassInfo CDCLibItem::kClass = common::ClassOf<CDCLibItem>("CDCLibItem", &CDCLibNode::kClass, 0);

void CDCLibItem::serialize(Archive& ar) {
  SerializeNodeTag(ar);
  if (ar.isStoring()) {
    ar.writeObject(payload_.get());
    return;
  }
  payload_.reset();
  ReadCounted(ar, payload_);
  if (!payload_) ar.fail(ArchiveCause::Generic, "a library item without its unit");
}

std::int32_t CDCLibItem::GetObjectKind() const {
  const CCoolMdlLayout* layout = payload_ ? payload_->CoolLayout() : nullptr;
  return layout != nullptr ? layout->GetKind() : -1;
}

void CDCLibDir::serialize(Archive& ar) {
  SerializeNodeTag(ar);
  SerializeLibraryFolder(ar, children_, folders_, name_, kItem, "items");
}

CDCLibDir* CDCLibDir::AddFolder(const std::string& name, std::int32_t capacity, bool read_only) {
  const bool new_read_only = capacity >= 0 && read_only;
  if (readOnly && !new_read_only) return nullptr;
  auto folder = std::make_unique<CDCLibDir>(name);
  if (capacity >= 0) folder->children_.reserve(static_cast<std::size_t>(capacity));
  folder->readOnly = new_read_only;
  CDCLibDir* added = folder.get();
  children_.insert(children_.begin() + folders_, std::move(folder));
  ++folders_;
  return added;
}

CDCLibItem* CDCLibDir::AddItem(CCoolMdl* unit) {
  if (readOnly) {
    Ref<CCoolMdl> refused(unit);  // a unit nobody else holds goes with the refusal
    return nullptr;
  }
  return AddBuiltInItem(unit);
}

std::int32_t CDCLibDir::CountItemsOfKind(std::int32_t kind) const {
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < GetFolderCount(); ++i) n += GetFolder(i)->CountItemsOfKind(kind);
  for (std::int32_t i = 0; i < GetItemCount(); ++i) n += GetItem(i)->GetObjectKind() == kind ? 1 : 0;
  return n;
}

bool CDCLibDir::InsertNode(std::unique_ptr<CDCLibNode>& node) {
  if (readOnly || !node) return false;
  if (node->GetNodeType() == kItem) {
    children_.push_back(std::move(node));
  } else {
    children_.insert(children_.begin() + folders_, std::move(node));
    ++folders_;
  }
  return true;
}

bool CDCLibDir::InsertNodeAt(std::unique_ptr<CDCLibNode>& node, const CDCLibNode* target) {
  if (readOnly || !node || target == nullptr) return false;
  return DropLibraryNode<CDCLibNode>(children_, folders_, node, node->GetNodeType() == kItem, target, this);
}

bool CDCNameChecker::IsUnique(const std::string& name) const {
  for (std::int32_t i = 0; i < folder_.GetFolderCount(); ++i)
    if (folder_.GetFolder(i)->GetName() == name) return false;
  for (std::int32_t i = 0; i < folder_.GetItemCount(); ++i)
    if (folder_.GetItem(i)->GetName() == name) return false;
  return true;
}

CDCManager::CDCManager(PromptSource prompt) : CLibraryManagerBase(std::move(prompt), kDCTexts) {
  auto built_in = std::make_unique<CDCLib>();
  built_in->SetName(kBuiltInDCLibraryTitle);
  const std::int32_t capacities[4] = {413, 0, 150, 31};
  for (std::int32_t kind = dc_kinds::kCrac; kind <= dc_kinds::kTile; ++kind)
    built_in->AddFolder(DCKindName(kind), capacities[kind], true);
  built_in->CDCLibNode::readOnly = true;
  built_in->ILibrary::readOnly = true;
  built_in->neverSaved = false;
  built_in->modified = false;
  Append(std::move(built_in));
  BuildBuiltInDCCatalogue(*this);
}

}  // namespace modeller
