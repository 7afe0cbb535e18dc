#include "modeller/forms/library-tree/library_tree_presses.hpp"

namespace modeller {

std::optional<PressOutcome> LibraryTreePresses::Press(int id) const {
  if (id == ids.del) {
    TreeItem* item = tree.Selected();
    if (item == nullptr || item->node->ReadOnly()) return PressOutcome::Done(false);
    if (item->parent == nullptr) return closeLibrary();
    tree.Delete(*item);
    show();
    return PressOutcome::Done(false);
  }
  if (id == ids.clear) {
    if (TreeItem* library = CLibraryTree::LibraryOf(tree.Selected())) tree.Clear(*library);
    show();
    return PressOutcome::Done(false);
  }
  if (id == ids.findNext) {
    if (tree.Search(form.Controls().FindIn(ids.search, kDialogItself)->text, true)) show();
    return PressOutcome::Done(false);
  }
  if (id == ids.select) {
    if (!selectionMode) return PressOutcome::Unknown();
    return form.Ok();
  }
  return std::nullopt;
}

void LibraryTreePresses::Typed(int id) const {
  if (id != ids.search) return;
  if (tree.Search(form.Controls().FindIn(ids.search, kDialogItself)->text, false)) show();
}

}  // namespace modeller
