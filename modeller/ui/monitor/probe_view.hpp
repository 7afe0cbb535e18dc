// The probe chart of one variable (temperature, pressure or velocity).
#pragma once

#include "modeller/ui/monitor/monitor_view.hpp"

namespace modeller {

class CMonitorProbeView : public CMonitorView {
 public:
  CMonitorProbeView(wxWindow* parent, const MonitorViewContext& context, int variable)
      : CMonitorView(parent, context, MonitorViewKind::kProbes, variable) {}

 protected:
  void Draw(wxDC& dc, const wxSize& size) override { FillBackground(dc, size, Look().background); }
};

}  // namespace modeller
