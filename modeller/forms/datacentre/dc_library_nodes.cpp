#include "modeller/forms/datacentre/dc_library_nodes.hpp"

#include "modeller/forms/library-tree/library_name_resolver.hpp"
#include "modeller/objects/datacentre/dc_library.hpp"

namespace modeller {

namespace dc_library_nodes {

using Kind = ILibraryNode::Kind;

class CDCNode : public ILibraryNode {
 public:
  CDCNode(CDCLibNode* node, CDCLib* library, std::int32_t kind) : node_(node), library_(library), kind_(kind) {}

  Kind NodeKind() const override {
    switch (node_->GetNodeType()) {
      case CDCLibNode::kLibrary: return Kind::kLibrary;
      case CDCLibNode::kItem: return Kind::kItem;
      default: return Kind::kFolder;
    }
  }
  std::string Name() const override { return node_ == static_cast<CDCLibNode*>(library_) ? library_->GetTitle() : node_->GetName(); }
  bool ReadOnly() const override { return node_->readOnly; }
  int Image(bool selected) const override {
    if (const auto* item = dynamic_cast<const CDCLibItem*>(node_)) return DCKindImage(item->GetObjectKind(), selected);
    return selected ? 2 : 1;
  }
  std::vector<std::unique_ptr<ILibraryNode>> Children() const override {
    std::vector<std::unique_ptr<ILibraryNode>> children;
    const CDCLibDir* dir = Dir();
    if (dir == nullptr) return children;
    for (std::int32_t i = 0; i < dir->GetFolderCount(); ++i)
      if (kind_ < 0 || dir->GetFolder(i)->CountItemsOfKind(kind_) > 0)
        children.push_back(std::make_unique<CDCNode>(dir->GetFolder(i), library_, kind_));
    for (std::int32_t i = 0; i < dir->GetItemCount(); ++i)
      if (kind_ < 0 || dir->GetItem(i)->GetObjectKind() == kind_)
        children.push_back(std::make_unique<CDCNode>(dir->GetItem(i), library_, kind_));
    return children;
  }
  const void* Key() const override { return node_; }

  const void* AddFolder(const std::string& name) override {
    CDCLibDir* dir = Dir();
    return dir != nullptr ? dir->AddFolder(name, -1, false) : nullptr;
  }
  bool NameIsFree(const std::string& name) const override {
    const CDCLibDir* dir = Dir();
    return dir != nullptr && CDCNameChecker(*dir).IsUnique(name);
  }
  void MarkModified() override { library_->modified = true; }
  void Clear() override {
    CDCLibDir* dir = Dir();
    if (dir == nullptr || dir->readOnly) return;
    bool removed = true;
    while (removed && dir->GetFolderCount() + dir->GetItemCount() > 0) {
      CDCLibNode* first = dir->GetFolderCount() > 0 ? static_cast<CDCLibNode*>(dir->GetFolder(0)) : dir->GetItem(0);
      (void)dir->RemoveChild(first, removed);
    }
  }

  void SetName(const std::string& name) override { node_->SetName(name); }
  bool RemoveFrom(ILibraryNode& parent) override {
    CDCLibDir* dir = DCFolderOf(parent);
    if (dir == nullptr) return false;
    bool removed = false;
    (void)dir->RemoveChild(node_, removed);  // deleted here
    return removed;
  }
  // The library keeps folders before items; within its kind a node goes where it was dropped.
  const void* PutInto(ILibraryNode& parent, ILibraryNode& dest, const ILibraryNode& target, bool move,
                      const std::string& name) override {
    CDCLibDir* from = DCFolderOf(parent);
    CDCLibDir* to = DCFolderOf(dest);
    const auto* at = static_cast<const CDCLibNode*>(target.Key());
    if (from == nullptr || to == nullptr || to->readOnly || at == nullptr) return nullptr;
    std::unique_ptr<CDCLibNode> taken;
    if (move) {
      bool removed = false;
      taken = from->RemoveChild(node_, removed);
      if (!removed) return nullptr;
    } else {
      taken = node_->Clone();
      ClearReadOnly(*taken);  // a copy out of the built-in library is the user's
    }
    taken->SetName(name);
    CDCLibNode* put = taken.get();
    if (to->InsertNodeAt(taken, at)) return put;
    // Not placed: a moved node goes back into its folder rather than being lost.
    if (move && taken) (void)from->InsertNode(taken);
    return nullptr;
  }

  CDCLibNode* Node() const { return node_; }
  CDCLib* Library() const { return library_; }

 private:
  CDCLibDir* Dir() const { return dynamic_cast<CDCLibDir*>(node_); }
  static void ClearReadOnly(CDCLibNode& node) {
    node.readOnly = false;
    if (auto* dir = dynamic_cast<CDCLibDir*>(&node)) {
      for (std::int32_t i = 0; i < dir->GetFolderCount(); ++i) ClearReadOnly(*dir->GetFolder(i));
      for (std::int32_t i = 0; i < dir->GetItemCount(); ++i) ClearReadOnly(*dir->GetItem(i));
    }
  }

  CDCLibNode* node_;
  CDCLib* library_;
  std::int32_t kind_;
};

const CDCNode* AsDC(const ILibraryNode& node) { return dynamic_cast<const CDCNode*>(&node); }

}  // namespace dc_library_nodes

NameResolver DCNameResolver() { return AskingNameResolver(LibraryNameRule::kNodeName); }

int DCKindImage(std::int32_t kind, bool selected) {
  const int normal = kind >= 0 && kind < 4 ? 3 + 2 * kind : 0;
  return normal + (selected ? 1 : 0);
}

std::vector<std::unique_ptr<ILibraryNode>> DCLibraryRoots(CDCManager& manager, std::int32_t kind) {
  std::vector<std::unique_ptr<ILibraryNode>> roots;
  for (std::int32_t i = 0; i < manager.GetCount(); ++i)
    if (CDCLib* library = manager.GetDCLibrary(i))
      roots.push_back(std::make_unique<dc_library_nodes::CDCNode>(library, library, kind));
  return roots;
}

CDCLibItem* DCItemOf(const ILibraryNode& node) {
  const auto* dc = dc_library_nodes::AsDC(node);
  return dc != nullptr ? dynamic_cast<CDCLibItem*>(dc->Node()) : nullptr;
}

CDCLibDir* DCFolderOf(const ILibraryNode& node) {
  const auto* dc = dc_library_nodes::AsDC(node);
  return dc != nullptr ? dynamic_cast<CDCLibDir*>(dc->Node()) : nullptr;
}

CDCLib* DCLibraryOf(const ILibraryNode& node) {
  const auto* dc = dc_library_nodes::AsDC(node);
  return dc != nullptr ? dc->Library() : nullptr;
}

}  // namespace modeller
