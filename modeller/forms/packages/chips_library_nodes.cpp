#include "modeller/forms/packages/chips_library_nodes.hpp"

#include "modeller/forms/library-tree/library_name_resolver.hpp"
#include "modeller/forms/library-tree/library_node_view.hpp"
#include "modeller/objects/packages/chips_library.hpp"

namespace modeller {

namespace chips_library_nodes {

using ChipsView = CLibraryNodeView<CChipsBrowserNode, CChipsBrowserNode_Dir, CChipsLib>;

class CChipsNode : public ChipsView {
 public:
  using ChipsView::ChipsView;

  bool NameIsFree(const std::string& name) const override {
    const CChipsBrowserNode_Dir* dir = AsDir();
    if (dir == nullptr) return false;
    for (std::int32_t i = 0; i < dir->GetFolderCount(); ++i)
      if (dir->GetFolder(i)->GetName() == name) return false;
    for (std::int32_t i = 0; i < dir->GetItemCount(); ++i)
      if (dir->GetItem(i)->GetName() == name) return false;
    return true;
  }
  void Clear() override {
    if (CChipsBrowserNode_Dir* dir = AsDir()) dir->DeleteChildren();
  }

 protected:
  std::unique_ptr<ILibraryNode> ChildView(CChipsBrowserNode* child) const override {
    return std::make_unique<CChipsNode>(child, OwnLibrary());
  }
  int ItemImage(const CChipsBrowserNode& item, bool selected) const override {
    const auto* chip = dynamic_cast<const CChipsBrowserNode_Chip*>(&item);
    return PackageKindImage(chip != nullptr ? chip->GetPackageKind() : -1, selected);
  }
  bool Place(CChipsBrowserNode_Dir& to, std::unique_ptr<CChipsBrowserNode>& node, CChipsBrowserNode* at) const override {
    return to.MoveNode(node, at);
  }
  void PutBack(CChipsBrowserNode_Dir& from, std::unique_ptr<CChipsBrowserNode>& node) const override {
    from.MoveNode(node, &from);
  }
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
  return dynamic_cast<CChipsBrowserNode_Chip*>(chips_library_nodes::ChipsView::NodeOf(node));
}

CChipsBrowserNode_Dir* ChipsFolderOf(const ILibraryNode& node) { return chips_library_nodes::ChipsView::DirOf(node); }

CChipsLib* ChipsLibraryOf(const ILibraryNode& node) { return chips_library_nodes::ChipsView::LibraryOf(node); }

}  // namespace modeller
