#include "views/section/section_rulers.hpp"

#include <cmath>
#include <cstdio>

#include "common/controls/ruler_ticks.hpp"

namespace viewer {

namespace {

wxString Label(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*g", digits, std::fabs(value) < 1e-14 ? 0.0 : value);
  return wxString::FromUTF8(text);
}

// Along the ruler's line: `along` the pixel on the line, the ticks across it.
void DrawRuler(wxDC& dc, bool vertical, int start, int end, int line, double v_start, double v_end, double step,
               int major_every, const RulerStyle& s) {
  const auto point = [&](int along, int across) { return vertical ? wxPoint(across, along) : wxPoint(along, across); };
  dc.SetPen(wxPen(s.line, s.axis_width));
  dc.DrawLine(point(start, line), point(end, line));
  const common::TickLayout ticks = common::ComputeTicks(start, end, v_start, v_end, step, major_every);
  const int side = s.flags & 1 ? 1 : -1;
  const wxFont font = dc.GetFont();
  dc.SetTextForeground(s.text);
  for (long k = 0; k < ticks.count; ++k) {
    const bool major = common::IsMajorTick(ticks, k);
    const int at = static_cast<int>(std::lround(ticks.first_pixel + k * ticks.pixel_step));
    const int length = major ? s.major_length : s.minor_length;
    dc.SetPen(wxPen(s.line, major ? s.major_width : s.minor_width));
    dc.DrawLine(point(at, line), point(at, line + side * length));
    if (!major || !(s.flags & 0x20)) continue;
    const wxString text = Label(ticks.first_value + k * ticks.value_step, s.digits);
    const wxSize extent = dc.GetTextExtent(text);
    const int gap = length + 2;
    if (vertical) {
      const int x = side > 0 ? line + gap : line - gap - extent.x;
      dc.DrawText(text, x, at - extent.y / 2);
    } else {
      const int y = side > 0 ? line + gap : line - gap - extent.y;
      dc.DrawText(text, at - extent.x / 2, y);
    }
  }
  dc.SetFont(font);
}

}  // namespace

void DrawVertRuler(wxDC& dc, int y_start, int y_end, int x, double v_start, double v_end, double step, int major_every,
                   const RulerStyle& style) {
  DrawRuler(dc, true, y_start, y_end, x, v_start, v_end, step, major_every, style);
}

void DrawHorzRuler(wxDC& dc, int x_start, int x_end, int y, double v_start, double v_end, double step, int major_every,
                   const RulerStyle& style) {
  DrawRuler(dc, false, x_start, x_end, y, v_start, v_end, step, major_every, style);
}

}  // namespace viewer
