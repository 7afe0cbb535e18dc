#include "modeller/forms/boards/pcb_comp_library_nodes.hpp"

#include "modeller/forms/library-tree/library_name_resolver.hpp"
#include "modeller/objects/boards/classic_components.hpp"

namespace modeller {

namespace pcb_comp_library_nodes {

class CPcbNode : public ILibraryNode {
 public:
  CPcbNode(const PcbComponentsRoot& root, CPcbComp_Box* component) : root_(root), component_(component) {}

  Kind NodeKind() const override { return component_ != nullptr ? Kind::kItem : Kind::kLibrary; }
  std::string Name() const override { return component_ != nullptr ? component_->name : root_.title; }
  bool ReadOnly() const override { return false; }
  int Image(bool) const override { return -1; }  // the tree shows no pictures
  std::vector<std::unique_ptr<ILibraryNode>> Children() const override {
    std::vector<std::unique_ptr<ILibraryNode>> children;
    if (component_ == nullptr && root_.container != nullptr)
      for (std::int32_t i = 0; i < root_.container->GetCount(); ++i)
        children.push_back(std::make_unique<CPcbNode>(root_, root_.container->GetAt(i)));
    return children;
  }
  const void* Key() const override {
    return component_ != nullptr ? static_cast<const void*>(component_) : static_cast<const void*>(root_.container);
  }
  const void* AddFolder(const std::string&) override { return nullptr; }
  bool NameIsFree(const std::string& name) const override {
    return root_.container != nullptr && CPcbCompNameChecker(root_.container, nullptr).IsFree(name);
  }
  void MarkModified() override {
    if (root_.modified) root_.modified();
  }
  void Clear() override {
    if (root_.container == nullptr) return;
    auto& entries = root_.container->entries;
    std::erase_if(entries, [](const Ref<CPcbComp_Box>& c) { return !PcbComponentInUse(*c); });
  }
  void SetName(const std::string& name) override {
    if (component_ != nullptr) component_->name = name;
  }
  bool RemoveFrom(ILibraryNode& parent) override {
    CPcbCompsContainer* from = PcbContainerOf(parent);
    if (component_ == nullptr || from == nullptr || PcbComponentInUse(*component_)) return false;
    from->Remove(component_);
    component_ = nullptr;
    return true;
  }
  const void* PutInto(ILibraryNode& parent, ILibraryNode& dest, const ILibraryNode& target, bool move,
                      const std::string& name) override {
    CPcbCompsContainer* from = PcbContainerOf(parent);
    CPcbCompsContainer* to = PcbContainerOf(dest);
    if (component_ == nullptr || from == nullptr || to == nullptr) return nullptr;
    // The boards placing it point at it: it stays in its library.
    if (move && from != to && PcbComponentInUse(*component_)) return nullptr;
    const CPcbComp_Box* anchor = PcbComponentOf(target);
    Ref<CPcbComp_Box> put(move ? component_ : component_->Clone());
    if (move) from->Remove(component_);
    put->name = name;
    if (!to->InsertNear(put.get(), anchor, false) && move) {
      from->InsertNear(put.get(), nullptr, false);  // back rather than lost
      return nullptr;
    }
    return put.get();
  }

  const PcbComponentsRoot& Root() const { return root_; }
  CPcbComp_Box* Component() const { return component_; }

 private:
  PcbComponentsRoot root_;
  CPcbComp_Box* component_;
};


}  // namespace pcb_comp_library_nodes

namespace pln = pcb_comp_library_nodes;

std::vector<std::unique_ptr<ILibraryNode>> PcbComponentsRoots(const std::vector<PcbComponentsRoot>& roots) {
  std::vector<std::unique_ptr<ILibraryNode>> nodes;
  for (const PcbComponentsRoot& root : roots)
    if (root.container != nullptr) nodes.push_back(std::make_unique<pln::CPcbNode>(root, nullptr));
  return nodes;
}

CPcbComp_Box* PcbComponentOf(const ILibraryNode& node) {
  const auto* pcb = dynamic_cast<const pln::CPcbNode*>(&node);
  return pcb != nullptr ? pcb->Component() : nullptr;
}

CPcbCompsContainer* PcbContainerOf(const ILibraryNode& node) {
  const auto* pcb = dynamic_cast<const pln::CPcbNode*>(&node);
  return pcb != nullptr ? pcb->Root().container : nullptr;
}

bool PcbComponentInUse(const CPcbComp_Box& component) { return component.refCount() > 1; }

NameResolver PcbComponentNameResolver() { return AskingNameResolver(LibraryNameRule::kNodeName); }

}  // namespace modeller
