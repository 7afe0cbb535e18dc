// Rulers drawn on a device context: an axis line, a tick at every multiple of the step between
// the two values (placed linearly between the two pixels), every n-th multiple a major tick with
// a "%.*g" label.
#pragma once

#include <wx/dc.h>

namespace viewer {

struct RulerStyle {
  int axis_width = 1;
  int minor_length = 3, minor_width = 1;
  int major_length = 7, major_width = 1;
  // 1: ticks on the right of a vertical line (below a horizontal one), 2: on the left (above);
  // 0x20: labels, on the ticks' side.
  int flags = 0x21;
  wxColour line = *wxBLACK, text = *wxBLACK;
  int digits = 4;
};

void DrawVertRuler(wxDC& dc, int y_start, int y_end, int x, double v_start, double v_end, double step, int major_every,
                   const RulerStyle& style);
void DrawHorzRuler(wxDC& dc, int x_start, int x_end, int y, double v_start, double v_end, double step, int major_every,
                   const RulerStyle& style);

}  // namespace viewer
