#include "modeller/ui/views/ruler_wnd.hpp"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <cmath>

#include "common/controls/ruler_ticks.hpp"

namespace modeller::ui {

CRulerWnd::CRulerWnd(wxWindow* parent, wxWindowID id, bool horizontal)
    : wxWindow(parent, id, wxDefaultPosition, wxSize(kThickness, kThickness), wxFULL_REPAINT_ON_RESIZE),
      horizontal_(horizontal) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CRulerWnd::OnPaint, this);
}

void CRulerWnd::SetRange(double start, double end) {
  if (start == start_ && end == end_) return;
  start_ = start;
  end_ = end;
  Refresh(false);
}

void CRulerWnd::SetMarker(int pixel) {
  if (pixel == marker_) return;
  marker_ = pixel;
  Refresh(false);
}

void CRulerWnd::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  dc.Clear();
  const int length = horizontal_ ? size.x : size.y;
  if (length < 2) return;
  wxFont font = GetFont();
  font.SetPointSize(7);
  dc.SetFont(font);
  dc.SetPen(*wxBLACK_PEN);
  dc.SetTextForeground(*wxBLACK);
  // Vertical rulers run bottom to top: their values grow upwards.
  const double p0 = horizontal_ ? 0 : length - 1, p1 = horizontal_ ? length - 1 : 0;
  const double step = common::NiceTickStep(start_, end_, length, 8);
  const common::TickLayout ticks = common::ComputeTicks(p0, p1, start_, end_, step, 5);
  const int edge = kThickness - 1;
  for (long k = 0; k < ticks.count; ++k) {
    const int at = static_cast<int>(std::lround(ticks.first_pixel + k * ticks.pixel_step));
    const bool major = common::IsMajorTick(ticks, k);
    const int tick = major ? 7 : 3;
    if (horizontal_)
      dc.DrawLine(at, edge - tick, at, edge);
    else
      dc.DrawLine(edge - tick, at, edge, at);
    if (major) {
      const wxString label = wxString::Format("%.4g", ticks.first_value + k * ticks.value_step);
      if (horizontal_)
        dc.DrawText(label, at + 2, 0);
      else
        dc.DrawRotatedText(label, 0, at - 2, 90);
    }
  }
  if (horizontal_)
    dc.DrawLine(0, edge, size.x, edge);
  else
    dc.DrawLine(edge, 0, edge, size.y);
  if (marker_ >= 0) {
    dc.SetPen(wxPen(wxColour(255, 0, 0)));
    if (horizontal_)
      dc.DrawLine(marker_, 0, marker_, kThickness);
    else
      dc.DrawLine(0, marker_, kThickness, marker_);
  }
}

}  // namespace modeller::ui
