#include "modeller/monitor-charts/monitor_state.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "modeller/monitor-charts/chart_texts.hpp"
#include "modeller/solver-run/monitor/monitor_store.hpp"

namespace modeller {

MonitorViewKind ChooseViewKind(const CMonitorData& data, int variable) {
  if (data.initialising) return MonitorViewKind::kInitialising;
  switch (GetLogKind(data)) {
    case 1:
      return variable < 0 ? MonitorViewKind::kSteady : MonitorViewKind::kProbes;
    case 2:
      return variable < 0 ? MonitorViewKind::kTransient : MonitorViewKind::kProbes;
    default:
      return MonitorViewKind::kEmpty;
  }
}

std::string InitialisingText(double fraction) {
  char text[64];
  std::snprintf(text, sizeof text, kMonitorInitialisingCaption, fraction * 100);
  return text;
}

TransientSummary ReadTransientSummary(const CMonitorData& data) {
  TransientSummary s;
  s.restartNumber = static_cast<std::int32_t>(data.logs.size());
  if (data.logs.empty()) return s;
  const auto* log = dynamic_cast<const CIterationLogTransient*>(data.logs.back().get());
  if (log == nullptr || log->records.empty()) return s;
  const TransientIterationRecord& r = log->records.back();
  s.step = r.step, s.secondsPerIteration = r.seconds, s.modelTime = r.modelTime;
  return s;
}

double TransientFraction(double model_time, double end_time) {
  if (!(end_time > 0) || !std::isfinite(model_time)) return 0;
  return std::clamp(model_time / end_time, 0.0, 1.0);
}

int TransientBarRight(int left, int right, double fraction) {
  return right - static_cast<int>((1 - fraction) * (right - left - 2) - 1) - 1;
}

}  // namespace modeller
