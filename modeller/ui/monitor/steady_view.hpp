// The steady run's residual chart in a window: the headless chart's picture, and the legend of
// the last record at the top right.
#pragma once

#include "modeller/ui/monitor/chart_view.hpp"

namespace modeller {

class CMonitorSteadyView : public CMonitorChartView {
 public:
  CMonitorSteadyView(wxWindow* parent, const MonitorViewContext& context);
  std::string CopyText() const override;
  bool LegendFolded() const { return legendFolded_; }

 protected:
  void Draw(wxDC& dc, const wxSize& size) override;
  bool LegendClick(int x, int y) override;

 private:
  bool legendFolded_ = false;
  void DrawLegend(wxDC& dc, const wxSize& size, const SteadyLegendValues& v);
};

}  // namespace modeller
