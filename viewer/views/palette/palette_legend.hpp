// The palette as a legend on any device context: a vertical strip of the 256 colours (the first
// at the bottom) on the right of the rectangle and a ruler of values on its left.
#pragma once

#include <wx/dc.h>

#include <string>
#include <vector>

#include "views/palette/palette.hpp"

namespace viewer {

inline constexpr int kLegendStripWidth = 20;

// Row i of the strip, counted from its bottom over h rows, shows entry floor(255 i / (h - 1)).
// The ruler has ticks and labels at round values; a zero-width range shows its one value at the
// middle without ticks.
void DrawPaletteLegend(wxDC& dc, const wxRect& area, const CPalette& palette, double min, double max);

// The ruler's ticks as DrawPaletteLegend draws them over the rectangle with text of that height:
// round values about two lines apart, each at its row, with its label.
struct LegendTick {
  int row = 0;
  std::string label;
};
std::vector<LegendTick> PaletteLegendTicks(const wxRect& area, double min, double max, int text_height);

}  // namespace viewer
