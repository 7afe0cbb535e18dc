#include "modeller/ui/monitor/steady_view.hpp"

#include <cstdio>
#include <mutex>

#include "modeller/monitor-charts/chart_texts.hpp"

namespace modeller {

CMonitorSteadyView::CMonitorSteadyView(wxWindow* parent, const MonitorViewContext& context)
    : CMonitorChartView(parent, context, MonitorViewKind::kSteady, -1, true) {}

std::string CMonitorSteadyView::CopyText() const {
  CMonitorData* data = Context().Data();
  if (data == nullptr) return {};
  std::lock_guard hold(data->Lock());
  return SteadyCopyText(*data);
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

  DrawPicture(dc, pic, [&](int slot) { return wxPen(look.curves[slot], 1, wxPENSTYLE_SOLID); });
  DrawLegend(dc, size, SteadyLegend(data));
}

// The legend box 200 pixels wide, 5 from the top right: the run's figures, then a colour sample
// and the latest residual of each solved equation.
bool CMonitorSteadyView::LegendClick(int x, int y) {
  const int left = DrawingSize().x - 5 - 200, top = 5;
  if (x < left || x >= left + 200 || y < top) return false;
  // The band's bottom line still folds it; below the band the legend only keeps the drag off.
  if (y <= top + 12) {
    legendFolded_ = !legendFolded_;
    Refresh(false);
    return true;
  }
  return !legendFolded_ && y < top + 180;
}

void CMonitorSteadyView::DrawLegend(wxDC& dc, const wxSize& size, const SteadyLegendValues& v) {
  const MonitorLook& look = Look();
  const int left = size.x - 5 - 200, top = 5, width = 200, row = 14;
  int rows = 3;
  for (int slot = 0; slot < kSteadyCurveCount; ++slot) rows += (slot == kTemperatureCurve ? v.heat : v.flow) ? 1 : 0;
  const int height = 17 + row * rows + 6;
  const int c = left + width / 2;
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(wxBrush(look.legendHeader));
  dc.DrawRectangle(left, top, width, 13);
  // Three triangles on the header band: pointing down when folded (a click unfolds it).
  dc.SetBrush(*wxBLACK_BRUSH);
  for (int dx : {-13, 0, 13}) {
    const wxPoint down[3] = {{c + dx, top + 8}, {c + dx - 4, top + 2}, {c + dx + 4, top + 2}};
    const wxPoint up[3] = {{c + dx - 4, top + 9}, {c + dx + 4, top + 9}, {c + dx, top + 2}};
    dc.DrawPolygon(3, legendFolded_ ? down : up);
  }
  if (legendFolded_) return;
  dc.SetBrush(wxBrush(look.background));
  dc.DrawRectangle(left, top + 12, width, height - 12);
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
  line(kMonitorSecondsCaption, FormatNumber("%4.3f", v.secondsPerIteration));
  for (int slot = 0; slot < kSteadyCurveCount; ++slot) {
    if (!(slot == kTemperatureCurve ? v.heat : v.flow)) continue;
    dc.SetTextForeground(look.labels);
    dc.DrawText(kSteadyCopyCaptions[slot], left + 6, y);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(look.curves[slot]));
    dc.DrawRectangle(c - 20 + 25, y + 2, 16, row - 4);
    dc.SetTextForeground(look.legendValue);
    dc.DrawText(FormatNumber("%2.2e", v.residuals[slot]), left + 125, y);
    y += row;
  }
}

}  // namespace modeller
