#include "modeller/forms/library-tree/library_tree_presses.hpp"

namespace modeller {

std::optional<PressOutcome> LibraryTreePresses::Press(int id) const {
  if (id == ids.newFolder) {
    if (tree.NewFolder(folderName + std::to_string(folderCounter))) ++folderCounter;
    show();
    return PressOutcome::Done(false);
  }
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

void ShowTreeInChoice(const CLibraryTree& tree, FormControl& choice) {
  choice.items.clear();
  choice.value = -1;
  for (TreeItem* item : tree.InOrder()) {
    if (item == tree.Selected()) choice.value = static_cast<int>(choice.items.size());
    choice.items.push_back(std::string(static_cast<std::size_t>(item->depth) * 2, ' ') + item->node->Name());
  }
}

void SelectByChoice(CLibraryTree& tree, const FormControl& choice) {
  const std::vector<TreeItem*> order = tree.InOrder();
  const int at = choice.value;
  tree.Select(at >= 0 && at < static_cast<int>(order.size()) ? order[static_cast<std::size_t>(at)] : nullptr);
}

FormHost LibraryFormHost(FormHost host) {
  host.doc = nullptr;
  return host;
}

}  // namespace modeller
