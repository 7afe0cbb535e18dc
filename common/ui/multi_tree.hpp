#pragma once
// A tree in which several items can be selected at once, with a file explorer's rules: a click
// selects one item, Ctrl+click toggles one, Shift+click and Shift+arrows select the range from
// the anchor, Ctrl+arrows move the caret alone, a press outside the items draws a rubber band,
// and a press on a selected item can drag the whole selection. The caret is the focused item.
// Walks over the items go over the visible ones only (items inside collapsed branches take no
// part), and collapsing a branch deselects what it hides. Each selection change goes through
// the toolkit's own notices (changing, vetoable; changed), so the owner hears of every one.
#include <wx/timer.h>
#include <wx/treectrl.h>

#include <optional>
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

  // The selection primitive: the bits of `mask` take their values from `state`. The focused
  // bit moves the caret to the item (or takes it away from it) without changing any item's
  // selection; the selected bit selects or deselects the item, the owner told before (a veto
  // keeps the item as it was and answers false) and after.
  bool SelectItemEx(const wxTreeItemId& item, unsigned state, unsigned mask);
  // Every visible item but `except` selected (or deselected) where it differs.
  void SetAllVisible(bool select, const wxTreeItemId& except = wxTreeItemId());
  // The items from one end to the other (given in either order) selected; with
  // `deselectOthers` every other visible item deselected.
  void SelectRange(const wxTreeItemId& anchor, const wxTreeItemId& item, bool deselectOthers = true);
  // The item Shift ranges start from: none after a plain click or arrow (the caret serves).
  wxTreeItemId Anchor() const { return anchor_; }
  // True while the tree tells its owner of a selection change it makes itself.
  bool IsNotifying() const { return notifying_ > 0; }
  // The rubber band tests the items' label rectangles (on) or their whole rows (off, at first).
  void SetBandOnLabels(bool on) { band_on_labels_ = on; }
  // The band in client coordinates while one is drawn.
  std::optional<wxRect> Band() const;

 private:
  // A press on an item, until it turns out a click or a drag.
  struct Press {
    wxTreeItemId item;
    bool right = false, ctrl = false, shift = false;
    wxPoint at;
  };
  // A press outside the items: the band from its start (in unscrolled coordinates) to the mouse.
  struct RubberBand {
    wxPoint start;
    bool right = false, ctrl = false, shift = false;
    bool drawn = false;
    wxRect rect;                              // client coordinates, once drawn
    std::vector<wxTreeItemId> remembered;     // selected at the press, with Ctrl or Shift
  };
  void BindInput();
  void DeselectHidden(const wxTreeItemId& item);
  void MoveCaret(const wxTreeItemId& item);
  void OnButtonDown(wxMouseEvent& e, bool right);
  void OnMotion(wxMouseEvent& e);
  void OnButtonUp(wxMouseEvent& e);
  void OnKeyDown(wxKeyEvent& e);
  void ClickItem(const Press& press);
  void BeginDrag(const Press& press);
  void StartBand(const wxPoint& at, bool ctrl, bool shift);
  void TrackBand(const wxPoint& at);
  void EndBand(bool cancelled);
  void SelectInBand(const wxRect& band);
  void EndTracking();
  void OnPaintBand(wxPaintEvent& e);

  wxTreeItemId anchor_;
  int notifying_ = 0;
  bool band_on_labels_ = false;
  bool release_taken_ = false;  // a drag began: its button's release is no click
  std::optional<Press> press_;
  std::optional<RubberBand> band_;
  wxTimer scroll_timer_;
};

// The visible items in order: the roots' items, each followed by its children when expanded.
std::vector<wxTreeItemId> VisibleTreeItems(const wxTreeCtrl& tree);
wxTreeItemId GetFirstSelectedTreeItem(const wxTreeCtrl& tree);
// Empties the list, then the selected visible items in visible order.
void GetSelectedTreeItems(const wxTreeCtrl& tree, std::vector<wxTreeItemId>& items);
std::size_t GetSelectedTreeItemCount(const wxTreeCtrl& tree);

}  // namespace common
