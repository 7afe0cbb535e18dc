#pragma once
// A tree in which several items can be selected at once, with a file explorer's rules (click,
// Ctrl+click, Shift+click, Shift+arrow keys); the caret is the focused item. Walks over the
// items go over the visible ones only (items inside collapsed branches take no part), and
// collapsing a branch deselects what it hides.
#include <wx/treectrl.h>

#include <vector>

namespace common {

// The state bits of an item as the queries below answer them.
enum TreeItemState : unsigned {
  kTreeItemFocused = 0x1,   // the caret
  kTreeItemSelected = 0x2,
  kTreeItemBold = 0x10,
  kTreeItemExpanded = 0x20,
};

class CMultiTree : public wxTreeCtrl {
 public:
  // Multiple selection is on after construction.
  CMultiTree(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT);
  // The former mode. Switched off, only the caret stays selected (when it was).
  bool SetMultiSelect(bool on);
  bool IsMultiSelect() const { return HasFlag(wxTR_MULTIPLE); }
  // Makes the item the caret, selected (other selected items stay so in multiple mode).
  void SelectCaret(const wxTreeItemId& item);
  // The item's state bits within `mask`; the focused bit when the mask asks for it and the
  // item is the caret.
  unsigned GetItemStateEx(const wxTreeItemId& item, unsigned mask) const;

 private:
  void DeselectHidden(const wxTreeItemId& item);
};

// The visible items in order: the roots' items, each followed by its children when expanded.
std::vector<wxTreeItemId> VisibleTreeItems(const wxTreeCtrl& tree);
wxTreeItemId GetFirstSelectedTreeItem(const wxTreeCtrl& tree);
// Empties the list, then the selected visible items in visible order.
void GetSelectedTreeItems(const wxTreeCtrl& tree, std::vector<wxTreeItemId>& items);
std::size_t GetSelectedTreeItemCount(const wxTreeCtrl& tree);

}  // namespace common
