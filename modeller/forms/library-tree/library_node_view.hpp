// The tree's view of a library whose own nodes are folders (sub-folders first, then items) under
// a library that is itself a folder: what such views do alike, whatever the items hold. `Node`
// is the library's node class (GetNodeType with kLibrary, GetName, SetName, Clone, readOnly),
// `Dir` its folder (GetFolder, GetItem and their counts, AddFolder, RemoveChild), `Library` the
// root (a `Dir` with GetTitle and the library's modified mark). A kind adds the view of a child,
// its items' images, name rule, clearing and how a dropped node is put in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modeller/forms/library-tree/library_node.hpp"

namespace modeller {

template <class Node, class Dir, class Library>
class CLibraryNodeView : public ILibraryNode {
 public:
  CLibraryNodeView(Node* node, Library* library) : node_(node), library_(library) {}

  Kind NodeKind() const override {
    if (node_->GetNodeType() == Node::kLibrary) return Kind::kLibrary;
    return AsDir() != nullptr ? Kind::kFolder : Kind::kItem;
  }
  std::string Name() const override {
    return node_ == static_cast<Node*>(library_) ? library_->GetTitle() : node_->GetName();
  }
  bool ReadOnly() const override { return node_->readOnly; }
  int Image(bool selected) const override {
    if (AsDir() == nullptr) return ItemImage(*node_, selected);
    return selected ? 2 : 1;
  }
  std::vector<std::unique_ptr<ILibraryNode>> Children() const override {
    std::vector<std::unique_ptr<ILibraryNode>> children;
    const Dir* dir = AsDir();
    if (dir == nullptr) return children;
    for (std::int32_t i = 0; i < dir->GetFolderCount(); ++i)
      if (Shows(*dir->GetFolder(i))) children.push_back(ChildView(dir->GetFolder(i)));
    for (std::int32_t i = 0; i < dir->GetItemCount(); ++i)
      if (Shows(*dir->GetItem(i))) children.push_back(ChildView(dir->GetItem(i)));
    return children;
  }
  const void* Key() const override { return node_; }

  const void* AddFolder(const std::string& name) override {
    Dir* dir = AsDir();
    return dir != nullptr ? dir->AddFolder(name, -1, false) : nullptr;
  }
  void MarkModified() override { library_->modified = true; }

  void SetName(const std::string& name) override { node_->SetName(name); }
  bool RemoveFrom(ILibraryNode& parent) override {
    Dir* dir = DirOf(parent);
    if (dir == nullptr) return false;
    bool removed = false;
    (void)dir->RemoveChild(node_, removed);  // deleted here
    return removed;
  }
  const void* PutInto(ILibraryNode& parent, ILibraryNode& dest, const ILibraryNode& target, bool move,
                      const std::string& name) override {
    Dir* from = DirOf(parent);
    Dir* to = DirOf(dest);
    auto* at = static_cast<Node*>(const_cast<void*>(target.Key()));
    if (from == nullptr || to == nullptr || !Takes(*to) || at == nullptr) return nullptr;
    std::unique_ptr<Node> taken;
    if (move) {
      bool removed = false;
      taken = from->RemoveChild(node_, removed);
      if (!removed) return nullptr;
    } else {
      taken = node_->Clone();
      Copied(*taken);
    }
    taken->SetName(name);
    Node* put = taken.get();
    if (Place(*to, taken, at)) return put;
    // Not placed: a moved node goes back into its folder rather than being lost.
    if (move && taken) PutBack(*from, taken);
    return nullptr;
  }

  // The library's node a tree node stands for, and its library (null for another kind's node).
  static Node* NodeOf(const ILibraryNode& node) {
    const auto* view = dynamic_cast<const CLibraryNodeView*>(&node);
    return view != nullptr ? view->node_ : nullptr;
  }
  static Library* LibraryOf(const ILibraryNode& node) {
    const auto* view = dynamic_cast<const CLibraryNodeView*>(&node);
    return view != nullptr ? view->library_ : nullptr;
  }
  static Dir* DirOf(const ILibraryNode& node) { return dynamic_cast<Dir*>(NodeOf(node)); }

 protected:
  Dir* AsDir() const { return dynamic_cast<Dir*>(node_); }
  Library* OwnLibrary() const { return library_; }

  // The kind's view of a child of this node.
  virtual std::unique_ptr<ILibraryNode> ChildView(Node* child) const = 0;
  virtual int ItemImage(const Node& item, bool selected) const = 0;
  // Whether a child shows in the tree.
  virtual bool Shows(const Node&) const { return true; }
  // Whether a folder takes a dropped node.
  virtual bool Takes(const Dir&) const { return true; }
  // A copy made by a drop, before it is put in.
  virtual void Copied(Node&) const {}
  // `node` put into `to` at the place `at` gives it (false: left with the caller), and a moved
  // node that could not be placed put back into the folder it came from.
  virtual bool Place(Dir& to, std::unique_ptr<Node>& node, Node* at) const = 0;
  virtual void PutBack(Dir& from, std::unique_ptr<Node>& node) const = 0;

 private:
  Node* node_;
  Library* library_;
};

}  // namespace modeller
