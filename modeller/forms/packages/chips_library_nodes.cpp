#include "modeller/forms/packages/chips_library_nodes.hpp"

#include "modeller/forms/library-tree/library_name_resolver.hpp"
#include "modeller/objects/packages/chips_library.hpp"

namespace modeller {

namespace chips_library_nodes {

using Kind = ILibraryNode::Kind;

class CChipsNode : public ILibraryNode {
 public:
  CChipsNode(CChipsBrowserNode* node, CChipsLib* library) : node_(node), library_(library) {}

  Kind NodeKind() const override {
    switch (node_->GetNodeType()) {
      case CChipsBrowserNode::kLibrary: return Kind::kLibrary;
      case CChipsBrowserNode::kPackage: return Kind::kItem;
      default: return Kind::kFolder;
    }
  }
  std::string Name() const override { return node_ == library_ ? library_->GetTitle() : node_->GetName(); }
  bool ReadOnly() const override { return node_->readOnly; }
  int Image(bool selected) const override {
    if (const auto* chip = dynamic_cast<const CChipsBrowserNode_Chip*>(node_)) return PackageKindImage(chip->GetPackageKind(), selected);
    return selected ? 2 : 1;
  }
  std::vector<std::unique_ptr<ILibraryNode>> Children() const override {
    std::vector<std::unique_ptr<ILibraryNode>> children;
    if (const auto* dir = Dir()) {
      for (std::int32_t i = 0; i < dir->GetFolderCount(); ++i) children.push_back(std::make_unique<CChipsNode>(dir->GetFolder(i), library_));
      for (std::int32_t i = 0; i < dir->GetItemCount(); ++i) children.push_back(std::make_unique<CChipsNode>(dir->GetItem(i), library_));
    }
    return children;
  }
  const void* Key() const override { return node_; }

  const void* AddFolder(const std::string& name) override {
    CChipsBrowserNode_Dir* dir = Dir();
    return dir != nullptr ? dir->AddFolder(name, -1, false) : nullptr;
  }
  bool NameIsFree(const std::string& name) const override {
    const CChipsBrowserNode_Dir* dir = Dir();
    if (dir == nullptr) return false;
    for (std::int32_t i = 0; i < dir->GetFolderCount(); ++i)
      if (dir->GetFolder(i)->GetName() == name) return false;
    for (std::int32_t i = 0; i < dir->GetItemCount(); ++i)
      if (dir->GetItem(i)->GetName() == name) return false;
    return true;
  }
  void MarkModified() override { library_->modified = true; }
  void Clear() override {
    if (CChipsBrowserNode_Dir* dir = Dir()) dir->DeleteChildren();
  }

  void SetName(const std::string& name) override { node_->SetName(name); }
  bool RemoveFrom(ILibraryNode& parent) override {
    CChipsBrowserNode_Dir* dir = ChipsFolderOf(parent);
    if (dir == nullptr) return false;
    bool removed = false;
    (void)dir->RemoveChild(node_, removed);  // deleted here
    return removed;
  }
  const void* PutInto(ILibraryNode& parent, ILibraryNode& dest, const ILibraryNode& target, bool move,
                      const std::string& name) override {
    CChipsBrowserNode_Dir* from = ChipsFolderOf(parent);
    CChipsBrowserNode_Dir* to = ChipsFolderOf(dest);
    auto* at = static_cast<CChipsBrowserNode*>(const_cast<void*>(target.Key()));
    if (from == nullptr || to == nullptr || at == nullptr) return nullptr;
    std::unique_ptr<CChipsBrowserNode> taken;
    if (move) {
      bool removed = false;
      taken = from->RemoveChild(node_, removed);
      if (!removed) return nullptr;
    } else {
      taken = node_->Clone();
    }
    taken->SetName(name);
    CChipsBrowserNode* put = taken.get();
    if (to->MoveNode(taken, at)) return put;
    // Not placed: a moved node goes back into its folder rather than being lost.
    if (move && taken) from->MoveNode(taken, from);
    return nullptr;
  }

  CChipsBrowserNode* Node() const { return node_; }
  CChipsLib* Library() const { return library_; }

 private:
  CChipsBrowserNode_Dir* Dir() const { return dynamic_cast<CChipsBrowserNode_Dir*>(node_); }

  CChipsBrowserNode* node_;
  CChipsLib* library_;
};

}  // namespace chips_library_nodes

NameResolver ChipsNameResolver() { return AskingNameResolver(LibraryNameRule::kNotEmpty); }

int PackageKindImage(std::int32_t kind, bool selected) {
  // Resistor model 3/4, DELPHI 13/14, BGA 5/6, DIP 7/8, QFP 9/10, TO 11/12; any other 0/1.
  static constexpr int kNormal[] = {3, 13, 5, 7, 9, 11};
  const int normal = kind >= 0 && kind < 6 ? kNormal[kind] : 0;
  return normal + (selected ? 1 : 0);
}

std::vector<std::unique_ptr<ILibraryNode>> ChipsLibraryRoots(CChipsManager& manager) {
  std::vector<std::unique_ptr<ILibraryNode>> roots;
  for (std::int32_t i = 0; i < manager.GetCount(); ++i)
    if (CChipsLib* library = manager.GetChipsLibrary(i))
      roots.push_back(std::make_unique<chips_library_nodes::CChipsNode>(library, library));
  return roots;
}

CChipsBrowserNode_Chip* ChipsItemOf(const ILibraryNode& node) {
  const auto* chips = dynamic_cast<const chips_library_nodes::CChipsNode*>(&node);
  return chips != nullptr ? dynamic_cast<CChipsBrowserNode_Chip*>(chips->Node()) : nullptr;
}

CChipsBrowserNode_Dir* ChipsFolderOf(const ILibraryNode& node) {
  const auto* chips = dynamic_cast<const chips_library_nodes::CChipsNode*>(&node);
  return chips != nullptr ? dynamic_cast<CChipsBrowserNode_Dir*>(chips->Node()) : nullptr;
}

CChipsLib* ChipsLibraryOf(const ILibraryNode& node) {
  const auto* chips = dynamic_cast<const chips_library_nodes::CChipsNode*>(&node);
  return chips != nullptr ? chips->Library() : nullptr;
}

}  // namespace modeller
