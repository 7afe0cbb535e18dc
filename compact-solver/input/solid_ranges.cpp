#include "input/solid_ranges.hpp"

#include <cstdio>

namespace tessar {

std::optional<std::string> Solid_Range_Error(int solid, std::size_t field, double value) {
  const SolidFieldRange& range = kSolidFieldRanges.at(field);
  const bool above_low = range.low_included ? value >= range.low : value > range.low;
  if (above_low && value <= range.high) return std::nullopt;
  char text[200];
  std::snprintf(text, sizeof text, "Solid %d: %.*s %g is outside %g %s %.*s <= %g %.*s", solid,
                static_cast<int>(range.name.size()), range.name.data(), value, range.low,
                range.low_included ? "<=" : "<", static_cast<int>(range.name.size()), range.name.data(), range.high,
                static_cast<int>(range.unit.size()), range.unit.data());
  return std::string(text);
}

}  // namespace tessar
