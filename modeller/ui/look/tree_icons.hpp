// The objects manager's pictures: a 30 x 16 icon per node image, selected or not, with its
// overlay (disabled, inactive, mate not satisfied) drawn in; and a 43 x 16 state icon of three
// layers (shown, fixed, half or hidden; the selection mark; notes). Each combination goes into
// the lists when first asked for and keeps its index there: each window's lists draw their own
// (a few dozen small pictures), so no picture outlives the window that shows it.
#pragma once

#include <wx/cursor.h>
#include <wx/imaglist.h>

#include <array>
#include <map>
#include <tuple>

namespace modeller::ui {

// Where the pictures put their marks (tests look at these pixels).
namespace tree_pixels {
inline constexpr int kIconWidth = 30, kStateWidth = 43, kHeight = 16;
inline const wxPoint kOverlay{3, 12};      // overlays, bottom left of the icon
inline const wxPoint kVisibility{7, 8};    // state layer 0
inline const wxPoint kSelectionMark{21, 8};  // state layer 1
inline const wxPoint kNotes{36, 8};        // state layer 2
}  // namespace tree_pixels

class TreeIcons {
 public:
  TreeIcons();
  wxImageList& Icons() { return icons_; }
  wxImageList& States() { return states_; }
  // The list index of the node image with its selection (0 normal, 1 selected) and overlay.
  int Icon(int image, int selected, int overlay);
  // The list index of the three state layers; -1 when the item has no state icon.
  int State(const std::array<int, 3>& layers);

  // The colours the marks are drawn in.
  static wxColour OverlayColour(int overlay);
  static wxColour VisibilityColour(int state);
  static wxColour MarkColour();
  static wxColour NotesColour();
  // The drag's cursors over an allowed target: a copy (an arrow with a plus) or a move.
  static wxCursor DropCursor(bool copy);

 private:
  static wxBitmap DrawIcon(const std::tuple<int, int, int>& key);
  static wxBitmap DrawState(const std::array<int, 3>& layers);

  wxImageList icons_;
  wxImageList states_;
  std::map<std::tuple<int, int, int>, int> icon_index_;
  std::map<std::array<int, 3>, int> state_index_;
};

}  // namespace modeller::ui
