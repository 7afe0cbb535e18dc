#include "common/ui/multi_tree.hpp"

namespace common {

namespace {

void AppendVisible(const wxTreeCtrl& tree, const wxTreeItemId& parent, std::vector<wxTreeItemId>& out) {
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree.GetFirstChild(parent, cookie); child.IsOk(); child = tree.GetNextChild(parent, cookie)) {
    out.push_back(child);
    if (tree.ItemHasChildren(child) && tree.IsExpanded(child)) AppendVisible(tree, child, out);
  }
}

void DeselectBelow(wxTreeCtrl& tree, const wxTreeItemId& parent) {
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree.GetFirstChild(parent, cookie); child.IsOk(); child = tree.GetNextChild(parent, cookie)) {
    if (tree.IsSelected(child)) tree.SelectItem(child, false);
    DeselectBelow(tree, child);
  }
}

}  // namespace

std::vector<wxTreeItemId> VisibleTreeItems(const wxTreeCtrl& tree) {
  std::vector<wxTreeItemId> out;
  const wxTreeItemId root = tree.GetRootItem();
  if (!root.IsOk()) return out;
  // A hidden root shows its children at the top level; a shown one is itself the first item.
  if (tree.HasFlag(wxTR_HIDE_ROOT)) {
    AppendVisible(tree, root, out);
  } else {
    out.push_back(root);
    if (tree.IsExpanded(root)) AppendVisible(tree, root, out);
  }
  return out;
}

wxTreeItemId GetFirstSelectedTreeItem(const wxTreeCtrl& tree) {
  for (const wxTreeItemId& item : VisibleTreeItems(tree))
    if (tree.IsSelected(item)) return item;
  return {};
}

void GetSelectedTreeItems(const wxTreeCtrl& tree, std::vector<wxTreeItemId>& items) {
  items.clear();
  for (const wxTreeItemId& item : VisibleTreeItems(tree))
    if (tree.IsSelected(item)) items.push_back(item);
}

std::size_t GetSelectedTreeItemCount(const wxTreeCtrl& tree) {
  std::vector<wxTreeItemId> items;
  GetSelectedTreeItems(tree, items);
  return items.size();
}

CMultiTree::CMultiTree(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxTreeCtrl(parent, id, pos, size, style | wxTR_MULTIPLE) {
  Bind(wxEVT_TREE_ITEM_COLLAPSED, [this](wxTreeEvent& e) {
    DeselectHidden(e.GetItem());
    e.Skip();
  });
}

void CMultiTree::DeselectHidden(const wxTreeItemId& item) {
  if (item.IsOk()) DeselectBelow(*this, item);
}

bool CMultiTree::SetMultiSelect(bool on) {
  const bool was = IsMultiSelect();
  if (was == on) return was;
  if (on) {
    SetWindowStyleFlag(GetWindowStyleFlag() | wxTR_MULTIPLE);
    return was;
  }
  const wxTreeItemId caret = GetFocusedItem();
  const bool keep = caret.IsOk() && IsSelected(caret);
  std::vector<wxTreeItemId> selected;
  GetSelectedTreeItems(*this, selected);
  for (const wxTreeItemId& item : selected)
    if (item != caret) SelectItem(item, false);
  SetWindowStyleFlag(GetWindowStyleFlag() & ~wxTR_MULTIPLE);
  // The caret again, so that the single-selection tree knows it as its selection.
  if (keep) SelectItem(caret);
  return was;
}

void CMultiTree::SelectCaret(const wxTreeItemId& item) {
  if (!item.IsOk()) return;
  // The caret is selected, as the tree's own click makes it; selecting moves the caret only to
  // an item not yet selected, so a selected one is taken out and in again.
  if (IsMultiSelect() && IsSelected(item)) SelectItem(item, false);
  SelectItem(item);
}

unsigned CMultiTree::GetItemStateEx(const wxTreeItemId& item, unsigned mask) const {
  if (!item.IsOk()) return 0;
  unsigned state = 0;
  if (IsSelected(item)) state |= kTreeItemSelected;
  if (IsBold(item)) state |= kTreeItemBold;
  if (ItemHasChildren(item) && IsExpanded(item)) state |= kTreeItemExpanded;
  state &= mask & ~static_cast<unsigned>(kTreeItemFocused);
  if ((mask & kTreeItemFocused) != 0 && item == GetFocusedItem()) state |= kTreeItemFocused;
  return state;
}

}  // namespace common
