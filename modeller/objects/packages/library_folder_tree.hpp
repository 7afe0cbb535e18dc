// What a folder of a library tree does alike in every library built on the library file code
// (IC packages, data-centre units): its children are its folders first, then its items, and
// `folders` counts the first ones. The folders' own rules (what a read-only folder refuses)
// stay with each library.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/archive/archive_helpers.hpp"
#include "modeller/objects/packages/library_files.hpp"

namespace modeller {

template <class Node>
using LibraryChildren = std::vector<std::unique_ptr<Node>>;

// The part every node of a tree stores first: the tag of the tree's node class, which has one
// form; any other class or schema is no file of ours.
inline void SerializeLibraryNodeTag(common::Archive& ar, const common::ClassInfo& node_class) {
  if (ar.isStoring()) {
    common::WriteClassTag(ar, node_class);
    return;
  }
  common::CheckObjectSchema(ar, 0);
  const common::Archive::ClassTag tag = common::ReadClassTag(ar, node_class);
  if (tag.info != &node_class)
    ar.fail(common::ArchiveCause::BadClass, "\"" + tag.info->name + "\" where a library node belongs");
}

// Copies of every child, in order, and the folder count.
template <class Node>
void CloneLibraryChildren(const LibraryChildren<Node>& from, std::int32_t folders, LibraryChildren<Node>& to,
                          std::int32_t& to_folders) {
  for (const auto& child : from) to.push_back(child->Clone());
  to_folders = folders;
}

// The folder or the item `i` (each counted from 0), null outside the range.
template <class Folder, class Node>
Folder* LibraryFolderAt(const LibraryChildren<Node>& children, std::int32_t folders, std::int32_t i) {
  return i >= 0 && i < folders ? static_cast<Folder*>(children[static_cast<std::size_t>(i)].get()) : nullptr;
}
template <class Item, class Node>
Item* LibraryItemAt(const LibraryChildren<Node>& children, std::int32_t folders, std::int32_t i) {
  const std::int32_t items = static_cast<std::int32_t>(children.size()) - folders;
  return i >= 0 && i < items ? static_cast<Item*>(children[static_cast<std::size_t>(folders + i)].get()) : nullptr;
}

// Takes `node` out of the children: null, and `removed` false, when it is not one of them.
template <class Node>
std::unique_ptr<Node> TakeLibraryChild(LibraryChildren<Node>& children, std::int32_t& folders, const Node* node,
                                       bool& removed) {
  removed = false;
  const auto it = std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == node; });
  if (it == children.end()) return nullptr;
  if (it - children.begin() < folders) --folders;
  std::unique_ptr<Node> taken = std::move(*it);
  children.erase(it);
  removed = true;
  return taken;
}

// A drop at `target` (`self`, the folder, or one of its children): a folder goes first among
// the folders when dropped on the folder itself, right after a folder it was dropped on, after
// the last folder when dropped on an item; an item first among the items when dropped on a
// folder (or the folder itself), right after an item it was dropped on. False, `node` left
// with the caller, for a target that is not there.
template <class Node>
bool DropLibraryNode(LibraryChildren<Node>& children, std::int32_t& folders, std::unique_ptr<Node>& node, bool item,
                     const Node* target, const Node* self) {
  std::ptrdiff_t at_target = -1;  // the folder itself
  if (target != self) {
    const auto it = std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == target; });
    if (it == children.end()) return false;
    at_target = it - children.begin();
  }
  const std::ptrdiff_t first_item = folders;
  const bool on_folder = at_target < first_item;  // the folder itself or one of its sub-folders
  std::ptrdiff_t at = item ? (on_folder ? first_item : at_target + 1) : (on_folder ? at_target + 1 : first_item);
  at = std::clamp<std::ptrdiff_t>(at, 0, static_cast<std::ptrdiff_t>(children.size()));
  children.insert(children.begin() + at, std::move(node));
  if (!item) ++folders;
  return true;
}

// The node class of a library tree (`Self`, with its own class record and node types): a folder,
// the library or an item.
template <class Self>
class CLibraryNodeOf : public common::Persistent {
 public:
  virtual std::unique_ptr<Self> Clone() const = 0;
  virtual std::int32_t GetNodeType() const = 0;
  virtual std::string GetName() const = 0;
  virtual void SetName(const std::string& name) = 0;
  bool readOnly = false;  // the built-in library's; never stored

 protected:
  // Every node's part begins with the node class's tag.
  void SerializeNodeTag(common::Archive& ar) { SerializeLibraryNodeTag(ar, Self::kClass); }
};

// An item of a library tree: one `Payload` it holds a reference to; `Self` the item class, of
// node type `ItemType`.
template <class Self, class Node, class Payload, std::int32_t ItemType>
class CLibraryItemOf : public Node {
 public:
  CLibraryItemOf() = default;
  // Takes one reference to `payload`.
  explicit CLibraryItemOf(Payload* payload) : payload_(payload) {}
  std::int32_t GetNodeType() const override { return ItemType; }
  std::unique_ptr<Node> Clone() const override {
    return std::make_unique<Self>(payload_ ? static_cast<Payload*>(payload_->Clone()) : nullptr);
  }

 protected:
  Ref<Payload> payload_;
};

// A folder of a library tree. `Node` is the tree's node class (with its node types), `Item` its
// item class, made from one `Payload` it takes a reference to, and `Self` the folder class.
template <class Self, class Node, class Item, class Payload>
class CLibraryFolderOf : public Node {
 public:
  CLibraryFolderOf() = default;
  explicit CLibraryFolderOf(std::string name) : name_(std::move(name)) {}
  std::int32_t GetNodeType() const override { return Node::kFolder; }
  std::string GetName() const override { return name_; }
  void SetName(const std::string& name) override { name_ = name; }
  std::unique_ptr<Node> Clone() const override {
    auto copy = std::make_unique<Self>(name_);
    CloneLibraryChildren(children_, folders_, copy->children_, copy->folders_);
    return copy;
  }

  std::int32_t GetFolderCount() const { return folders_; }
  std::int32_t GetItemCount() const { return static_cast<std::int32_t>(children_.size()) - folders_; }
  Self* GetFolder(std::int32_t i) const { return LibraryFolderAt<Self>(children_, folders_, i); }
  Item* GetItem(std::int32_t i) const { return LibraryItemAt<Item>(children_, folders_, i); }
  // The built-in library's own way in past its read-only folders.
  Item* AddBuiltInItem(Payload* payload) {
    children_.push_back(std::make_unique<Item>(payload));
    return static_cast<Item*>(children_.back().get());
  }
  // Takes `node` out, the caller owning it; null on a read-only folder or for a node not here.
  std::unique_ptr<Node> RemoveChild(Node* node, bool& removed) {
    removed = false;
    if (this->readOnly) return nullptr;
    return TakeLibraryChild<Node>(children_, folders_, node, removed);
  }

 protected:
  LibraryChildren<Node> children_;
  std::int32_t folders_ = 0;
  std::string name_;
};

// The library: its top folder, one file, named by the file's path.
template <class Folder>
class CLibraryOf : public Folder, public ILibrary {
 public:
  std::int32_t GetNodeType() const override { return Folder::kLibrary; }
  std::string GetName() const override { return ILibrary::path; }
  void SetName(const std::string& name) override {
    this->name_ = name;
    ILibrary::path = name;
  }
  common::Persistent& Root() override { return *this; }
  void Name(const std::string& text) override { SetName(text); }
  std::string GetTitle() const { return LibraryTitle(ILibrary::path); }
};

}  // namespace modeller
