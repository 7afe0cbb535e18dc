#include "common/ui/rulers.hpp"

#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/controls/ruler_ticks.hpp"

namespace common {

namespace {

enum class Pad { none, before, after };

// Square ends, so that a line covers exactly the pixels from its start to its end.
wxPen LinePen(const wxColour& colour, int width) {
  wxPen pen(colour, std::max(width, 1));
  pen.SetCap(wxCAP_BUTT);
  return pen;
}

wxString Label(double value, int digits, Pad pad) {
  char text[64];
  std::snprintf(text, sizeof text, "%s%.*g%s", pad == Pad::before ? " " : "", std::clamp(digits, 1, 17),
                std::fabs(value) < 1e-14 ? 0.0 : value, pad == Pad::after ? " " : "");
  return wxString::FromUTF8(text);
}

// One ruler in the coordinates along its axis and across it; side A is up for a horizontal
// ruler and right for a vertical one, side B the other.
class RulerPainter {
 public:
  RulerPainter(wxDC& dc, bool vertical, int line, const RulerStyle& s)
      : dc_(dc), vertical_(vertical), line_(line), s_(s) {
    label_side_ = s.flags & kRulerLabelsOtherSide ? SideA() : -SideA();
    const int ticks_there = label_side_ == SideA() ? kRulerTicksA : kRulerTicksB;
    const int marks_there = label_side_ == SideA() ? kRulerEndMarksA : kRulerEndMarksB;
    tick_reach_ = s.flags & ticks_there ? (s.flags & kRulerLabelsCentred ? s.major_length : s.minor_length) : 0;
    end_reach_ = 0;
    if (s.flags & marks_there)
      end_reach_ = s.major_length;
    else if (s.flags & ticks_there)
      end_reach_ = s.flags & (kRulerEndsCentred | kRulerEndsInside) ? s.major_length : s.minor_length;
  }

  void Line(int a0, int a1) {
    dc_.SetPen(LinePen(s_.line, s_.axis_width));
    dc_.DrawLine(At(a0, line_), At(a1 + 1, line_));
  }

  // A mark across the line: to side A, side B or both.
  void Mark(int a, int length, int width, bool to_a, bool to_b) {
    if (!to_a && !to_b) return;
    dc_.SetPen(LinePen(s_.line, width));
    const int from = to_b ? line_ - SideA() * length : line_;
    const int to = to_a ? line_ + SideA() * length : line_;
    dc_.DrawLine(At(a, from), At(a, to) + Step());
  }

  // The text's length along the axis and across it.
  wxSize Extent(const wxString& text) const {
    const wxSize e = dc_.GetTextExtent(text);
    return vertical_ && !(s_.flags & kRulerTurnedText) ? wxSize(e.y, e.x) : e;
  }

  // Texts on the label side are padded away from the ticks on a vertical ruler with plain text.
  Pad SidePad() const { return label_side_ == SideA() ? Pad::before : Pad::after; }
  bool PlainVertical() const { return vertical_ && !(s_.flags & kRulerTurnedText); }

  // Draws the text whose extent along the axis starts at `a` (smaller coordinate).
  void Text(const wxString& text, int a, int reach) {
    const wxSize e = Extent(text);
    const int ref = line_ + label_side_ * reach;
    // Across the axis the text lies on the label side of the reference.
    const int across = label_side_ > 0 ? ref : ref - e.y;
    if (!vertical_) {
      dc_.DrawText(text, a, across);
    } else if (s_.flags & kRulerTurnedText) {
      dc_.DrawRotatedText(text, across, a + e.x, 90);
    } else {
      dc_.DrawText(text, across, a);
    }
  }

  int tick_reach() const { return tick_reach_; }
  int end_reach() const { return end_reach_; }

 private:
  int SideA() const { return vertical_ ? 1 : -1; }
  wxPoint At(int along, int across) const { return vertical_ ? wxPoint(across, along) : wxPoint(along, across); }
  // One pixel further across, so that DrawLine covers its last pixel.
  wxPoint Step() const { return vertical_ ? wxPoint(1, 0) : wxPoint(0, 1); }

  wxDC& dc_;
  bool vertical_;
  int line_;
  const RulerStyle& s_;
  int label_side_ = 1, tick_reach_ = 0, end_reach_ = 0;
};

void DrawRuler(wxDC& dc, bool vertical, int start, int end, int line, double v_start, double v_end, double step,
               int major_every, const RulerStyle& s) {
  const wxFont old_font = dc.GetFont();
  const wxColour old_text = dc.GetTextForeground();
  const int old_mode = dc.GetBackgroundMode();
  const wxPen old_pen = dc.GetPen();
  // Ticks a pixel wide, not blended into their neighbours.
  wxGraphicsContext* gc = dc.GetGraphicsContext();
  const wxAntialiasMode old_antialias = gc ? gc->GetAntialiasMode() : wxANTIALIAS_NONE;
  if (gc) gc->SetAntialiasMode(wxANTIALIAS_NONE);
  if (s.font.IsOk()) dc.SetFont(s.font);
  dc.SetTextForeground(s.text);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

  RulerPainter p(dc, vertical, line, s);
  const int a0 = std::min(start, end), a1 = std::max(start, end);
  const double v0 = start <= end ? v_start : v_end, v1 = start <= end ? v_end : v_start;
  if (!(s.flags & kRulerNoAxisLine)) p.Line(a0, a1);
  const bool marks_a = s.flags & kRulerEndMarksA, marks_b = s.flags & kRulerEndMarksB;
  for (int a : {a0, a1}) p.Mark(a, s.major_length, s.major_width, marks_a, marks_b);

  // The end labels first: the tick labels keep clear of them.
  int free_lo = a0, free_hi = a1;
  const bool labels = s.flags & kRulerLabels;
  if (labels && (marks_a || marks_b)) {
    const bool plain = p.PlainVertical();
    wxString first, second;
    int first_at, second_at;
    if (s.flags & (kRulerEndsCentred | kRulerEndsInside)) {
      first = Label(v0, s.digits, plain ? p.SidePad() : Pad::none);
      second = Label(v1, s.digits, plain ? p.SidePad() : Pad::none);
      const int w0 = p.Extent(first).x, w1 = p.Extent(second).x;
      if (s.flags & kRulerEndsCentred) {
        first_at = a0 - w0 / 2;
        second_at = a1 - w1 / 2;
      } else {
        first_at = a0;
        second_at = a1 - w1;
      }
    } else {
      first = Label(v0, s.digits, plain ? p.SidePad() : Pad::after);
      second = Label(v1, s.digits, plain ? p.SidePad() : Pad::before);
      first_at = a0 - p.Extent(first).x;
      second_at = a1;
    }
    p.Text(first, first_at, p.end_reach());
    p.Text(second, second_at, p.end_reach());
    free_lo = first_at + p.Extent(first).x;
    free_hi = second_at;
  }

  const TickLayout ticks = ComputeTicks(start, end, v_start, v_end, step, major_every);
  const bool ticks_a = s.flags & kRulerTicksA, ticks_b = s.flags & kRulerTicksB;
  for (long k = 0; k < ticks.count; ++k) {
    const int at = static_cast<int>(std::floor(ticks.first_pixel + k * ticks.pixel_step + 0.5));
    const bool major = IsMajorTick(ticks, k);
    p.Mark(at, major ? s.major_length : s.minor_length, major ? s.major_width : s.minor_width, ticks_a, ticks_b);
    if (!major || !labels) continue;
    const double value = ticks.first_value + k * ticks.value_step;
    // Where the text lies along the axis: centred, before the tick (towards smaller
    // coordinates) or after it. A plain vertical label "before" stands above the tick.
    enum { centred, before, after } place = centred;
    if (!(s.flags & kRulerLabelsCentred)) {
      const bool labels_before = s.flags & kRulerLabelsBefore;
      // Vertical: above the tick unless asked below; horizontal: after the tick unless before.
      place = vertical ? (labels_before ? after : before) : (labels_before ? before : after);
    }
    // The blank stands between the tick and the number.
    Pad pad = Pad::none;
    if (p.PlainVertical())
      pad = p.SidePad();
    else if (place != centred)
      pad = (place == before) == !vertical ? Pad::after : Pad::before;
    const wxString text = Label(value, s.digits, pad);
    const int w = p.Extent(text).x;
    const int from = place == centred ? at - w / 2 : place == before ? at - w : at;
    if (from > free_lo && from + w < free_hi) p.Text(text, from, p.tick_reach());
  }

  dc.SetPen(old_pen);
  if (gc) gc->SetAntialiasMode(old_antialias);
  dc.SetBackgroundMode(old_mode);
  dc.SetTextForeground(old_text);
  dc.SetFont(old_font);
}

}  // namespace

void DrawHorzRuler(wxDC& dc, int x_start, int x_end, int y, double v_start, double v_end, double step, int major_every,
                   const RulerStyle& style) {
  DrawRuler(dc, false, x_start, x_end, y, v_start, v_end, step, major_every, style);
}

void DrawVertRuler(wxDC& dc, int y_start, int y_end, int x, double v_start, double v_end, double step, int major_every,
                   const RulerStyle& style) {
  DrawRuler(dc, true, y_start, y_end, x, v_start, v_end, step, major_every, style);
}

}  // namespace common
