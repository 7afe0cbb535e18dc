#include "modeller/ui/monitor/probe_view.hpp"

#include <cstdio>
#include <mutex>

#include "modeller/commands/command_ids.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/monitor-charts/chart_texts.hpp"
#include "modeller/solver-run/control/doc_run.hpp"
#include "modeller/solver-run/monitor/monitor_store.hpp"

namespace modeller {

namespace {

// The variables' captions and unit categories; then time.
constexpr const char* kVariableCaptions[3] = {"Temperature", "Pressure", "Velocity"};
constexpr int kVariableCategories[3] = {19, 15, 25};
}  // namespace

CMonitorProbeView::CMonitorProbeView(wxWindow* parent, const MonitorViewContext& context, int variable)
    : CMonitorChartView(parent, context, MonitorViewKind::kProbes, variable, false),
      legend_(new CMonitorProbeLegend(*this)) {
  Bind(wxEVT_SIZE, &CMonitorProbeView::PlaceLegend, this);
}

void CMonitorProbeView::PlaceLegend(wxSizeEvent& e) {
  legend_->Place(DrawingSize().x - 5);
  e.Skip();
}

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
    legend_->ResetRows(static_cast<int>(probes_.size()));
  } else if (auto it = std::find(probes_.rbegin(), probes_.rend(), object); it != probes_.rend()) {
    probes_.erase(std::next(it).base());
    if (refresh_rows) legend_->RemoveRow();
  }
  if (refresh_rows) Refresh(false);
}

void CMonitorProbeView::RefreshProbeRows() {
  legend_->ResetRows(static_cast<int>(probes_.size()));
  Refresh(false);
}

void CMonitorProbeView::ToggleProbeShownAt(int n) {
  CMonitorData* data = Context().Data();
  if (data == nullptr || n < 0 || n >= static_cast<int>(probes_.size())) return;
  {
    std::lock_guard hold(data->Lock());
    ToggleProbeShown(*data, probes_[static_cast<std::size_t>(n)]);
  }
  Refresh(false);
}

void CMonitorProbeView::SelectProbe(int n, bool open_properties) {
  if (n < 0 || n >= static_cast<int>(probes_.size())) return;
  CNodeObj* object = probes_[static_cast<std::size_t>(n)];
  // A probe deleted from the model stays listed until the data drops it.
  if (object->GetParent() == nullptr) return;
  Context().doc->SetCurrentObject(object, true, true, true);
  if (!open_properties) return;
  if (wxWindow* main = wxGetTopLevelParent(this)->GetParent())
    wxQueueEvent(main, new wxCommandEvent(wxEVT_MENU, cmd::kObjectProperties));
}

std::string CMonitorProbeView::ProbePath(int n) const {
  if (n < 0 || n >= static_cast<int>(probes_.size())) return {};
  return GetNodePath(probes_[static_cast<std::size_t>(n)], Context().doc->GetModelRoot(), true);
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
}

void CMonitorProbeView::Refresh(bool erase, const wxRect* rect) {
  CMonitorChartView::Refresh(erase, rect);
  // Redrawn with its chart; never from the chart's paint, whose redraw of a child the toolkit
  // answers with another paint of the chart.
  legend_->Refresh(false);
}

}  // namespace modeller
