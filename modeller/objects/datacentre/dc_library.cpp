#include "modeller/objects/datacentre/dc_library.hpp"

#include <algorithm>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/objects/packages/library_folder_archive.hpp"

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

void CDCLibNode::SerializeNodeTag(Archive& ar) {
  if (ar.isStoring()) {
    common::WriteClassTag(ar, kClass);
    return;
  }
  // Every node class has one form: another schema is no file of ours.
  common::CheckObjectSchema(ar, 0);
  const Archive::ClassTag tag = common::ReadClassTag(ar, kClass);
  if (tag.info != &kClass) ar.fail(ArchiveCause::BadClass, "\"" + tag.info->name + "\" where a library node belongs");
}

void CDCLibItem::serialize(Archive& ar) {
  SerializeNodeTag(ar);
  if (ar.isStoring()) {
    ar.writeObject(unit_.get());
    return;
  }
  unit_.reset();
  ReadCounted(ar, unit_);
  if (!unit_) ar.fail(ArchiveCause::Generic, "a library item without its unit");
}

std::unique_ptr<CDCLibNode> CDCLibItem::Clone() const {
  auto copy = std::make_unique<CDCLibItem>();
  if (unit_) copy->unit_.reset(static_cast<CCoolMdl*>(unit_->Clone()));
  return copy;
}

std::int32_t CDCLibItem::GetObjectKind() const {
  const CCoolMdlLayout* layout = unit_ ? unit_->CoolLayout() : nullptr;
  return layout != nullptr ? layout->GetKind() : -1;
}

void CDCLibDir::serialize(Archive& ar) {
  SerializeNodeTag(ar);
  SerializeLibraryFolder(ar, children_, folders_, name_, kItem, "items");
}

std::unique_ptr<CDCLibNode> CDCLibDir::Clone() const {
  auto copy = std::make_unique<CDCLibDir>(name_);
  for (const auto& child : children_) copy->children_.push_back(child->Clone());
  copy->folders_ = folders_;
  return copy;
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

CDCLibItem* CDCLibDir::AddBuiltInItem(CCoolMdl* unit) {
  children_.push_back(std::make_unique<CDCLibItem>(unit));
  return static_cast<CDCLibItem*>(children_.back().get());
}

CDCLibDir* CDCLibDir::GetFolder(std::int32_t i) const {
  return i >= 0 && i < folders_ ? static_cast<CDCLibDir*>(children_[static_cast<std::size_t>(i)].get()) : nullptr;
}

CDCLibItem* CDCLibDir::GetItem(std::int32_t i) const {
  return i >= 0 && i < GetItemCount() ? static_cast<CDCLibItem*>(children_[static_cast<std::size_t>(folders_ + i)].get())
                                      : nullptr;
}

std::int32_t CDCLibDir::CountItemsOfKind(std::int32_t kind) const {
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < GetFolderCount(); ++i) n += GetFolder(i)->CountItemsOfKind(kind);
  for (std::int32_t i = 0; i < GetItemCount(); ++i) n += GetItem(i)->GetObjectKind() == kind ? 1 : 0;
  return n;
}

std::unique_ptr<CDCLibNode> CDCLibDir::RemoveChild(CDCLibNode* node, bool& removed) {
  removed = false;
  if (readOnly) return nullptr;
  const auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == node; });
  if (it == children_.end()) return nullptr;
  if (it - children_.begin() < folders_) --folders_;
  std::unique_ptr<CDCLibNode> taken = std::move(*it);
  children_.erase(it);
  removed = true;
  return taken;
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
  std::ptrdiff_t at_target = -1;  // the folder itself
  if (target != this) {
    const auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == target; });
    if (it == children_.end()) return false;
    at_target = it - children_.begin();
  }
  const std::ptrdiff_t folders = folders_;
  const bool item = node->GetNodeType() == kItem;
  const bool on_folder = at_target < folders;  // this folder or one of its sub-folders
  std::ptrdiff_t at = item ? (on_folder ? folders : at_target + 1) : (on_folder ? at_target + 1 : folders);
  at = std::clamp<std::ptrdiff_t>(at, 0, static_cast<std::ptrdiff_t>(children_.size()));
  children_.insert(children_.begin() + at, std::move(node));
  if (!item) ++folders_;
  return true;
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
