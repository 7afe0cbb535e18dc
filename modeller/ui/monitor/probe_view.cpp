#include "modeller/ui/monitor/probe_view.hpp"

#include <cstdio>
#include <mutex>

#include "modeller/monitor-charts/chart_texts.hpp"
#include "modeller/solver-run/control/doc_run.hpp"
#include "modeller/solver-run/monitor/monitor_store.hpp"

namespace modeller {

namespace {

// The variables' captions and unit categories; then time.
constexpr const char* kVariableCaptions[3] = {"Temperature", "Pressure", "Velocity"};
constexpr int kVariableCategories[3] = {19, 15, 25};
constexpr int kLegendWidth = 240, kRowsTop = 62, kRowHeight = 19, kRowsShown = 5;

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

}  // namespace

CMonitorProbeView::CMonitorProbeView(wxWindow* parent, const MonitorViewContext& context, int variable)
    : CMonitorChartView(parent, context, MonitorViewKind::kProbes, variable, false) {}

void CMonitorProbeView::UpdateProbeList(bool rebuild, CNodeObj* object, bool refresh_kind, bool refresh_rows) {
  CMonitorData* data = Context().Data();
  if (data == nullptr) return;
  std::lock_guard hold(data->Lock());
  if (rebuild) {
    if (refresh_kind) {
      const std::int32_t kind = GetLogKind(*data);
      xKind_ = kind == 1 ? 0 : kind == 2 ? 1 : -1;
    }
    probes_ = ListChartProbes(*data, Variable());
  } else if (auto it = std::find(probes_.rbegin(), probes_.rend(), object); it != probes_.rend()) {
    probes_.erase(std::next(it).base());
  }
  if (refresh_rows) Refresh(false);
}

void CMonitorProbeView::ReplaceProbe(CNodeObj* before, CNodeObj* after) {
  if (auto it = std::find(probes_.rbegin(), probes_.rend(), before); it != probes_.rend()) *it = after;
}

ProbeChartInput CMonitorProbeView::Input() const {
  ProbeChartInput in;
  in.data = Context().Data();
  in.probes = probes_;
  in.variable = Variable();
  in.xKind = xKind_ == 1 ? 1 : 0;
  in.caption = kVariableCaptions[Variable()];
  const common::CUnitsTable& units = Context().doc->App().Units();
  const int category = kVariableCategories[Variable()];
  in.units.valueUnit = units.Category(category).CurrentUnit().name;
  in.units.timeUnit = units.Category(kMonitorTimeCategory).CurrentUnit().name;
  in.units.value = [&units, category](double v) { return units.FromSICurrent(category, v, false); };
  in.units.time = [&units](double t) { return units.FromSICurrent(kMonitorTimeCategory, t, false); };
  if (in.xKind == 1) in.endTime = TransientEndTime(*Context().doc);
  return in;
}

std::string CMonitorProbeView::CopyText() const {
  CMonitorData* data = Context().Data();
  if (data == nullptr) return {};
  std::lock_guard hold(data->Lock());
  return ProbeCopyText(Input());
}

wxPen CMonitorProbeView::PenOf(const ProbeChartInput& in, int slot) const {
  const auto style = GetProbeLineStyle(*in.data, in.probes[static_cast<std::size_t>(slot)]);
  if (!style) return *wxBLACK_PEN;
  return wxPen(ColourFromRef(style->colour), 1, style->dotted ? wxPENSTYLE_DOT : wxPENSTYLE_SOLID);
}

void CMonitorProbeView::Draw(wxDC& dc, const wxSize& size) {
  const ProbeChartInput in = Input();
  FillBackground(dc, size, Look().background);
  wxCoord w = 0, h = 0, digits_w = 0, digits_h = 0;
  dc.GetTextExtent(in.caption, &w, &h);
  dc.GetTextExtent("50000", &digits_w, &digits_h);
  const ChartPicture pic = PaintProbeChart(in, nav_, size.x, size.y, {w, h, digits_h});
  ApplyScrollBars();
  DrawPicture(dc, pic, [&](int slot) { return PenOf(in, slot); });
  DrawLegend(dc, size, in);
}

wxPoint CMonitorProbeView::EyeOf(std::size_t n) const {
  const int left = DrawingSize().x - 5 - kLegendWidth;
  return {left + 6 + 8, 5 + kRowsTop + static_cast<int>(n) * kRowHeight + 8};
}

void CMonitorProbeView::DrawLegend(wxDC& dc, const wxSize& size, const ProbeChartInput& in) {
  const MonitorLook& look = Look();
  const int left = size.x - 5 - kLegendWidth, top = 5;
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(wxBrush(look.legendHeader));
  dc.DrawRectangle(left, top, kLegendWidth, 13);
  dc.SetBrush(wxBrush(look.background));
  dc.DrawRectangle(left, top + 12, kLegendWidth, 158 - 12);
  // The current iteration or model time of the last record.
  double current = 0;
  const CMonitorData& data = *in.data;
  if (!data.logs.empty() && data.logs.back()->GetRecordCount() > 0) {
    if (const auto* s = dynamic_cast<const CIterationLogSteady*>(data.logs.back().get()); s && in.xKind == 0)
      current = s->records.back().iteration;
    if (const auto* t = dynamic_cast<const CIterationLogTransient*>(data.logs.back().get()); t && in.xKind == 1)
      current = t->records.back().modelTime;
  }
  dc.SetTextForeground(look.labels);
  if (in.xKind == 0) {
    dc.DrawText(kMonitorIterationNumberCaption, left + 6, top + 17);
    dc.DrawText(":", left + 136, top + 17);
    dc.SetTextForeground(look.legendValue);
    dc.DrawText(FormatNumber("%.0f", current), left + 145, top + 17);
  } else {
    char caption[128];
    std::snprintf(caption, sizeof caption, kMonitorModelTimeCaption, in.units.timeUnit.c_str());
    dc.DrawText(caption, left + 6, top + 17);
    dc.DrawText(":", left + 158, top + 17);
    dc.SetTextForeground(look.legendValue);
    dc.DrawText(FormatNumber("%.6g", in.units.time(current)), left + 165, top + 17);
  }
  dc.SetPen(wxPen(look.rulers));
  dc.DrawLine(left + 5, top + 34, left + kLegendWidth - 5, top + 34);
  dc.SetTextForeground(look.labels);
  dc.DrawText("Variable: " + in.caption + "  (" + in.units.valueUnit + ")", left + 6, top + 38);
  dc.DrawLine(left + 5, top + 56, left + kLegendWidth - 5, top + 56);
  for (std::size_t n = 0; n < in.probes.size() && n < kRowsShown; ++n) {
    CNodeObj* object = in.probes[n];
    const int y = top + kRowsTop + static_cast<int>(n) * kRowHeight;
    DrawEye(dc, left + 6, y, IsProbeShown(data, object));
    dc.SetTextForeground(look.labels);
    wxString name = object->GetName();
    if (dc.GetTextExtent(name).x > 88) {
      while (!name.empty() && dc.GetTextExtent(name + "...").x >= 89) name.RemoveLast();
      name += "...";
    }
    dc.DrawText(name, left + 28, y);
    dc.SetPen(PenOf(in, static_cast<int>(n)));
    dc.DrawLine(left + 117, y + 7, left + 145, y + 7);
    dc.DrawLine(left + 117, y + 8, left + 145, y + 8);
    dc.SetTextForeground(look.legendValue);
    dc.DrawText(FormatNumber("%2.3e", LatestProbeValue(in, n)), left + 151, y);
  }
}

bool CMonitorProbeView::LegendClick(int x, int y) {
  const int left = DrawingSize().x - 5 - kLegendWidth, top = 5;
  const int lx = x - left, ly = y - top;
  if (lx < 0 || lx >= kLegendWidth || ly < 0 || ly >= 158) return false;
  if (ly >= kRowsTop - 5 && lx <= 27) {
    const auto row = static_cast<std::size_t>((ly - (kRowsTop - 5)) / kRowHeight);
    if (row < probes_.size() && row < kRowsShown) {
      if (CMonitorData* data = Context().Data()) ToggleProbeShown(*data, probes_[row]);
      Refresh(false);
    }
  }
  return true;  // a click on the legend starts no drag
}

}  // namespace modeller
