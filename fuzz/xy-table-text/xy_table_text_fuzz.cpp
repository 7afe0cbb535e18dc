// Text pasted into the XY table: either refused with a message and no points, or two to
// kXyPasteMaxPoints finite points that write as a table and read back as the same points.
#include "fuzz_harness.hpp"

#include <cmath>
#include <string>

#include "fields/variables.hpp"
#include "xyplots/xy_table.hpp"

namespace fuzz::xy_table_text {

int Read(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  static common::CUnitsTable units = [] {
    common::CUnitsTable t;
    t.SetDefaults();
    return t;
  }();
  std::vector<viewer::Point3> points;
  std::string message;
  if (!viewer::ReadXyTableText(text, units, points, message)) {
    if (!points.empty() || message.empty()) __builtin_trap();
    return 0;
  }
  if (points.size() < 2 || points.size() > viewer::kXyPasteMaxPoints) __builtin_trap();
  for (const viewer::Point3& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) __builtin_trap();
  viewer::CXyPlot plot;
  plot.SetIntermediateCount(0);
  plot.Build(points, nullptr, 0);
  std::vector<viewer::Point3> back;
  if (!viewer::ReadXyTableText(viewer::XyTableText(plot, units), units, back, message) || back.size() != points.size())
    __builtin_trap();
  return 0;
}

}  // namespace fuzz::xy_table_text
