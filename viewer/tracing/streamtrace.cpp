#include "tracing/streamtrace.hpp"

#include <omp.h>

namespace viewer {

bool CPlotStreamtrace::SetStartPoint(const Point3& p) {
  const Point3 q = velocity_ && velocity_->ready() ? velocity_->Clamp(p) : p;
  if (q == start_) return false;
  start_ = q;
  changed_ = true;
  return true;
}

void CPlotStreamtrace::Retrace(const CScalarField* colour, bool force) {
  if (!changed_ && !force) return;
  changed_ = false;
  points_.clear();
  if (!velocity_ || !velocity_->ready()) return;
  TraceSettings s = settings;
  s.direction = mode == 1 ? TraceDirection::kBackward : mode == 2 ? TraceDirection::kBoth : TraceDirection::kForward;
  velocity_->Trace(start_, s, colour, points_);
}

void RetraceAll(const std::vector<CPlotStreamtrace*>& lines, const CScalarField* colour, int threads) {
  const long n = static_cast<long>(lines.size());
  const int use = threads > 0 ? threads : omp_get_max_threads();
#pragma omp parallel for schedule(dynamic, 1) num_threads(use)
  for (long i = 0; i < n; ++i) lines[static_cast<std::size_t>(i)]->Retrace(colour);
}

}  // namespace viewer
