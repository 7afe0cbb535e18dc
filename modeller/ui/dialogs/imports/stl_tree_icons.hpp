// The import window's tree pictures: each item's icon is a part or assembly picture with the
// selection mark beside it (two layers of one layered icon), and its state icon shows whether the
// part is drawn (an open eye) or hidden (a shut, grey one).
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>

#include "common/ui/layered_icons.hpp"

class wxImageList;

namespace modeller::ui {

namespace stl_tree_icons {
inline constexpr int kWidth = 22, kHeight = 16;
// Where the selection mark lies in an item's icon, and its colour.
inline constexpr int kMarkX = 17;
inline const wxColour kMark(220, 40, 40);
// The pupil of the open eye at the state icon's centre.
inline const wxColour kPupil(0, 0, 0);
}  // namespace stl_tree_icons

class CStlTreeIcons {
 public:
  // Fills `items` (the items' icons) and `states` (visible, hidden), both made by the caller.
  bool Build(wxImageList& items, wxImageList& states);
  int ImageOf(bool assembly, bool selected) const;

  static constexpr int kVisibleState = 0, kHiddenState = 1;

 private:
  common::TLayeredIcons layered_;
};

}  // namespace modeller::ui
