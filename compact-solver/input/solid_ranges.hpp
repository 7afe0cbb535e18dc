// The range each value of a solid record may take, one row per field in the order of the
// file. A package is a few centimetres across; the bounds are far outside any real one but
// keep the grid's float arithmetic sound and refuse signs that have no physical meaning. A size
// of zero would make a solid a face without a volume (a plate's in-plane sizes included), one
// that conducts and dissipates nothing.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tessar {

struct SolidFieldRange {
  std::string_view name;  // as the message names it
  double low;
  bool low_included;
  double high;            // always included
  std::string_view unit;
};

inline constexpr double kMaxPosition = 10.0;       // m, either side of the origin
inline constexpr double kMaxSize = 10.0;           // m
inline constexpr double kMaxConductivity = 1e6;    // W/(m K), far above diamond
inline constexpr double kMaxSolidPower = 1e6;      // W (the modeller writes shares of 1 W)

// Origin x, y, z; size x, y, z; kx, ky, kz; power.
inline constexpr std::array<SolidFieldRange, 10> kSolidFieldRanges{{
    {"x origin", -kMaxPosition, true, kMaxPosition, "m"},
    {"y origin", -kMaxPosition, true, kMaxPosition, "m"},
    {"z origin", -kMaxPosition, true, kMaxPosition, "m"},
    {"x size", 0.0, false, kMaxSize, "m"},
    {"y size", 0.0, false, kMaxSize, "m"},
    {"z size", 0.0, false, kMaxSize, "m"},
    {"kx", 0.0, false, kMaxConductivity, "W/(m K)"},
    {"ky", 0.0, false, kMaxConductivity, "W/(m K)"},
    {"kz", 0.0, false, kMaxConductivity, "W/(m K)"},
    {"power", 0.0, true, kMaxSolidPower, "W"},
}};

// The message for value `value` of field `field` (an index into kSolidFieldRanges) of solid
// `solid` (1-based) when it lies outside the field's range, or nothing when it lies inside.
std::optional<std::string> Solid_Range_Error(int solid, std::size_t field, double value);

}  // namespace tessar
