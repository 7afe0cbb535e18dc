// A library tree without a window: the items of every open library in tree order, the one
// selected, a fill counter while the tree is built (selection changes are not the user's then),
// the search by the start of a name with wrap-around, and the edits: new folder, delete, clear,
// rename (folders only) and drag and drop (copy, or move with Ctrl), refused where the
// destination is read-only or lies inside the folder dragged.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modeller/forms/library-tree/library_node.hpp"

namespace modeller {

struct TreeItem {
  std::unique_ptr<ILibraryNode> node;
  TreeItem* parent = nullptr;
  std::vector<std::unique_ptr<TreeItem>> children;
  int depth = 0;
};

// A name free in `dest`: the name itself, or the one the user gives; none when he cancels.
using NameResolver = std::function<std::optional<std::string>(const ILibraryNode& dest, const std::string& name)>;

class CLibraryTree {
 public:
  using RootsSource = std::function<std::vector<std::unique_ptr<ILibraryNode>>()>;
  explicit CLibraryTree(RootsSource roots) : roots_(std::move(roots)) {}

  // The tree made again from the libraries, the selection kept by node.
  void Fill();
  bool Filling() const { return filling_ > 0; }
  std::vector<TreeItem*> InOrder() const;
  TreeItem* Selected() const { return selected_; }
  void Select(TreeItem* item) { selected_ = item; }
  TreeItem* FindKey(const void* key) const;
  // The library above an item; the folder an edit at the selection goes to (the selected
  // folder or library, a selected item's folder).
  static TreeItem* LibraryOf(TreeItem* item);
  TreeItem* Destination() const;

  // The first item from the selection (from the one after it with `next`) whose name begins with
  // `text`, case ignored, wrapping after the last; selected. Null for an empty text or no match.
  TreeItem* Search(const std::string& text, bool next);

  // F2 renames a writable folder; the tree's own gesture any folder. Never a library or an item.
  static bool CanRename(const TreeItem& item, bool by_f2);
  bool Rename(TreeItem& item, const std::string& name, bool by_f2);

  TreeItem* NewFolder(const std::string& name);
  // The selection moves to the item before (else after) the one deleted.
  bool Delete(TreeItem& item);
  bool Clear(TreeItem& library);

  // Whether `dragged` may be dropped on `under`: its destination (a library dropped on, else the
  // folder holding `under`) is writable and lies outside the folder dragged.
  static bool CanDrop(const TreeItem& dragged, const TreeItem& under);
  enum class DropResult : std::uint8_t { kDone, kRefused, kCancelled, kNothing };
  // `dragged` dropped on `under` (none: outside the items). Refused or cancelled leaves
  // everything as it was with `dragged` selected again.
  DropResult Drop(TreeItem& dragged, TreeItem* under, bool ctrl, const NameResolver& resolve);

 private:
  std::unique_ptr<TreeItem> Make(std::unique_ptr<ILibraryNode> node, TreeItem* parent, int depth) const;
  void Refill(const void* select);

  RootsSource roots_;
  std::vector<std::unique_ptr<TreeItem>> items_;
  TreeItem* selected_ = nullptr;
  int filling_ = 0;
};

}  // namespace modeller
