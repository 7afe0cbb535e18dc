// Axis scales drawn on a device context, shared by the views that label coordinates or values:
// an axis line, a tick at every multiple of the step between the two values (placed linearly
// between the two pixels), every n-th multiple a major tick with a "%.*g" label, and, when
// asked, marks and labels at both ends. Labels that would overwrite the end labels are left out.
#pragma once

#include <wx/dc.h>
#include <wx/font.h>

namespace common {

// Flag bits of a ruler. Horizontal: kRulerTicksA up, kRulerTicksB down; vertical: A right, B
// left. Labels go on the lower (horizontal) or left (vertical) side unless kRulerLabelsOtherSide.
enum RulerFlags : int {
  kRulerTicksA = 0x01,
  kRulerTicksB = 0x02,
  kRulerEndMarksA = 0x04,
  kRulerEndMarksB = 0x08,
  kRulerNoAxisLine = 0x10,
  kRulerLabels = 0x20,
  kRulerLabelsOtherSide = 0x40,
  kRulerLabelsCentred = 0x80,  // tick labels centred on their ticks, at the major tick's end
  kRulerLabelsBefore = 0x100,  // tick labels end at (horizontal) or hang below (vertical) the tick
  kRulerEndsCentred = 0x200,   // end labels centred on their ends
  kRulerEndsInside = 0x400,    // end labels inside the span
  kRulerTurnedText = 0x800,    // vertical ruler: labels written along the axis
};

struct RulerStyle {
  int axis_width = 1;
  int minor_length = 3, minor_width = 1;
  int major_length = 7, major_width = 1;
  int flags = kRulerTicksB | kRulerLabels | kRulerLabelsCentred;
  wxColour line = *wxBLACK, text = *wxBLACK;
  wxFont font;  // not set: the context's own
  int digits = 4;
};

// From (x_start, y) holding v_start to (x_end, y) holding v_end.
void DrawHorzRuler(wxDC& dc, int x_start, int x_end, int y, double v_start, double v_end, double step, int major_every,
                   const RulerStyle& style);
// From (x, y_start) holding v_start to (x, y_end) holding v_end.
void DrawVertRuler(wxDC& dc, int y_start, int y_end, int x, double v_start, double v_end, double step, int major_every,
                   const RulerStyle& style);

}  // namespace common
