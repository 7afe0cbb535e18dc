#include "modeller/ui/monitor/steady_view.hpp"

#include <wx/dcclient.h>

#include <cstdio>
#include <mutex>

#include "modeller/monitor-charts/chart_texts.hpp"
#include "modeller/ui/monitor/monitor_cursors.hpp"

namespace modeller {

namespace {

void DrawPieces(wxDC& dc, const ChartCurve& curve) {
  for (const auto& piece : curve.pieces) {
    if (piece.size() == 1) {
      dc.DrawPoint(piece[0].x, piece[0].y);
      continue;
    }
    for (std::size_t k = 1; k < piece.size(); ++k)
      dc.DrawLine(piece[k - 1].x, piece[k - 1].y, piece[k].x, piece[k].y);
  }
}

void DrawLines(wxDC& dc, const std::vector<ChartLine>& lines) {
  for (const ChartLine& l : lines) dc.DrawLine(l.from.x, l.from.y, l.to.x, l.to.y);
}

std::string LegendText(const char* format, double v) {
  char text[64];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

}  // namespace

CMonitorSteadyView::CMonitorSteadyView(wxWindow* parent, const MonitorViewContext& context)
    : CMonitorView(parent, context, MonitorViewKind::kSteady, -1),
      hbar_(new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL)),
      vbar_(new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL)),
      zoomCursor_(MakeZoomCursor()),
      openHand_(MakeHandCursor(false)),
      closedHand_(MakeHandCursor(true)) {
  Bind(wxEVT_SIZE, &CMonitorSteadyView::Layout, this);
  for (wxScrollBar* bar : {hbar_, vbar_}) bar->Bind(wxEVT_SCROLL_CHANGED, &CMonitorSteadyView::OnScroll, this);
  for (const auto& type : {wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN,
                           wxEVT_SCROLL_THUMBTRACK})
    for (wxScrollBar* bar : {hbar_, vbar_}) bar->Bind(type, &CMonitorSteadyView::OnScroll, this);
  Bind(wxEVT_LEFT_DOWN, &CMonitorSteadyView::OnPress, this);
  Bind(wxEVT_MIDDLE_DOWN, &CMonitorSteadyView::OnPress, this);
  Bind(wxEVT_LEFT_UP, &CMonitorSteadyView::OnRelease, this);
  Bind(wxEVT_MIDDLE_UP, &CMonitorSteadyView::OnRelease, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { nav_.Release(); });
  Bind(wxEVT_MOTION, &CMonitorSteadyView::OnMotion, this);
  Bind(wxEVT_MOUSEWHEEL, &CMonitorSteadyView::OnWheel, this);
  Bind(wxEVT_SET_CURSOR, &CMonitorSteadyView::OnSetCursor, this);
}

wxSize CMonitorSteadyView::DrawingSize() const {
  const wxSize client = GetClientSize();
  return {client.x - vbar_->GetSize().x, client.y - hbar_->GetSize().y};
}

void CMonitorSteadyView::Layout(wxSizeEvent& e) {
  const wxSize client = GetClientSize();
  const int bw = vbar_->GetBestSize().x, bh = hbar_->GetBestSize().y;
  vbar_->SetSize(client.x - bw, 0, bw, client.y - bh);
  hbar_->SetSize(0, client.y - bh, client.x - bw, bh);
  nav_.Resized();
  Refresh(false);
  e.Skip();
}

void CMonitorSteadyView::SetPanMode(bool pan) {
  if (pan)
    nav_.SetPan();
  else
    nav_.SetZoom();
}

void CMonitorSteadyView::ResetView() {
  nav_.Reset();
  Refresh(false);
}

std::string CMonitorSteadyView::CopyText() const {
  CMonitorData* data = Context().Data();
  if (data == nullptr) return {};
  std::lock_guard hold(data->Lock());
  return SteadyCopyText(*data);
}

void CMonitorSteadyView::ApplyScrollBars() {
  const std::pair<wxScrollBar*, ScrollBarState> bars[] = {{hbar_, nav_.Horizontal()}, {vbar_, nav_.Vertical()}};
  for (const auto& [bar, s] : bars) {
    bar->SetScrollbar(s.position, std::max(1, s.page), std::max(1, s.range), std::max(1, s.page));
    bar->Enable(s.enabled);
  }
}

void CMonitorSteadyView::OnScroll(wxScrollEvent& e) {
  const bool vertical = e.GetOrientation() == wxVERTICAL;
  ScrollCode code = ScrollCode::kThumb;
  const wxEventType type = e.GetEventType();
  if (type == wxEVT_SCROLL_LINEUP)
    code = ScrollCode::kLineUp;
  else if (type == wxEVT_SCROLL_LINEDOWN)
    code = ScrollCode::kLineDown;
  else if (type == wxEVT_SCROLL_PAGEUP)
    code = ScrollCode::kPageUp;
  else if (type == wxEVT_SCROLL_PAGEDOWN)
    code = ScrollCode::kPageDown;
  nav_.Scroll(vertical, code, e.GetPosition());
  ApplyScrollBars();
  Refresh(false);
}

void CMonitorSteadyView::OnPress(wxMouseEvent& e) {
  if (nav_.Press(e.GetX(), e.GetY()) && !HasCapture()) CaptureMouse();
  e.Skip();
}

void CMonitorSteadyView::OnRelease(wxMouseEvent& e) {
  nav_.Release();
  if (HasCapture()) ReleaseMouse();
  e.Skip();
}

void CMonitorSteadyView::OnMotion(wxMouseEvent& e) {
  if ((e.LeftIsDown() || e.MiddleIsDown()) && nav_.Dragging() && !nav_.disabled) {
    nav_.Drag(e.GetX(), e.GetY());
    ApplyScrollBars();
    Refresh(false);
  }
  e.Skip();
}

void CMonitorSteadyView::OnWheel(wxMouseEvent& e) {
  const wxSize size = DrawingSize();
  const bool inside = e.GetX() >= 0 && e.GetY() >= 0 && e.GetX() < size.x && e.GetY() < size.y;
  if (nav_.Wheel(e.GetX(), e.GetY(), e.GetWheelRotation(), inside)) {
    ApplyScrollBars();
    Refresh(false);
  } else {
    e.Skip();
  }
}

void CMonitorSteadyView::OnSetCursor(wxSetCursorEvent& e) {
  const PlotRect& plot = nav_.Plot();
  if (!plot.Contains(e.GetX(), e.GetY()))
    e.SetCursor(*wxSTANDARD_CURSOR);
  else if (!nav_.PanMode())
    e.SetCursor(zoomCursor_);
  else
    e.SetCursor(nav_.Dragging() ? closedHand_ : openHand_);
}

void CMonitorSteadyView::Draw(wxDC& dc, const wxSize& size) {
  const CMonitorData& data = *Context().Data();
  const MonitorLook& look = Look();
  FillBackground(dc, size, look.background);
  wxCoord w = 0, h = 0, digits_w = 0, digits_h = 0;
  dc.GetTextExtent(kMonitorResidualsCaption, &w, &h);
  dc.GetTextExtent("50000", &digits_w, &digits_h);
  const ChartPicture pic = PaintSteadyChart(data, nav_, size.x, size.y, {w, h, digits_h});
  ApplyScrollBars();

  // Curves, levels and markers inside the plot only.
  const PlotRect& plot = pic.plot;
  dc.SetClippingRegion(plot.left, plot.top, plot.Width() + 1, plot.Height() + 1);
  for (const ChartCurve& curve : pic.curves) {
    dc.SetPen(wxPen(look.curves[curve.slot], 1, wxPENSTYLE_SOLID));
    DrawPieces(dc, curve);
  }
  dc.SetPen(wxPen(look.rulers, 1, wxPENSTYLE_DOT));
  DrawLines(dc, pic.dotted);
  dc.SetPen(wxPen(look.rulers, 1, wxPENSTYLE_SOLID));
  DrawLines(dc, pic.markers);
  dc.DestroyClippingRegion();
  DrawLines(dc, pic.axes);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(look.labels);
  for (const ChartText& t : pic.labels) dc.DrawText(t.text, t.at.x, t.at.y);
  for (const ChartText& t : pic.titles) dc.DrawText(t.text, t.at.x, t.at.y);
  DrawLegend(dc, size, SteadyLegend(data));
}

// The legend box 200 pixels wide, 5 from the top right: the run's figures, then a colour sample
// and the latest residual of each solved equation.
void CMonitorSteadyView::DrawLegend(wxDC& dc, const wxSize& size, const SteadyLegendValues& v) {
  const MonitorLook& look = Look();
  const int left = size.x - 5 - 200, top = 5, width = 200, row = 14;
  int rows = 3;
  for (int slot = 0; slot < kSteadyCurveCount; ++slot) rows += (slot == kTemperatureCurve ? v.heat : v.flow) ? 1 : 0;
  const int height = 17 + row * rows + 6;
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(wxBrush(look.legendHeader));
  dc.DrawRectangle(left, top, width, 13);
  dc.SetBrush(wxBrush(look.background));
  dc.DrawRectangle(left, top + 12, width, height - 12);
  const int c = left + width / 2;
  int y = top + 17;
  auto line = [&](const std::string& caption, const std::string& value) {
    dc.SetTextForeground(look.labels);
    dc.DrawText(caption, left + 6, y);
    dc.DrawText(":", left + 136, y);
    dc.SetTextForeground(look.legendValue);
    dc.DrawText(value, left + 145, y);
    y += row;
  };
  line(kMonitorRestartCaption, std::to_string(v.restartNumber));
  line(kMonitorIterationNumberCaption, std::to_string(v.iteration));
  line(kMonitorSecondsCaption, LegendText("%4.3f", v.secondsPerIteration));
  for (int slot = 0; slot < kSteadyCurveCount; ++slot) {
    if (!(slot == kTemperatureCurve ? v.heat : v.flow)) continue;
    dc.SetTextForeground(look.labels);
    dc.DrawText(kSteadyCopyCaptions[slot], left + 6, y);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(look.curves[slot]));
    dc.DrawRectangle(c - 20 + 25, y + 2, 16, row - 4);
    dc.SetTextForeground(look.legendValue);
    dc.DrawText(LegendText("%2.2e", v.residuals[slot]), left + 125, y);
    y += row;
  }
}

}  // namespace modeller
