// The block that the writer test builds and the end-to-end test walks: one group "Package"
// holding U1 (powered, painted, turned a quarter about z), U2 (sharing U1's visual properties)
// and P (no power, no paint). Its bytes are testdata/golden.hex.
#pragma once

#include <cstdint>

#include "block-library/spatia/mtx3x3r.hpp"
#include "platform/com/system_time.hpp"

namespace blockbase::testing {

inline constexpr double kNoMax = -1.7976931348623157e308;

struct GoldenNode {
  const char* name;
  const char* label;
  std::int32_t type_code;
  std::int32_t state;
  bool flag;
};

struct GoldenComponent {
  GoldenNode node;
  std::int32_t link_id;
  std::int32_t power_kind;
  double power;
  double max_temperature;
  bool painted;  // with the one shared plain-colour visual properties
  Spatia::Mtx3x3r rotation;
};

inline constexpr std::uint32_t kGoldenVersion = 0x07000042;
inline constexpr std::uint32_t kGoldenFlags = 0;
inline constexpr const char* kGoldenTitle = "t";
inline constexpr SYSTEMTIME kGoldenDate{2024, 3, 5, 15, 12, 34, 56, 789};  // a Friday
inline constexpr std::uint32_t kGoldenColour = 0xC0C0C0;

inline constexpr GoldenNode kGoldenGroup{"Package", "", 3, 1, false};
inline constexpr double kGoldenGroupMax = kNoMax;

inline constexpr Spatia::Mtx3x3r kQuarterTurnZ{{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};

inline constexpr GoldenComponent kGoldenComponents[] = {
    {{"U1", "Regulator", 10, 1, false}, 1, 1, 2.5, 398.15, true, kQuarterTurnZ},
    {{"U2", "", 10, 2, true}, 2, 1, 0.75, kNoMax, true, Spatia::Mtx3x3r::Identity()},
    {{"P", "", 11, 0, false}, 3, 0, 0.0, kNoMax, false, Spatia::Mtx3x3r::Identity()},
};

}  // namespace blockbase::testing
