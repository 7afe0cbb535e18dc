// The steady run's residual chart in a window: the picture of the headless chart drawn with
// its curves clipped to the plot, its own pair of scroll bars, zoom and pan by the mouse, and
// the legend of the last record at the top right.
#pragma once

#include <wx/scrolbar.h>

#include "modeller/monitor-charts/chart_navigation.hpp"
#include "modeller/ui/monitor/monitor_view.hpp"

namespace modeller {

class CMonitorSteadyView : public CMonitorView {
 public:
  CMonitorSteadyView(wxWindow* parent, const MonitorViewContext& context);

  void SetPanMode(bool pan) override;
  bool PanMode() const override { return nav_.PanMode(); }
  void ResetView() override;
  std::string CopyText() const override;

  const ChartNavigation& Navigation() const { return nav_; }
  wxScrollBar* HorizontalBar() const { return hbar_; }
  wxScrollBar* VerticalBar() const { return vbar_; }

 protected:
  void Draw(wxDC& dc, const wxSize& size) override;
  wxSize DrawingSize() const override;

 private:
  void Layout(wxSizeEvent&);
  void OnScroll(wxScrollEvent& e);
  void OnPress(wxMouseEvent& e);
  void OnRelease(wxMouseEvent& e);
  void OnMotion(wxMouseEvent& e);
  void OnWheel(wxMouseEvent& e);
  void OnSetCursor(wxSetCursorEvent& e);
  void ApplyScrollBars();
  void DrawLegend(wxDC& dc, const wxSize& size, const SteadyLegendValues& v);

  ChartNavigation nav_{true};
  wxScrollBar* hbar_;
  wxScrollBar* vbar_;
  wxCursor zoomCursor_, openHand_, closedHand_;
};

}  // namespace modeller
