#include "state/run_trackers.hpp"

#include "state/task_params.hpp"

namespace solver {
namespace {
RunTrackers tracker_data;
}

RunTrackers& trackers() { return tracker_data; }
void reset_trackers() { tracker_data = RunTrackers{}; }

void Alloc_ClosedRegions() {
  const std::int32_t n = tracker_data.NRegions > 0 ? tracker_data.NRegions : 0;
  tracker_data.region_real.assign(1, n, 0.0);
  tracker_data.region_int.assign(1, n, 0);
}

void Track_Min(double x, double y, double z, double v) {
  if (v < tracker_data.minimum.value) tracker_data.minimum = {v, x, y, z};
}

void Track_Max(double x, double y, double z, double v) {
  if (v > tracker_data.maximum.value) tracker_data.maximum = {v, x, y, z};
}

double Sum_InOut(double v) {
  if (v > 0.0) return tracker_data.SumIn += v;
  return tracker_data.SumOut += v;
}

double Max_Running(double T) {
  const double minimum = task().MinAllowT_cur;
  return minimum > T ? minimum : T;
}

}  // namespace solver
