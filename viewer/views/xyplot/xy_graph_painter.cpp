#include "views/xyplot/xy_graph_painter.hpp"

#include <algorithm>
#include <cmath>

#include "common/controls/ruler_ticks.hpp"
#include "common/ui/rulers.hpp"
#include "xyplots/xy_table.hpp"

namespace viewer {

namespace {

double Shown(const CXyPlot& plot, int axis, double si, const common::CUnitsTable* units) {
  return units != nullptr ? XyShownValue(plot, axis, si, *units) : si;
}

// An axis's range in the shown unit (the conversion keeps the order of the ends).
XyRange ShownRange(const CXyPlot& plot, int axis, const common::CUnitsTable* units) {
  const XyRange r = plot.Range(axis);
  const double a = Shown(plot, axis, r.min, units), b = Shown(plot, axis, r.max, units);
  return {std::min(a, b), std::max(a, b)};
}

}  // namespace

controls::WorldRect XyGraphWorld(const std::vector<const CXyPlot*>& graphs, const common::CUnitsTable* units) {
  controls::WorldRect world{0, 0, 1, 1};
  bool first = true;
  for (const CXyPlot* g : graphs) {
    const XyRange x = ShownRange(*g, 0, units), y = ShownRange(*g, 1, units);
    world = first ? controls::WorldRect{x.min, y.min, x.max, y.max}
                  : controls::WorldRect{std::min(world.x0, x.min), std::min(world.y0, y.min), std::max(world.x1, x.max),
                                        std::max(world.y1, y.max)};
    first = false;
  }
  return world;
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

}  // namespace

std::vector<double> XyGridValues(double lo, double hi, int span_pixels, double tick_pixels) {
  std::vector<double> values;
  const double step = common::NiceTickStep(lo, hi, span_pixels, tick_pixels);
  const common::TickLayout ticks = common::ComputeTicks(0, span_pixels, lo, hi, step, kXyTicksPerLabel);
  for (long k = 0; k < ticks.count; ++k)
    if (common::IsMajorTick(ticks, k)) values.push_back(ticks.first_value + k * ticks.value_step);
  return values;
}

void DrawXyGraph(wxDC& dc, const controls::CVirtualViewport& viewport, const std::vector<const CXyPlot*>& graphs,
                 const XyGraphLook& look, const common::CUnitsTable* units) {
  const common::PixelRect& r = viewport.Plot();
  if (r.Width() <= 0 || r.Height() <= 0) return;
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(XyColour(look.background)));
  dc.DrawRectangle(r.left, r.top, r.Width(), r.Height());
  if (graphs.empty() || !viewport.WorldSet()) return;
  const controls::WorldRect& w = viewport.Visible();
  const double x0 = std::min(w.x0, w.x1), x1 = std::max(w.x0, w.x1);
  const double y0 = std::min(w.y0, w.y1), y1 = std::max(w.y0, w.y1);
  // The pixels of the visible ends: the rulers and the grid share the viewport's mapping.
  int left = 0, right = 0, bottom = 0, top = 0;
  viewport.WorldToPixel(x0, y0, left, bottom);
  viewport.WorldToPixel(x1, y1, right, top);
  int px = 0, py = 0;
  if (look.grid_lines) {
    dc.SetPen(wxPen(XyColour(look.grid), 1, wxPENSTYLE_SOLID));
    for (double x : XyGridValues(x0, x1, right - left, kXyTickPixelsX)) {
      viewport.WorldToPixel(x, 0, px, py);
      if (px > r.left && px < r.right - 1) dc.DrawLine(px, r.top, px, r.bottom);
    }
    for (double y : XyGridValues(y0, y1, bottom - top, kXyTickPixelsY)) {
      viewport.WorldToPixel(0, y, px, py);
      if (py > r.top && py < r.bottom - 1) dc.DrawLine(r.left, py, r.right, py);
    }
  }
  // The curve inside the plot area only.
  dc.SetClippingRegion(r.left, r.top, r.Width(), r.Height());
  for (const CXyPlot* plot : graphs) {
    const XyScaleSettings& line = plot->line();
    dc.SetPen(wxPen(XyColour(line.colour), line.weight, CurveStyle(line.style)));
    for (const auto& run : plot->Curve()) {
      std::vector<wxPoint> points;
      points.reserve(run.size());
      for (const XyCurvePoint& p : run) {
        viewport.WorldToPixel(Shown(*plot, 0, p.x, units), Shown(*plot, 1, p.y, units), px, py);
        points.emplace_back(px, py);
      }
      if (points.size() == 1)
        dc.DrawPoint(points[0]);
      else
        dc.DrawLines(static_cast<int>(points.size()), points.data());
    }
  }
  dc.DestroyClippingRegion();
  dc.SetPen(wxPen(XyColour(look.scales), 1, wxPENSTYLE_SOLID));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(r.left, r.top, r.Width(), r.Height());
  // The scales outside the plot area, below it and on its left, labelled every fifth tick.
  common::RulerStyle style;
  style.line = XyColour(look.scales);
  style.text = XyColour(look.labels);
  style.digits = 6;
  common::DrawHorzRuler(dc, left, right, r.bottom - 1, x0, x1,
                        common::NiceTickStep(x0, x1, right - left, kXyTickPixelsX), kXyTicksPerLabel, style);
  common::DrawVertRuler(dc, bottom, top, r.left, y0, y1, common::NiceTickStep(y0, y1, bottom - top, kXyTickPixelsY),
                        kXyTicksPerLabel, style);
}

}  // namespace viewer
