// The residual chart of a steady run: the largest normalised residual of each solved equation
// against the iteration, one log per run or restart, on a logarithmic axis; each run's precision
// as a dotted step line; markers where later runs began; the legend's values and the copied text.
#pragma once

#include <cstdint>
#include <string>

#include "modeller/document/settings/monitor_data.hpp"
#include "modeller/monitor-charts/chart_picture.hpp"

namespace modeller {

// Curve colour slots, in drawing order.
enum SteadyCurveSlot { kPressureCurve, kXVelocityCurve, kYVelocityCurve, kZVelocityCurve, kTemperatureCurve };
inline constexpr int kSteadyCurveCount = 5;

// What the legend shows: the last log's number and its last record (zeros without one).
struct SteadyLegendValues {
  std::int32_t restartNumber = 0, iteration = 0;
  double secondsPerIteration = 0;
  double residuals[kSteadyCurveCount] = {0, 0, 0, 0, 0};  // in curve slot order
  bool flow = false, heat = false;
  bool operator==(const SteadyLegendValues&) const = default;
};

struct SteadyChartRanges {
  ValueRange x, y;   // full ranges (y in base-10 logarithms)
  double resetYLo;   // where the visible y range starts at a reset
};

// The caller holds the data's lock for every call below.
SteadyChartRanges SteadyRanges(const CMonitorData& data);
SteadyLegendValues SteadyLegend(const CMonitorData& data);

// One paint: the plot inside the margins of the client size, the ranges followed, the picture.
ChartPicture PaintSteadyChart(const CMonitorData& data, ChartNavigation& nav, int client_width, int client_height,
                              const ChartTextMetrics& metrics);

// The clipboard text: one block per log headed "Restart number"; empty without logs.
std::string SteadyCopyText(const CMonitorData& data);

}  // namespace modeller
