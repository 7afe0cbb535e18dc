#include "common/archive/value_range.hpp"

#include <cmath>
#include <cstdio>

namespace common {

std::string NumberText(double v) {
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

std::string OutOfRangeText(const char* item, double value, double min, double max) {
  return std::string(item) + " " + NumberText(value) + " is outside " + NumberText(min) + " .. " + NumberText(max);
}

void RequireInRange(const Archive& ar, const ValueRange& range, double value) {
  if (!range.Holds(value)) ar.fail(ArchiveCause::Generic, OutOfRangeText(range.item, value, range.min, range.max));
}

double ReadInRange(Archive& ar, const ValueRange& range) {
  const double v = ar.readF64();
  RequireInRange(ar, range, v);
  return v;
}

void RequireEachInRange(const Archive& ar, const std::string& object, const std::vector<RangedValue>& values) {
  for (const RangedValue& v : values)
    if (!v.range.Holds(v.value))
      throw ArchiveError(ArchiveCause::Generic, ar.fileName(),
                         OutOfRangeText(v.range.item, v.value, v.range.min, v.range.max), object);
}

}  // namespace common
