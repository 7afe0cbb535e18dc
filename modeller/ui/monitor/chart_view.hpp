// The monitor's two charts in a window: each with its own pair of scroll bars over its plot,
// zoom and pan by the mouse and the wheel, the mode's cursor, and the tool bar's modes.
#pragma once

#include <wx/scrolbar.h>

#include <functional>
#include <optional>

#include "modeller/monitor-charts/chart_navigation.hpp"
#include "modeller/monitor-charts/chart_picture.hpp"
#include "modeller/ui/monitor/monitor_view.hpp"

namespace modeller {

class CMonitorChartView : public CMonitorView {
 public:
  CMonitorChartView(wxWindow* parent, const MonitorViewContext& context, MonitorViewKind kind, int variable, bool whole_x);

  void SetPanMode(bool pan) override;
  bool PanMode() const override { return nav_.PanMode(); }
  void ResetView() override;

  const ChartNavigation& Navigation() const { return nav_; }
  wxScrollBar* HorizontalBar() const { return hbar_; }
  wxScrollBar* VerticalBar() const { return vbar_; }

 protected:
  wxSize DrawingSize() const override;
  // The picture drawn: curves (each in its pen) clipped to the plot, then axes and texts.
  void DrawPicture(wxDC& dc, const ChartPicture& pic, const std::function<wxPen(int slot)>& pen_of);
  void ApplyScrollBars();
  // A left click the legend takes (no drag starts then).
  virtual bool LegendClick(int, int) { return false; }
  ChartNavigation nav_;

 private:
  void OnSize(wxSizeEvent&);
  void OnScroll(wxScrollEvent& e);
  void OnPress(wxMouseEvent& e);
  void OnRelease(wxMouseEvent& e);
  void OnMotion(wxMouseEvent& e);
  void OnWheel(wxMouseEvent& e);
  void OnSetCursor(wxSetCursorEvent& e);

  wxScrollBar* hbar_;
  wxScrollBar* vbar_;
  std::optional<ScrollBarState> appliedH_, appliedV_;  // what the bars were last given
  wxCursor zoomCursor_, openHand_, closedHand_;
};

}  // namespace modeller
