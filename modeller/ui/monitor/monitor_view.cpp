#include "modeller/ui/monitor/monitor_view.hpp"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <chrono>
#include <cstdio>
#include <mutex>

#include "modeller/monitor-charts/chart_texts.hpp"
#include "modeller/solver-run/control/doc_run.hpp"

namespace modeller {

CMonitorView::CMonitorView(wxWindow* parent, const MonitorViewContext& context, MonitorViewKind kind, int variable)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE | wxCLIP_CHILDREN),
      context_(context),
      kind_(kind),
      variable_(variable) {
  // The paint covers every pixel: no background of its own.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CMonitorView::OnPaint, this);
}

wxBitmap CMonitorView::Picture() {
  const wxSize size = DrawingSize();
  wxBitmap bitmap(std::max(1, size.x), std::max(1, size.y), 24);
  wxMemoryDC dc(bitmap);
  // Pixel rules are exact: no smoothing of lines.
  if (wxGraphicsContext* gc = dc.GetGraphicsContext()) gc->SetAntialiasMode(wxANTIALIAS_NONE);
  dc.SetFont(Look().font);
  if (CMonitorData* data = context_.Data()) {
    std::lock_guard hold(data->Lock());
    Draw(dc, size);
  } else {
    FillBackground(dc, size, Look().background);
  }
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

void CMonitorView::OnPaint(wxPaintEvent&) {
  const auto start = std::chrono::steady_clock::now();
  wxPaintDC dc(this);
  const wxBitmap picture = Picture();
  dc.DrawBitmap(picture, 0, 0);
  lastPaintMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void FillBackground(wxDC& dc, const wxSize& size, const wxColour& colour) {
  dc.SetPen(wxPen(colour));
  dc.SetBrush(wxBrush(colour));
  dc.DrawRectangle(0, 0, size.x, size.y);
}

void CMonitorEmptyView::Draw(wxDC& dc, const wxSize& size) { FillBackground(dc, size, Look().background); }

void CMonitorInitialView::Draw(wxDC& dc, const wxSize& size) {
  FillBackground(dc, size, Look().background);
  const wxString text = InitialisingText(Context().Data()->initFraction);
  // Centred on the client's centre, its baseline there.
  wxCoord w = 0, h = 0, descent = 0;
  dc.GetTextExtent(text, &w, &h, &descent);
  dc.SetTextForeground(*wxBLACK);
  dc.DrawText(text, size.x / 2 - w / 2, size.y / 2 - (h - descent));
}

void CMonitorTransientView::Draw(wxDC& dc, const wxSize& size) {
  const TransientSummary s = ReadTransientSummary(*Context().Data());
  const double end = TransientEndTime(*Context().doc);
  const common::CUnitsTable& units = Context().doc->App().Units();
  FillBackground(dc, size, Look().background);
  const int cx = size.x / 2, cy = size.y / 2;
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(wxBrush(Look().background));
  dc.DrawRectangle(cx - 175, cy - 75, 350, 150);
  dc.DrawLine(cx - 175, cy + 25, cx + 175, cy + 25);
  char time_caption[128];
  std::snprintf(time_caption, sizeof time_caption, kMonitorModelTimeCaption,
                units.Category(kMonitorTimeCategory).CurrentUnit().name.c_str());
  const std::string rows[4][2] = {
      {kMonitorRestartCaption, std::to_string(s.restartNumber)},
      {kMonitorTimeStepCaption, std::to_string(s.step)},
      {kMonitorSecondsCaption, FormatNumber("%.3f", s.secondsPerIteration)},
      {time_caption, FormatNumber("%.6g", units.FromSICurrent(kMonitorTimeCategory, s.modelTime, false))}};
  dc.SetTextForeground(*wxBLACK);
  for (int k = 0; k < 4; ++k) {
    const int y = cy - 65 + 20 * k;
    dc.DrawText(rows[k][0], cx - 165, y);
    dc.DrawText(":", cx + 75, y);
    dc.DrawText(rows[k][1], cx + 95, y);
  }
  const int left = cx - 158, right = cx + 158, top = cy + 43, bottom = cy + 58;
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(left, top, right - left, bottom - top);
  const int fill_right = TransientBarRight(left, right, TransientFraction(s.modelTime, end));
  dc.SetPen(wxPen(Look().bar));
  dc.SetBrush(wxBrush(Look().bar));
  if (fill_right > left + 1) dc.DrawRectangle(left + 1, top + 1, fill_right - left - 1, bottom - top - 2);
}

}  // namespace modeller
