// The probe chart's legend, a child window at the chart's top right: the current iteration or
// model time, the variable and its unit, and a row a probe (its eye, which shows or hides its
// curve, its name, a line sample and its latest value), five rows at a time with a scroll bar
// through the rest. Its header band folds it; a click on a name makes the probe the current
// object, a double click also opens its properties; resting on a name shows its full path.
#pragma once

#include <wx/bitmap.h>
#include <wx/scrolbar.h>
#include <wx/window.h>

#include "common/ui/probe_tip.hpp"
#include "modeller/monitor-charts/probe_legend_rows.hpp"

namespace modeller {

class CMonitorProbeView;

class CMonitorProbeLegend : public wxWindow {
 public:
  explicit CMonitorProbeLegend(CMonitorProbeView& owner);

  // Placed by the owner: its right edge `right` pixels from the left of the owner, 5 below its top.
  void Place(int right);
  bool Folded() const { return folded_; }
  // The owner's list was rebuilt (count probes) or lost one: back to the top, the tip reset.
  void ResetRows(int count);
  void RemoveRow();
  const ProbeLegendRows& Rows() const { return rows_; }
  wxScrollBar* ScrollBar() const { return bar_; }
  const common::CMonitorProbeTip& Tip() const { return *tip_; }

  // What a paint shows, drawn into a bitmap of the legend's size.
  wxBitmap Picture();

 private:
  void Draw(wxDC& dc, const wxSize& size);
  void UpdateScrollBar();
  void OnPaint(wxPaintEvent&);
  void OnPress(wxMouseEvent& e);
  void OnDoubleClick(wxMouseEvent& e);
  void OnMotion(wxMouseEvent& e);
  void OnScroll(wxScrollEvent& e);
  void HideTip();

  CMonitorProbeView& owner_;
  ProbeLegendRows rows_;
  bool folded_ = false;
  int right_ = 0;
  wxScrollBar* bar_;
  common::CMonitorProbeTip* tip_;
};

}  // namespace modeller
