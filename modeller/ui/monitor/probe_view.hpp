// The chart of one probe variable in a window: the headless probe chart's picture in each
// probe's pen, and the legend at the top right: the current iteration or model time, the
// variable and its unit, and a row a probe (its eye, which shows or hides its curve, its name,
// a line sample and its latest value), five rows at a time.
#pragma once

#include "modeller/monitor-charts/probe_chart.hpp"
#include "modeller/ui/monitor/chart_view.hpp"

namespace modeller {

class CMonitorProbeView : public CMonitorChartView {
 public:
  CMonitorProbeView(wxWindow* parent, const MonitorViewContext& context, int variable);

  void UpdateProbeList(bool rebuild, CNodeObj* object, bool refresh_kind, bool refresh_rows) override;
  void RefreshProbeRows() override { Refresh(false); }
  void ReplaceProbe(CNodeObj* before, CNodeObj* after) override;
  void AddProbe(CNodeObj* object) override { probes_.push_back(object); }
  std::string CopyText() const override;

  const std::vector<CNodeObj*>& Probes() const { return probes_; }
  // The legend's eye of row n, in view pixels.
  wxPoint EyeOf(std::size_t n) const;

 protected:
  void Draw(wxDC& dc, const wxSize& size) override;
  bool LegendClick(int x, int y) override;

 private:
  ProbeChartInput Input() const;
  void DrawLegend(wxDC& dc, const wxSize& size, const ProbeChartInput& in);
  wxPen PenOf(const ProbeChartInput& in, int slot) const;

  std::vector<CNodeObj*> probes_;
  int xKind_ = -1;
};

}  // namespace modeller
