// The pictures of the XY bar's buttons, drawn here (16 x 15, black on the button's light grey):
// one drawing a command, in one table.
#pragma once

#include <wx/bitmap.h>

namespace viewer::shell {

inline constexpr int kXyIconWidth = 16, kXyIconHeight = 15;
// The button face under the drawing.
inline const wxColour kXyIconFace(212, 208, 200);

// The picture of an XY command; a plain face for a command without one.
wxBitmap XyButtonIcon(int command);

}  // namespace viewer::shell
