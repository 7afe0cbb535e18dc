// The XY graph on a device context: the plot area in the background colour, grid lines at the
// scales' labelled ticks, the scales' frame and their rulers, and the curve's runs in its colour, weight and
// style. The viewport maps the plot's world (its axes' ranges) to pixels.
#pragma once

#include <wx/dc.h>

#include <cstdint>
#include <vector>

#include "controls/virtual_viewport.hpp"
#include "common/units/units_table.hpp"
#include "xyplots/xy_plot.hpp"

namespace viewer {

// Colours as stored (red in the low byte).
struct XyGraphLook {
  std::uint32_t background = 0xFFFFFF, grid = 0xBFBFBF, scales = 0x7F7F7F, labels = 0;
  bool grid_lines = true;
};

// Room around the plot area for the numbers of the scales: left, top, right, bottom.
constexpr common::PixelRect kXyGraphMargins{64, 12, 20, 32};

// The graphs' world: x over the X axes' ranges, y over the Y axes', in the current units of what
// each axis shows (SI without a units table), as the table shows the values.
controls::WorldRect XyGraphWorld(const std::vector<const CXyPlot*>& graphs, const common::CUnitsTable* units = nullptr);
// The scales' ticks stand at least this many pixels apart; every fifth carries a number and a
// grid line.
constexpr double kXyTickPixelsX = 16, kXyTickPixelsY = 8;
constexpr int kXyTicksPerLabel = 5;
// The labelled ticks' values from lo to hi over a span of pixels.
std::vector<double> XyGridValues(double lo, double hi, int span_pixels, double tick_pixels);
wxColour XyColour(std::uint32_t ref);

// Every graph's curve in its own line on the one pair of axes; none: an empty plot area.
void DrawXyGraph(wxDC& dc, const controls::CVirtualViewport& viewport, const std::vector<const CXyPlot*>& graphs,
                 const XyGraphLook& look, const common::CUnitsTable* units = nullptr);

}  // namespace viewer
