// Missing markers: a value the file did not provide, or that did not parse or was not valid.
#pragma once

#include <cstdint>
#include <limits>

namespace crestle {

inline constexpr std::int32_t MissingInt = std::numeric_limits<std::int32_t>::min();
// The smallest positive normal double: no length or angle in a real file has this value.
inline constexpr double MissingReal = std::numeric_limits<double>::min();

constexpr bool IsMissing(double value) { return value == MissingReal; }
constexpr bool IsMissing(std::int32_t value) { return value == MissingInt; }

}  // namespace crestle
