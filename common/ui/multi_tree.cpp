#include "common/ui/multi_tree.hpp"

#include <algorithm>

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
    : wxTreeCtrl(parent, id, pos, size, style | wxTR_MULTIPLE), scroll_timer_(this) {
  Bind(wxEVT_TREE_ITEM_COLLAPSED, [this](wxTreeEvent& e) {
    DeselectHidden(e.GetItem());
    e.Skip();
  });
  BindInput();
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

void CMultiTree::SelectCaret(const wxTreeItemId& item) { SelectItemEx(item, kTreeItemFocused | kTreeItemSelected, kTreeItemFocused | kTreeItemSelected); }

void CMultiTree::MoveCaret(const wxTreeItemId& item) {
  // The toolkit moves its caret only by selecting an item; the caret alone is its current item
  // (and the start of its own ranges).
  m_current = m_key_current = static_cast<wxGenericTreeItem*>(item.GetID());
  Refresh(false);
}

bool CMultiTree::SelectItemEx(const wxTreeItemId& item, unsigned state, unsigned mask) {
  if (!item.IsOk()) return false;
  if (!IsMultiSelect()) {
    if ((mask & kTreeItemSelected) != 0) {
      SelectItem(item, (state & kTreeItemSelected) != 0);
    } else if ((mask & state & kTreeItemFocused) != 0) {
      SelectItem(item);
    }
    return (mask & kTreeItemSelected) == 0 || IsSelected(item) == ((state & kTreeItemSelected) != 0);
  }
  bool done = true;
  if ((mask & kTreeItemSelected) != 0) {
    const bool on = (state & kTreeItemSelected) != 0;
    if (IsSelected(item) != on) {
      const wxTreeItemId caret = GetFocusedItem();
      ++notifying_;
      SelectItem(item, on);
      --notifying_;
      // Selecting moved the toolkit's caret; a caret change is asked for by its own bit.
      if (GetFocusedItem() != caret) MoveCaret(caret);
      done = IsSelected(item) == on;
    }
  }
  if ((mask & kTreeItemFocused) != 0) {
    if ((state & kTreeItemFocused) != 0) {
      if (GetFocusedItem() != item) MoveCaret(item);
    } else if (GetFocusedItem() == item) {
      MoveCaret(wxTreeItemId());
    }
  }
  return done;
}

void CMultiTree::SetAllVisible(bool select, const wxTreeItemId& except) {
  for (const wxTreeItemId& item : VisibleTreeItems(*this))
    if (item != except && IsSelected(item) != select) SelectItemEx(item, select ? kTreeItemSelected : 0u, kTreeItemSelected);
}

void CMultiTree::SelectRange(const wxTreeItemId& anchor, const wxTreeItemId& item, bool deselectOthers) {
  const std::vector<wxTreeItemId> items = VisibleTreeItems(*this);
  const auto first = std::find(items.begin(), items.end(), anchor), last = std::find(items.begin(), items.end(), item);
  if (first == items.end() || last == items.end()) return;
  const auto [from, to] = std::minmax(first, last);
  for (auto i = items.begin(); i != items.end(); ++i) {
    const bool inside = i >= from && i <= to;
    if (inside || deselectOthers) SelectItemEx(*i, inside ? kTreeItemSelected : 0u, kTreeItemSelected);
  }
}

std::optional<wxRect> CMultiTree::Band() const {
  if (!band_ || !band_->drawn) return std::nullopt;
  return band_->rect;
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
