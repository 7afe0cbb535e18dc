#include "views/xyplot/xy_graph_painter.hpp"

#include <cmath>

namespace viewer {

controls::WorldRect XyGraphWorld(const CXyPlot& plot) {
  const XyRange x = plot.Range(0), y = plot.Range(1);
  return {x.min, y.min, x.max, y.max};
}

std::vector<double> XyTicks(double lo, double hi, int count) {
  std::vector<double> ticks;
  if (!(hi > lo) || count < 1 || !std::isfinite(lo) || !std::isfinite(hi)) return ticks;
  const double raw = (hi - lo) / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  double step = power;
  for (double m : {2.0, 5.0, 10.0})
    if (step < raw) step = m * power;
  const double first = std::ceil(lo / step - 1e-9);
  for (double n = first; n * step <= hi + 1e-9 * step; n += 1) ticks.push_back(std::fabs(n) < 1e-12 ? 0.0 : n * step);
  return ticks;
}

wxColour XyColour(std::uint32_t ref) {
  return wxColour(static_cast<unsigned char>(ref & 0xFF), static_cast<unsigned char>((ref >> 8) & 0xFF),
                  static_cast<unsigned char>((ref >> 16) & 0xFF));
}

namespace {

wxPenStyle CurveStyle(int index) {
  static const wxPenStyle styles[5] = {wxPENSTYLE_SOLID, wxPENSTYLE_LONG_DASH, wxPENSTYLE_DOT, wxPENSTYLE_DOT_DASH,
                                       wxPENSTYLE_SHORT_DASH};
  return styles[index >= 0 && index < 5 ? index : 0];
}

wxString TickText(double v) { return wxString::Format("%g", v); }

}  // namespace

void DrawXyGraph(wxDC& dc, const controls::CVirtualViewport& viewport, const CXyPlot* plot, const XyGraphLook& look) {
  const common::PixelRect& r = viewport.Plot();
  if (r.Width() <= 0 || r.Height() <= 0) return;
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(XyColour(look.background)));
  dc.DrawRectangle(r.left, r.top, r.Width(), r.Height());
  if (!plot || !viewport.WorldSet()) return;
  const controls::WorldRect& w = viewport.Visible();
  const std::vector<double> xs = XyTicks(std::min(w.x0, w.x1), std::max(w.x0, w.x1), 6);
  const std::vector<double> ys = XyTicks(std::min(w.y0, w.y1), std::max(w.y0, w.y1), 5);
  int px = 0, py = 0;
  if (look.grid_lines) {
    dc.SetPen(wxPen(XyColour(look.grid), 1, wxPENSTYLE_SOLID));
    for (double x : xs) {
      viewport.WorldToPixel(x, 0, px, py);
      if (px > r.left && px < r.right - 1) dc.DrawLine(px, r.top, px, r.bottom);
    }
    for (double y : ys) {
      viewport.WorldToPixel(0, y, px, py);
      if (py > r.top && py < r.bottom - 1) dc.DrawLine(r.left, py, r.right, py);
    }
  }
  dc.SetTextForeground(XyColour(look.labels));
  for (double x : xs) {
    viewport.WorldToPixel(x, 0, px, py);
    const wxString t = TickText(x);
    dc.DrawText(t, px - dc.GetTextExtent(t).x / 2, r.bottom + 4);
  }
  for (double y : ys) {
    viewport.WorldToPixel(0, y, px, py);
    const wxString t = TickText(y);
    const wxSize e = dc.GetTextExtent(t);
    dc.DrawText(t, r.left - 4 - e.x, py - e.y / 2);
  }
  // The curve inside the plot area only.
  dc.SetClippingRegion(r.left, r.top, r.Width(), r.Height());
  const XyScaleSettings& line = plot->line();
  dc.SetPen(wxPen(XyColour(line.colour), line.weight, CurveStyle(line.style)));
  for (const auto& run : plot->Curve()) {
    std::vector<wxPoint> points;
    points.reserve(run.size());
    for (const XyCurvePoint& p : run) {
      viewport.WorldToPixel(p.x, p.y, px, py);
      points.emplace_back(px, py);
    }
    if (points.size() == 1)
      dc.DrawPoint(points[0]);
    else
      dc.DrawLines(static_cast<int>(points.size()), points.data());
  }
  dc.DestroyClippingRegion();
  dc.SetPen(wxPen(XyColour(look.scales), 1, wxPENSTYLE_SOLID));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(r.left, r.top, r.Width(), r.Height());
}

}  // namespace viewer
