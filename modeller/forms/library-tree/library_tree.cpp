#include "modeller/forms/library-tree/library_tree.hpp"

#include <algorithm>
#include <cctype>

namespace modeller {

namespace library_tree {
using Kind = ILibraryNode::Kind;
bool IsFolder(const TreeItem& item) { return item.node->NodeKind() != Kind::kItem; }
bool BeginsWith(const std::string& name, const std::string& text) {
  if (name.size() < text.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(text[i])))
      return false;
  return true;
}
bool Inside(const TreeItem* item, const TreeItem& folder) {
  for (; item != nullptr; item = item->parent)
    if (item == &folder) return true;
  return false;
}
}  // namespace library_tree

using library_tree::Kind;

std::unique_ptr<TreeItem> CLibraryTree::Make(std::unique_ptr<ILibraryNode> node, TreeItem* parent, int depth) const {
  auto item = std::make_unique<TreeItem>();
  item->parent = parent;
  item->depth = depth;
  for (auto& child : node->Children()) item->children.push_back(Make(std::move(child), item.get(), depth + 1));
  item->node = std::move(node);
  return item;
}

void CLibraryTree::Fill() { Refill(selected_ != nullptr ? selected_->node->Key() : nullptr); }

void CLibraryTree::Refill(const void* select) {
  ++filling_;
  selected_ = nullptr;
  items_.clear();
  for (auto& root : roots_()) items_.push_back(Make(std::move(root), nullptr, 0));
  selected_ = select != nullptr ? FindKey(select) : nullptr;
  --filling_;
}

std::vector<TreeItem*> CLibraryTree::InOrder() const {
  std::vector<TreeItem*> order;
  std::function<void(const std::vector<std::unique_ptr<TreeItem>>&)> walk = [&](const auto& items) {
    for (const auto& item : items) {
      order.push_back(item.get());
      walk(item->children);
    }
  };
  walk(items_);
  return order;
}

TreeItem* CLibraryTree::FindKey(const void* key) const {
  for (TreeItem* item : InOrder())
    if (item->node->Key() == key) return item;
  return nullptr;
}

TreeItem* CLibraryTree::LibraryOf(TreeItem* item) {
  while (item != nullptr && item->parent != nullptr) item = item->parent;
  return item;
}

TreeItem* CLibraryTree::Destination() const {
  if (selected_ == nullptr) return nullptr;
  return library_tree::IsFolder(*selected_) ? selected_ : selected_->parent;
}

TreeItem* CLibraryTree::Search(const std::string& text, bool next) {
  if (text.empty()) return nullptr;
  const std::vector<TreeItem*> order = InOrder();
  if (order.empty()) return nullptr;
  std::size_t start = 0;
  if (selected_ != nullptr) {
    start = static_cast<std::size_t>(std::find(order.begin(), order.end(), selected_) - order.begin());
    if (next) start = (start + 1) % order.size();
  }
  for (std::size_t n = 0; n < order.size(); ++n) {
    TreeItem* item = order[(start + n) % order.size()];
    if (library_tree::BeginsWith(item->node->Name(), text)) {
      selected_ = item;
      return item;
    }
  }
  return nullptr;
}

bool CLibraryTree::CanRename(const TreeItem& item, bool by_f2) {
  if (item.node->NodeKind() != Kind::kFolder) return false;
  return !by_f2 || !item.node->ReadOnly();
}

bool CLibraryTree::Rename(TreeItem& item, const std::string& name, bool by_f2) {
  if (!CanRename(item, by_f2) || item.parent == nullptr) return false;
  // Any text is taken, not checked against the folder's siblings.
  const void* key = item.node->Key();
  item.node->SetName(name);
  LibraryOf(&item)->node->MarkModified();
  Refill(key);
  return true;
}

TreeItem* CLibraryTree::NewFolder(const std::string& name) {
  TreeItem* dest = Destination();
  if (dest == nullptr || dest->node->ReadOnly()) return nullptr;
  const void* made = dest->node->AddFolder(name);
  if (made == nullptr) return nullptr;
  LibraryOf(dest)->node->MarkModified();
  Refill(made);
  return selected_;
}

bool CLibraryTree::Delete(TreeItem& item) {
  if (item.node->ReadOnly() || item.parent == nullptr) return false;
  const std::vector<TreeItem*> order = InOrder();
  const auto at = std::find(order.begin(), order.end(), &item);
  // The item shown before it (else after its subtree) takes the selection.
  const void* next = nullptr;
  if (at != order.begin()) {
    next = (*(at - 1))->node->Key();
  } else {
    for (auto it = at + 1; it != order.end(); ++it)
      if (!library_tree::Inside(*it, item)) {
        next = (*it)->node->Key();
        break;
      }
  }
  TreeItem* library = LibraryOf(&item);
  if (!item.node->RemoveFrom(*item.parent->node)) return false;
  library->node->MarkModified();
  Refill(next);
  return true;
}

bool CLibraryTree::Clear(TreeItem& library) {
  if (library.parent != nullptr || library.node->ReadOnly()) return false;
  const void* key = library.node->Key();
  library.node->Clear();
  Refill(key);
  return true;
}

bool CLibraryTree::CanDrop(const TreeItem& dragged, const TreeItem& under) {
  const TreeItem* dest = under.node->NodeKind() == Kind::kLibrary ? &under : under.parent;
  // A folder dropped into its own subtree would leave the library or hold itself: refused as a
  // read-only destination is. So is a drop on the item itself.
  return dest != nullptr && dragged.parent != nullptr && !dest->node->ReadOnly() && &under != &dragged &&
         !library_tree::Inside(dest, dragged);
}

CLibraryTree::DropResult CLibraryTree::Drop(TreeItem& dragged, TreeItem* under, bool ctrl, const NameResolver& resolve) {
  if (under == nullptr || dragged.parent == nullptr) return DropResult::kNothing;
  const void* dragged_key = dragged.node->Key();
  TreeItem* dest = under->node->NodeKind() == Kind::kLibrary ? under : under->parent;
  if (!CanDrop(dragged, *under)) {
    selected_ = &dragged;
    return DropResult::kRefused;
  }
  // A node of a read-only library is copied, Ctrl or not.
  const bool move = ctrl && !dragged.node->ReadOnly() && !LibraryOf(&dragged)->node->ReadOnly();
  // The name is settled first: a cancelled conflict leaves a moved node where it was.
  const std::string name = dragged.node->Name();
  std::optional<std::string> free = name;
  const bool own_folder = move && dragged.parent == dest;
  if (!own_folder && !dest->node->NameIsFree(name)) free = resolve ? resolve(*dest->node, name) : std::nullopt;
  if (!free) {
    selected_ = &dragged;
    return DropResult::kCancelled;
  }
  TreeItem* from_library = LibraryOf(&dragged);
  TreeItem* to_library = LibraryOf(dest);
  const void* put = dragged.node->PutInto(*dragged.parent->node, *dest->node, *under->node, move, *free);
  if (put == nullptr) {
    Refill(dragged_key);
    return DropResult::kRefused;
  }
  if (move) from_library->node->MarkModified();
  to_library->node->MarkModified();
  Refill(put);
  return DropResult::kDone;
}

}  // namespace modeller
