#include "modeller/ui/monitor/chart_view.hpp"

#include <tuple>

#include "modeller/ui/monitor/monitor_cursors.hpp"

namespace modeller {

namespace {

// Each piece as one polyline: a long history maps many records to one pixel, and a stroke a
// segment made a full repaint of 60,000 records take a second. Repeated pixels add nothing.
void DrawPieces(wxDC& dc, const ChartCurve& curve, std::vector<wxPoint>& line) {
  for (const auto& piece : curve.pieces) {
    line.clear();
    for (const auto& p : piece)
      if (line.empty() || line.back().x != p.x || line.back().y != p.y) line.emplace_back(p.x, p.y);
    if (line.size() > 1) dc.DrawLines(static_cast<int>(line.size()), line.data());
    dc.DrawPoint(line.back());  // a line leaves out its last pixel
  }
}

void DrawLines(wxDC& dc, const std::vector<ChartLine>& lines) {
  for (const ChartLine& l : lines) dc.DrawLine(l.from.x, l.from.y, l.to.x, l.to.y);
}

}  // namespace

CMonitorChartView::CMonitorChartView(wxWindow* parent, const MonitorViewContext& context, MonitorViewKind kind,
                                     int variable, bool whole_x)
    : CMonitorView(parent, context, kind, variable),
      nav_(whole_x),
      hbar_(new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL)),
      vbar_(new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL)),
      zoomCursor_(MakeZoomCursor()),
      openHand_(MakeHandCursor(false)),
      closedHand_(MakeHandCursor(true)) {
  nav_.reverseWheel = Look().reverseWheel;
  Bind(wxEVT_SIZE, &CMonitorChartView::OnSize, this);
  for (wxScrollBar* bar : {hbar_, vbar_}) bar->Bind(wxEVT_SCROLL_CHANGED, &CMonitorChartView::OnScroll, this);
  for (const auto& type : {wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN,
                           wxEVT_SCROLL_THUMBTRACK})
    for (wxScrollBar* bar : {hbar_, vbar_}) bar->Bind(type, &CMonitorChartView::OnScroll, this);
  Bind(wxEVT_LEFT_DOWN, &CMonitorChartView::OnPress, this);
  Bind(wxEVT_MIDDLE_DOWN, &CMonitorChartView::OnPress, this);
  Bind(wxEVT_LEFT_UP, &CMonitorChartView::OnRelease, this);
  Bind(wxEVT_MIDDLE_UP, &CMonitorChartView::OnRelease, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { nav_.Release(); });
  Bind(wxEVT_MOTION, &CMonitorChartView::OnMotion, this);
  Bind(wxEVT_MOUSEWHEEL, &CMonitorChartView::OnWheel, this);
  Bind(wxEVT_SET_CURSOR, &CMonitorChartView::OnSetCursor, this);
}

wxSize CMonitorChartView::DrawingSize() const {
  const wxSize client = GetClientSize();
  return {client.x - vbar_->GetSize().x, client.y - hbar_->GetSize().y};
}

void CMonitorChartView::OnSize(wxSizeEvent& e) {
  const wxSize client = GetClientSize();
  const int bw = vbar_->GetBestSize().x, bh = hbar_->GetBestSize().y;
  vbar_->SetSize(client.x - bw, 0, bw, client.y - bh);
  hbar_->SetSize(0, client.y - bh, client.x - bw, bh);
  nav_.Resized();
  Refresh(false);
  e.Skip();
}

void CMonitorChartView::SetPanMode(bool pan) {
  if (pan)
    nav_.SetPan();
  else
    nav_.SetZoom();
}

void CMonitorChartView::ResetView() {
  nav_.Reset();
  Refresh(false);
}

void CMonitorChartView::ApplyScrollBars() {
  // Only what changed: setting a bar makes the toolkit lay it out and paint the chart again, so a
  // paint that set its bars every time painted without end.
  const std::tuple<wxScrollBar*, ScrollBarState, std::optional<ScrollBarState>&> bars[] = {
      {hbar_, nav_.Horizontal(), appliedH_}, {vbar_, nav_.Vertical(), appliedV_}};
  for (const auto& [bar, s, applied] : bars) {
    if (applied == s) continue;
    bar->SetScrollbar(s.position, std::max(1, s.page), std::max(1, s.range), std::max(1, s.page));
    bar->Enable(s.enabled);
    applied = s;
  }
}

void CMonitorChartView::OnScroll(wxScrollEvent& e) {
  const bool vertical = e.GetOrientation() == wxVERTICAL;
  ChartScrollCode code = ChartScrollCode::kThumb;
  const wxEventType type = e.GetEventType();
  if (type == wxEVT_SCROLL_LINEUP)
    code = ChartScrollCode::kLineUp;
  else if (type == wxEVT_SCROLL_LINEDOWN)
    code = ChartScrollCode::kLineDown;
  else if (type == wxEVT_SCROLL_PAGEUP)
    code = ChartScrollCode::kPageUp;
  else if (type == wxEVT_SCROLL_PAGEDOWN)
    code = ChartScrollCode::kPageDown;
  nav_.Scroll(vertical, code, e.GetPosition());
  ApplyScrollBars();
  Refresh(false);
}

void CMonitorChartView::OnPress(wxMouseEvent& e) {
  if (e.LeftDown() && LegendClick(e.GetX(), e.GetY())) return;
  if (nav_.Press(e.GetX(), e.GetY()) && !HasCapture()) CaptureMouse();
  e.Skip();
}

void CMonitorChartView::OnRelease(wxMouseEvent& e) {
  nav_.Release();
  if (HasCapture()) ReleaseMouse();
  e.Skip();
}

void CMonitorChartView::OnMotion(wxMouseEvent& e) {
  if ((e.LeftIsDown() || e.MiddleIsDown()) && nav_.Dragging() && !nav_.disabled) {
    nav_.Drag(e.GetX(), e.GetY());
    ApplyScrollBars();
    Refresh(false);
  }
  e.Skip();
}

void CMonitorChartView::OnWheel(wxMouseEvent& e) {
  const wxSize size = DrawingSize();
  const bool inside = e.GetX() >= 0 && e.GetY() >= 0 && e.GetX() < size.x && e.GetY() < size.y;
  if (nav_.Wheel(e.GetX(), e.GetY(), e.GetWheelRotation(), inside)) {
    ApplyScrollBars();
    Refresh(false);
  } else {
    e.Skip();
  }
}

void CMonitorChartView::OnSetCursor(wxSetCursorEvent& e) {
  const PlotRect& plot = nav_.Plot();
  if (!plot.Contains(e.GetX(), e.GetY()))
    e.SetCursor(*wxSTANDARD_CURSOR);
  else if (!nav_.PanMode())
    e.SetCursor(zoomCursor_);
  else
    e.SetCursor(nav_.Dragging() ? closedHand_ : openHand_);
}

void CMonitorChartView::DrawPicture(wxDC& dc, const ChartPicture& pic, const std::function<wxPen(int slot)>& pen_of) {
  const MonitorLook& look = Look();
  const PlotRect& plot = pic.plot;
  dc.SetClippingRegion(plot.left, plot.top, plot.Width() + 1, plot.Height() + 1);
  std::vector<wxPoint> line;
  for (const ChartCurve& curve : pic.curves) {
    dc.SetPen(pen_of(curve.slot));
    DrawPieces(dc, curve, line);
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
}

}  // namespace modeller
