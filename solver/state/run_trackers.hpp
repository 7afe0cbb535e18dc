// Small run-wide trackers shared by several areas: the closed-region accumulators, the
// smallest and largest value seen with its place, the sums of heat-source values for the
// energy balance, and the lower limit of temperatures (MinAllowT).
#pragma once

#include <cstdint>

#include "core/offset_vector.hpp"

namespace solver {

struct TrackedValue {
  double value = 0.0;
  double x = 0.0, y = 0.0, z = 0.0;
};

struct RunTrackers {
  std::int32_t NRegions = 0;
  OffsetVector<double> region_real;         // 1..NRegions
  OffsetVector<std::int32_t> region_int;    // 1..NRegions
  TrackedValue minimum, maximum;            // users set the start values before a sweep
  double SumIn = 0.0, SumOut = 0.0;
};

RunTrackers& trackers();
void reset_trackers();

// (Re)creates the two closed-region arrays for NRegions regions, all zero.
void Alloc_ClosedRegions();
// Keep v and its place when strictly below (above) the stored value; NaN never replaces.
void Track_Min(double x, double y, double z, double v);
void Track_Max(double x, double y, double z, double v);
// Adds v to SumIn when positive, otherwise to SumOut; returns the sum it went to.
double Sum_InOut(double v);
// The larger of the task's minimum allowed temperature and T.
double Max_Running(double T);

}  // namespace solver
