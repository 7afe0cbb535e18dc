// The chart of one probe variable (temperature, pressure or velocity): the value of every
// listed probe against the iteration (steady runs) or the model time (transient runs), one line
// a log, in the display unit; restart markers; and its copied text. The probes listed are the
// data's entries that monitor the variable, each once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "modeller/document/settings/monitor_data.hpp"
#include "modeller/monitor-charts/chart_picture.hpp"

namespace modeller {

struct ProbeLineStyle {
  std::uint32_t colour = 0;  // 0x00BBGGRR
  bool dotted = false;
  bool operator==(const ProbeLineStyle&) const = default;
};

// A monitor probe its own colour and style (Min and Max black, Min dotted); a monitored solid
// block or resistor its monitor colour, solid; anything else none.
std::optional<ProbeLineStyle> GetProbeLineStyle(const CMonitorData& data, CNodeObj* object);

// The objects of the chart of `variable`, in the data's order: monitor probes that watch it;
// for temperature also the solid blocks and resistors marked for monitoring.
std::vector<CNodeObj*> ListChartProbes(const CMonitorData& data, int variable);

// The display units of the variable and of time: conversions from SI and the units' names.
struct ProbeChartUnits {
  std::function<double(double)> value = [](double v) { return v; };
  std::function<double(double)> time = [](double t) { return t; };
  std::string valueUnit, timeUnit;
};

struct ProbeChartInput {
  const CMonitorData* data = nullptr;
  std::vector<CNodeObj*> probes;  // the listed objects
  int variable = 0;
  int xKind = 0;         // 0 iterations, 1 model time
  double endTime = 0;    // of a transient run
  std::string caption;   // the variable's caption
  ProbeChartUnits units;
};

inline constexpr const char* kProbeUndefined = "(undefined)";

// One paint (the caller holds the data's lock): ranges followed, the picture; curve slots index
// the listed probes.
ChartPicture PaintProbeChart(const ProbeChartInput& in, ChartNavigation& nav, int client_width, int client_height,
                             const ChartTextMetrics& metrics);
// The latest value of the n-th listed probe in the display unit; 0 when it has none.
double LatestProbeValue(const ProbeChartInput& in, std::size_t n);
// The clipboard text: a block per log; empty without logs or probes.
std::string ProbeCopyText(const ProbeChartInput& in);

}  // namespace modeller
