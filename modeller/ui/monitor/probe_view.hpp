// The chart of one probe variable in a window: the headless probe chart's picture in each
// probe's pen, with its legend (a child window) at the top right.
#pragma once

#include "modeller/monitor-charts/probe_chart.hpp"
#include "modeller/ui/monitor/chart_view.hpp"
#include "modeller/ui/monitor/probe_legend.hpp"

namespace modeller {

class CMonitorProbeView : public CMonitorChartView {
 public:
  CMonitorProbeView(wxWindow* parent, const MonitorViewContext& context, int variable);

  void UpdateProbeList(bool rebuild, CNodeObj* object, bool refresh_kind, bool refresh_rows) override;
  void RefreshProbeRows() override;
  void ReplaceProbe(CNodeObj* before, CNodeObj* after) override;
  void AddProbe(CNodeObj* object) override { probes_.push_back(object); }
  std::string CopyText() const override;
  void Refresh(bool erase = true, const wxRect* rect = nullptr) override;

  const std::vector<CNodeObj*>& Probes() const { return probes_; }
  CMonitorProbeLegend& Legend() const { return *legend_; }

  // What the legend asks of its chart (the caller of the first four holds the data's lock).
  ProbeChartInput Input() const;
  wxPen PenOf(const ProbeChartInput& in, int slot) const;
  const MonitorLook& LegendLook() const { return Look(); }
  const wxFont& LegendFont() const { return Look().font; }
  CMonitorData* MonitorData() const { return Context().Data(); }
  void ToggleProbeShownAt(int n);
  // The n-th probe becomes the current object while it is still in the model; with
  // `open_properties` its properties dialog is asked for too.
  void SelectProbe(int n, bool open_properties);
  // The n-th probe's path below the model root, internal nodes left out.
  std::string ProbePath(int n) const;

 protected:
  void Draw(wxDC& dc, const wxSize& size) override;

 private:
  void PlaceLegend(wxSizeEvent& e);

  std::vector<CNodeObj*> probes_;
  int xKind_ = -1;
  CMonitorProbeLegend* legend_;
};

}  // namespace modeller
