// What one paint of a monitor chart draws, in client pixels, so that a window only draws it and a
// test reads it without one: curves in pieces, a dotted level line, restart markers, axis ticks
// with their labels, and the title texts.
#pragma once

#include <string>
#include <vector>

#include "modeller/monitor-charts/chart_navigation.hpp"

namespace modeller {

struct ChartPoint {
  int x = 0, y = 0;
  bool operator==(const ChartPoint&) const = default;
};

// One curve: its colour slot and its pieces (a piece is a polyline; a gap ends one).
struct ChartCurve {
  int slot = 0;
  std::vector<std::vector<ChartPoint>> pieces;
};

struct ChartLine {
  ChartPoint from, to;
  bool operator==(const ChartLine&) const = default;
};

struct ChartText {
  ChartPoint at;  // top left
  std::string text;
  bool operator==(const ChartText&) const = default;
};

struct ChartPicture {
  PlotRect plot;
  std::vector<ChartCurve> curves;   // clipped to the plot when drawn
  std::vector<ChartLine> dotted;    // the precision levels
  std::vector<ChartLine> markers;   // restart lines, with their texts among `labels`
  std::vector<ChartLine> axes;      // axis lines and ticks
  std::vector<ChartText> labels;    // tick labels, marker numbers
  std::vector<ChartText> titles;
};

// Text sizes in the chart's font, measured by the window.
struct ChartTextMetrics {
  int titleWidth = 0, titleHeight = 0;  // of the value axis's title ("Residuals" or the variable)
  int digitsHeight = 0;                 // of "50000"
};

}  // namespace modeller
