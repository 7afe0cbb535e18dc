// The three strips the objects manager's icons are composed of, drawn here: the visibility and
// display mode (7 cells of 18 px, magenta see-through), the node's kind (76 cells of 17 px,
// white see-through) and the active mark (4 cells of 13 px, white see-through); all 16 px high.
#pragma once

#include <wx/bitmap.h>

#include <array>

#include "common/ui/layered_icons.hpp"

namespace viewer::objects_manager {

inline constexpr int kIconWidth = 48, kIconHeight = 16;
inline constexpr int kVisibilityCells = 7, kKindCells = 76, kMarkCells = 4;

// Visibility cells: 0 struck eye (hidden), 1 eye, 2 + display mode (wire-frame box, type colour,
// custom colour or texture, variable colour, variable maximum colour).
wxBitmap DrawVisibilityStrip();
// One cell per kind image of the nodes (sections 28, streamlines 30, their groups 31 and 32,
// XY plots 38 to 41, probes 63 and 64, mark-ups 65 to 69, tables 72 and 73, components by kind).
wxBitmap DrawKindStrip();
// 0 dash, 1 arrow, 2 framed dash, 3 framed arrow.
wxBitmap DrawMarkStrip();

// The three layers side by side: pixels 0-17, 18-34 and 35-47.
std::array<common::IconLayer, 3> ObjectIconLayers();

}  // namespace viewer::objects_manager
