#include <cmath>

#include "common/archive/archive_helpers.hpp"
#include "fields/plot_context.hpp"
#include "xyplots/xy_plot.hpp"

namespace viewer {

namespace {
common::Persistent* MakePlot() { return new CXyPlot; }

// One fixed end per column; a plot has a handful of columns and variables.
constexpr std::uint32_t kMaxFixedEnds = 4096;

void WriteEnds(common::Archive& ar, const std::map<std::string, double>& ends) {
  ar.writeU32(static_cast<std::uint32_t>(ends.size()));
  for (const auto& [key, value] : ends) {
    ar.writeString(key);
    ar.writeF64(value);
  }
}

std::map<std::string, double> ReadEnds(common::Archive& ar) {
  const std::uint32_t count = ar.readU32();
  if (count > kMaxFixedEnds) ar.fail(common::ArchiveCause::Generic, "too many fixed ends of an XY axis");
  ar.checkCount(count, 4 + 8);
  std::map<std::string, double> ends;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string key = ar.readString();
    ends[std::move(key)] = ar.readF64();
  }
  return ends;
}

void WriteAxis(common::Archive& ar, const XyAxisRanges& a) {
  ar.writeI32(a.kind);
  ar.writeI32(a.component);
  ar.writeI32(a.logarithmic);
  WriteEnds(ar, a.fixed_min);
  WriteEnds(ar, a.fixed_max);
}

XyAxisRanges ReadAxis(common::Archive& ar) {
  XyAxisRanges a;
  const std::int32_t kind = ar.readI32(), component = ar.readI32(), logarithmic = ar.readI32();
  if (kind < 0 || kind > 3 || component < 0 || component > 2 || logarithmic < 0 || logarithmic > 1)
    ar.fail(common::ArchiveCause::Generic, "an XY axis column outside its range");
  a.Set(kind, component, logarithmic);
  a.fixed_min = ReadEnds(ar);
  a.fixed_max = ReadEnds(ar);
  return a;
}
}  // namespace

const common::ClassInfo CXyPlot::kClass{"CXyPlot", nullptr, 0, true, &MakePlot};
namespace {
const common::ClassRegistration reg_plot(CXyPlot::kClass);
}  // namespace

void CXyPlot::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    ar.writeString(VariableName());
    ar.writeI32(intermediate_);
    WriteAxis(ar, x_axis_);
    WriteAxis(ar, y_axis_);
    ar.writeU32(line_.colour);
    ar.writeI32(line_.weight);
    ar.writeI32(line_.style);
    return;
  }
  common::CheckObjectSchema(ar, 0);
  const std::string name = ar.readString();
  const std::int32_t intermediate = ar.readI32();
  if (intermediate < 0 || intermediate > kMaxIntermediate)
    ar.fail(common::ArchiveCause::Generic, "an XY plot's intermediate points outside 0 to 10000");
  XyAxisRanges x = ReadAxis(ar);
  XyAxisRanges y = ReadAxis(ar);
  const std::uint32_t colour = ar.readU32();
  const std::int32_t weight = ar.readI32(), style = ar.readI32();
  if (weight < 1 || weight > 10 || style < 0 || style > 4)
    ar.fail(common::ArchiveCause::Generic, "an XY curve's line outside its range");
  const IPlotArchiveContext* ctx = ar.context<IPlotArchiveContext>();
  variable_ = ctx && !name.empty() ? ctx->FindScalarByName(name) : nullptr;
  intermediate_ = intermediate;
  x_axis_ = std::move(x);
  y_axis_ = std::move(y);
  line_.Set(colour, weight, style);
  samples_.clear();
  history_.clear();
}

}  // namespace viewer
