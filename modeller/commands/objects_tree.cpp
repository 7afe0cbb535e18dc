#include "modeller/commands/objects_tree.hpp"

#include <initializer_list>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/tree/mates.hpp"

namespace modeller {
namespace {

// The tree's own readings of the node flags, beside those of node_flags.
constexpr std::uint32_t kInactiveShown = 0x80;  // an inactive object drawn as active
constexpr std::uint32_t kStateFixed = 0x20000;
constexpr std::uint32_t kStateHalf = 0x40000;

struct FixedLeaf {
  const char* text;
  int image;
};

ObjectsTreeItem FixedGroup(const char* text, int kind, int image, std::initializer_list<FixedLeaf> leaves) {
  ObjectsTreeItem group;
  group.text = text;
  group.kind = kind;
  group.image = image;
  group.bold = true;
  int page = 0;
  for (const FixedLeaf& leaf : leaves) {
    ObjectsTreeItem item;
    item.text = leaf.text;
    item.kind = kind;
    item.image = leaf.image;
    item.second = page++;
    group.children.push_back(std::move(item));
  }
  return group;
}

bool ShowsBold(const CNodeObj& node) {
  const std::string& name = node.runtimeClass().name;
  for (const char* bold : {"CPackageObj", "CEnclosureObj", "CInteriorObj", "CContainerObj", "CESideObj"})
    if (name == bold) return true;
  return false;
}

int OverlayOf(std::uint32_t flags) {
  if ((flags & node_flags::kDisabled) != 0) return 1;
  if ((flags & node_flags::kPositionLocked) != 0 && (flags & kInactiveShown) == 0) return 2;
  return 0;
}

}  // namespace

ObjectsTreeItem ModelObjectItem(CNodeObj& node, bool with_children) {
  using namespace node_flags;
  ObjectsTreeItem item;
  const std::uint32_t flags = node.GetFlags();
  item.text = node.GetName();
  item.node = &node;
  item.image = node.GetImageIndex();
  item.overlay = OverlayOf(flags);
  item.state[0] = (flags & kHidden) != 0 ? 3 : (flags & kStateFixed) != 0 ? 0 : (flags & kStateHalf) != 0 ? 2 : 1;
  item.state[1] = (flags & kSelected) != 0 ? 1 : 0;
  item.state[2] = node.GetNotes() != nullptr ? 1 : 0;
  item.bold = ShowsBold(node);
  item.expanded = (flags & kCollapsed) == 0;
  if (CGroupObj* group = with_children ? node.AsGroupObj() : nullptr)
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) {
      CNodeObj* child = group->GetChildAt(i);
      if (child != nullptr && !child->HasFlags(kLeftOutOfPaths)) item.children.push_back(ModelObjectItem(*child));
    }
  return item;
}

ObjectsTreeItem MatesGroupItem(CKelviaDoc& doc) {
  ObjectsTreeItem mates;
  mates.text = "Mates";
  mates.kind = kMatesGroup;
  mates.image = 69;
  mates.bold = true;
  const auto& entries = doc.Mates();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const CMateAnchor* entry = entries[i].get();
    if (entry == nullptr || entry->GetNode() == nullptr) continue;
    ObjectsTreeItem mating;
    mating.text = entry->GetNode()->GetName();
    mating.kind = kMatingEntry;
    mating.image = 70;
    mating.second = static_cast<int>(i);
    for (std::int32_t j = 0; j < entry->GetMateCount(); ++j) {
      const CMateObj* anchor = entry->GetMate(j);
      if (anchor == nullptr || anchor->GetNode() == nullptr) continue;
      ObjectsTreeItem leaf;
      leaf.text = anchor->GetNode()->GetName();
      leaf.kind = kMatedAnchor;
      leaf.image = 71;
      leaf.second = (j << 16) | static_cast<int>(i);
      if (!doc.IsMateSatisfied(static_cast<std::int32_t>(i), j)) leaf.overlay = 3;
      mating.children.push_back(std::move(leaf));
    }
    mates.children.push_back(std::move(mating));
  }
  return mates;
}

std::vector<ObjectsTreeItem> BuildObjectsTree(CKelviaDoc& doc) {
  std::vector<ObjectsTreeItem> top;
  // The library whose objects are in edit comes first.
  if (CContainerObj* library = doc.GetLibraryEditObject()) top.push_back(ModelObjectItem(*library));
  if (CContainerObj* objects = doc.GetProjectObjects()) top.push_back(ModelObjectItem(*objects));
  top.push_back(FixedGroup("Enclosure", kEnclosureEntry, 51, {{"Enclosure Properties", 46}}));
  top.push_back(FixedGroup("Solver Settings", kSolverEntry, 73,
                           {{"Steady/Transient", 74}, {"Solver Selection", 75}, {"Plot File", 78}, {"Restart File", 77}}));
  top.push_back(FixedGroup("Grid Settings", kGridEntry, 79, {{"Cell Distribution", 80}, {"Parameters", 81}}));
  if (CPackageObj* root = doc.GetRoot()) top.push_back(ModelObjectItem(*root));
  top.push_back(MatesGroupItem(doc));
  return top;
}

}  // namespace modeller
