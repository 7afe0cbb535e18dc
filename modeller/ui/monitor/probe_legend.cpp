#include "modeller/ui/monitor/probe_legend.hpp"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/settings.h>

#include <cstdio>

#include "modeller/monitor-charts/chart_texts.hpp"
#include "modeller/solver-run/monitor/monitor_store.hpp"
#include "modeller/ui/monitor/probe_view.hpp"

namespace modeller {

using namespace probe_legend;

namespace {

constexpr int kScrollBarId = 2;

// The eye: open when shown, crossed out when hidden.
void DrawEye(wxDC& dc, int x, int y, bool shown) {
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawEllipse(x + 1, y + 4, 14, 8);
  dc.SetBrush(*wxBLACK_BRUSH);
  dc.DrawCircle(x + 8, y + 8, 2);
  if (!shown) {
    dc.SetPen(wxPen(*wxRED, 2));
    dc.DrawLine(x + 1, y + 14, x + 15, y + 2);
  }
}

// Three triangles about the band's middle c, pointing down (folded) or up.
void DrawTriangles(wxDC& dc, int c, bool down) {
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxBLACK_BRUSH);
  for (const int dx : {0, -13, 13}) {
    const wxPoint tip(c + dx, down ? 8 : 2);
    const wxPoint base[2] = {{c + dx - 4, down ? 2 : 9}, {c + dx + 4, down ? 2 : 9}};
    const wxPoint points[3] = {tip, base[0], base[1]};
    dc.DrawPolygon(3, points);
  }
}

// The name cut to the longest prefix that, with "...", is narrower than 89 pixels.
wxString FittedName(wxDC& dc, wxString name) {
  if (dc.GetTextExtent(name).x <= 88) return name;
  while (!name.empty() && dc.GetTextExtent(name + "...").x >= 89) name.RemoveLast();
  return name + "...";
}

}  // namespace

CMonitorProbeLegend::CMonitorProbeLegend(CMonitorProbeView& owner)
    : wxWindow(&owner, wxID_ANY, wxDefaultPosition, wxSize(kWidth, kUnfoldedHeight), wxBORDER_SIMPLE),
      owner_(owner) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  const int bar_width = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  bar_ = new wxScrollBar(this, kScrollBarId, wxPoint(kWidth - bar_width, 56),
                         wxSize(bar_width, kUnfoldedHeight - 56), wxSB_VERTICAL);
  // The tip belongs to the chart, so a long path is not cut at the legend's edge.
  tip_ = new common::CMonitorProbeTip(&owner, *wxWHITE);
  UpdateScrollBar();
  Bind(wxEVT_PAINT, &CMonitorProbeLegend::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CMonitorProbeLegend::OnPress, this);
  Bind(wxEVT_LEFT_DCLICK, &CMonitorProbeLegend::OnDoubleClick, this);
  Bind(wxEVT_MOTION, &CMonitorProbeLegend::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
    HideTip();
    e.Skip();
  });
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
  for (const auto& type : {wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN,
                           wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE})
    bar_->Bind(type, &CMonitorProbeLegend::OnScroll, this);
}

void CMonitorProbeLegend::Place(int right) {
  right_ = right;
  // Folding keeps the top-right corner where it is.
  SetSize(right - kWidth, 5, kWidth, folded_ ? kFoldedHeight : kUnfoldedHeight);
}

void CMonitorProbeLegend::ResetRows(int count) {
  rows_.Reset(count);
  UpdateScrollBar();
  Refresh(false);
}

void CMonitorProbeLegend::RemoveRow() {
  rows_.RemoveOne();
  // The tip's row may be gone: the next hover fills it again.
  tip_->SetText(wxEmptyString);
  tip_->SetTopLeft({0, 0});
  tip_->SetRow(-1);
  HideTip();
  UpdateScrollBar();
  Refresh(false);
}

void CMonitorProbeLegend::UpdateScrollBar() {
  const int count = rows_.Count();
  bar_->SetScrollbar(rows_.First(), std::max(1, std::min(count, kRowsShown)), std::max(1, count),
                     std::max(1, std::min(count, kRowsShown)));
  bar_->Enable(rows_.Scrolls());
}

wxBitmap CMonitorProbeLegend::Picture() {
  const wxSize size = GetClientSize();
  wxBitmap bitmap(std::max(1, size.x), std::max(1, size.y), 24);
  wxMemoryDC dc(bitmap);
  if (wxGraphicsContext* gc = dc.GetGraphicsContext()) gc->SetAntialiasMode(wxANTIALIAS_NONE);
  dc.SetFont(owner_.LegendFont());
  if (CMonitorData* data = owner_.MonitorData()) {
    std::lock_guard hold(data->Lock());
    Draw(dc, size);
  }
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

void CMonitorProbeLegend::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.DrawBitmap(Picture(), 0, 0);
}

void CMonitorProbeLegend::Draw(wxDC& dc, const wxSize& size) {
  const MonitorLook& look = owner_.LegendLook();
  const int c = size.x / 2;
  dc.SetPen(wxPen(look.legendHeader));
  dc.SetBrush(wxBrush(look.legendHeader));
  dc.DrawRectangle(0, 0, size.x, size.y);
  if (folded_) {
    DrawTriangles(dc, c, true);
    return;
  }
  DrawTriangles(dc, c, false);
  dc.SetPen(*wxBLACK_PEN);
  dc.DrawLine(0, 12, kWidth, 12);
  dc.SetPen(wxPen(look.background));
  dc.SetBrush(wxBrush(look.background));
  dc.DrawRectangle(0, 13, size.x, size.y - 13);

  const ProbeChartInput in = owner_.Input();
  const CMonitorData& data = *in.data;
  double current = 0;
  if (!data.logs.empty() && data.logs.back()->GetRecordCount() > 0) {
    if (const auto* s = dynamic_cast<const CIterationLogSteady*>(data.logs.back().get()); s && in.xKind == 0)
      current = s->records.back().iteration;
    if (const auto* t = dynamic_cast<const CIterationLogTransient*>(data.logs.back().get()); t && in.xKind == 1)
      current = t->records.back().modelTime;
  }
  dc.SetTextForeground(look.labels);
  if (in.xKind == 0) {
    dc.DrawText(kMonitorIterationNumberCaption, 6, 17);
    dc.DrawText(":", 136, 17);
    dc.SetTextForeground(look.legendValue);
    dc.DrawText(FormatNumber("%.0f", current), 145, 17);
  } else {
    char caption[128];
    std::snprintf(caption, sizeof caption, kMonitorModelTimeCaption, in.units.timeUnit.c_str());
    dc.DrawText(caption, 6, 17);
    dc.DrawText(":", 158, 17);
    dc.SetTextForeground(look.legendValue);
    dc.DrawText(FormatNumber("%.6g", in.units.time(current)), 165, 17);
  }
  dc.SetPen(wxPen(look.rulers));
  dc.DrawLine(5, 34, size.x - 5, 34);
  dc.SetTextForeground(look.labels);
  dc.DrawText("Variable: " + in.caption + "  (" + in.units.valueUnit + ")", 6, 38);
  dc.DrawLine(5, 56, size.x - 5, 56);
  int y = kFirstRowY;
  for (int n = rows_.First(); n <= rows_.Last() && n < static_cast<int>(in.probes.size()); ++n) {
    CNodeObj* object = in.probes[static_cast<std::size_t>(n)];
    // Rows of objects without a line style take no space.
    if (!GetProbeLineStyle(data, object)) continue;
    DrawEye(dc, 6, y, IsProbeShown(data, object));
    dc.SetTextForeground(look.labels);
    dc.DrawText(FittedName(dc, wxString::FromUTF8(object->GetName())), 28, y);
    dc.SetPen(owner_.PenOf(in, n));
    dc.DrawLine(117, y + 7, 145, y + 7);
    dc.DrawLine(117, y + 8, 145, y + 8);
    dc.SetTextForeground(look.legendValue);
    dc.DrawText(FormatNumber("%2.3e", LatestProbeValue(in, static_cast<std::size_t>(n))), 151, y);
    y += kRowHeight;
  }
}

void CMonitorProbeLegend::OnPress(wxMouseEvent& e) {
  const ProbeLegendHit hit = rows_.HitAt(e.GetX(), e.GetY());
  switch (hit.part) {
    case ProbeLegendPart::kHeader:
      folded_ = !folded_;
      Place(right_);
      bar_->Show(!folded_);
      Refresh(false);
      return;
    case ProbeLegendPart::kEye:
      owner_.ToggleProbeShownAt(hit.row);
      Refresh(false);
      break;
    case ProbeLegendPart::kName: owner_.SelectProbe(hit.row, false); break;
    case ProbeLegendPart::kNone: break;
  }
  e.Skip();
}

void CMonitorProbeLegend::OnDoubleClick(wxMouseEvent& e) {
  const ProbeLegendHit hit = rows_.HitAt(e.GetX(), e.GetY());
  if (hit.part == ProbeLegendPart::kName) owner_.SelectProbe(hit.row, true);
  e.Skip();
}

void CMonitorProbeLegend::HideTip() {
  if (tip_->IsShown()) tip_->Hide();
}

void CMonitorProbeLegend::OnMotion(wxMouseEvent& e) {
  const int x = e.GetX(), y = e.GetY();
  const int row = folded_ ? -1 : rows_.TipRowAt(x, y);
  if (row < 0) {
    HideTip();
    e.Skip();
    return;
  }
  if (tip_->Row() != row || !tip_->IsShown()) {
    HideTip();
    tip_->SetText(wxString::FromUTF8(owner_.ProbePath(row)));
    tip_->SetRow(row);
    tip_->SetTopLeft(ClientToScreen(wxPoint(kTipLeft, kRowHeight * (row - rows_.First()) + 76)));
    tip_->Show();
    tip_->Raise();
    tip_->Refresh();
  }
  e.Skip();
}

void CMonitorProbeLegend::OnScroll(wxScrollEvent& e) {
  const wxEventType type = e.GetEventType();
  if (type == wxEVT_SCROLL_LINEUP)
    rows_.LineUp();
  else if (type == wxEVT_SCROLL_LINEDOWN)
    rows_.LineDown();
  else if (type == wxEVT_SCROLL_PAGEUP)
    rows_.PageUp();
  else if (type == wxEVT_SCROLL_PAGEDOWN)
    rows_.PageDown();
  else
    rows_.Thumb(e.GetPosition());
  bar_->SetThumbPosition(rows_.First());
  HideTip();
  Refresh(false);
}

}  // namespace modeller
