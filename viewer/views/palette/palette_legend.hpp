// The palette as a legend on any device context: a vertical strip of the 256 colours (the first
// at the bottom) on the right of the rectangle and a ruler of values on its left.
#pragma once

#include <wx/dc.h>

#include "views/palette/palette.hpp"

namespace viewer {

inline constexpr int kLegendStripWidth = 20;

// Row i of the strip, counted from its bottom over h rows, shows entry floor(255 i / (h - 1)).
// The ruler has ticks and labels at round values; a zero-width range shows its one value at the
// middle without ticks.
void DrawPaletteLegend(wxDC& dc, const wxRect& area, const CPalette& palette, double min, double max);

}  // namespace viewer
