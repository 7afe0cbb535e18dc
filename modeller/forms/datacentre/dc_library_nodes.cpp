#include "modeller/forms/datacentre/dc_library_nodes.hpp"

#include "modeller/forms/library-tree/library_name_resolver.hpp"
#include "modeller/forms/library-tree/library_node_view.hpp"
#include "modeller/objects/datacentre/dc_library.hpp"

namespace modeller {

namespace dc_library_nodes {

using DCView = CLibraryNodeView<CDCLibNode, CDCLibDir, CDCLib>;

class CDCNode : public DCView {
 public:
  CDCNode(CDCLibNode* node, CDCLib* library, std::int32_t kind) : DCView(node, library), kind_(kind) {}

  bool NameIsFree(const std::string& name) const override {
    const CDCLibDir* dir = AsDir();
    return dir != nullptr && CDCNameChecker(*dir).IsUnique(name);
  }
  void Clear() override {
    CDCLibDir* dir = AsDir();
    if (dir == nullptr || dir->readOnly) return;
    bool removed = true;
    while (removed && dir->GetFolderCount() + dir->GetItemCount() > 0) {
      CDCLibNode* first = dir->GetFolderCount() > 0 ? static_cast<CDCLibNode*>(dir->GetFolder(0)) : dir->GetItem(0);
      (void)dir->RemoveChild(first, removed);
    }
  }

 protected:
  std::unique_ptr<ILibraryNode> ChildView(CDCLibNode* child) const override {
    return std::make_unique<CDCNode>(child, OwnLibrary(), kind_);
  }
  int ItemImage(const CDCLibNode& item, bool selected) const override {
    const auto* unit = dynamic_cast<const CDCLibItem*>(&item);
    return DCKindImage(unit != nullptr ? unit->GetObjectKind() : -1, selected);
  }
  // With a kind filter: a folder holding a unit of the kind (at any depth), a unit of the kind.
  bool Shows(const CDCLibNode& child) const override {
    if (kind_ < 0) return true;
    if (const auto* dir = dynamic_cast<const CDCLibDir*>(&child)) return dir->CountItemsOfKind(kind_) > 0;
    const auto* unit = dynamic_cast<const CDCLibItem*>(&child);
    return unit != nullptr && unit->GetObjectKind() == kind_;
  }
  bool Takes(const CDCLibDir& to) const override { return !to.readOnly; }
  // A copy out of the built-in library is the user's.
  void Copied(CDCLibNode& copy) const override { ClearReadOnly(copy); }
  // The library keeps folders before items; within its kind a node goes where it was dropped.
  bool Place(CDCLibDir& to, std::unique_ptr<CDCLibNode>& node, CDCLibNode* at) const override {
    return to.InsertNodeAt(node, at);
  }
  void PutBack(CDCLibDir& from, std::unique_ptr<CDCLibNode>& node) const override { (void)from.InsertNode(node); }

 private:
  static void ClearReadOnly(CDCLibNode& node) {
    node.readOnly = false;
    if (auto* dir = dynamic_cast<CDCLibDir*>(&node)) {
      for (std::int32_t i = 0; i < dir->GetFolderCount(); ++i) ClearReadOnly(*dir->GetFolder(i));
      for (std::int32_t i = 0; i < dir->GetItemCount(); ++i) ClearReadOnly(*dir->GetItem(i));
    }
  }

  std::int32_t kind_;
};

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
  return dynamic_cast<CDCLibItem*>(dc_library_nodes::DCView::NodeOf(node));
}

CDCLibDir* DCFolderOf(const ILibraryNode& node) { return dc_library_nodes::DCView::DirOf(node); }

CDCLib* DCLibraryOf(const ILibraryNode& node) { return dc_library_nodes::DCView::LibraryOf(node); }

}  // namespace modeller
