// What an imported STL body may become: one row per import kind (its display name and the
// property-set and geometry kinds of the component it makes; -1 where it makes none).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace modeller {

struct StlImportKind {
  const char* name;
  std::int32_t propsKind;
  std::int32_t geometryKind;
};

inline constexpr int kStlImportKindCount = 13;
namespace stl_kind {
inline constexpr std::int32_t kDetailedSolid = 0, kDetailedPcm = 1, kDetailedBoard = 2, kSolidBlock = 3, kCylinder = 4,
                              kResistorModel = 11, kLed = 12;
}

inline constexpr std::array<StlImportKind, kStlImportKindCount> kStlImportKinds{{
    {"Detailed Geometry [Solid Blocks]", 0, 1},
    {"Detailed Geometry [PCM Blocks]", 28, 1},
    {"Detailed Geometry PCB", -1, -1},
    {"Solid Block", 0, 1},
    {"Cylinder", 0, 3},
    {"PCM Block", 28, 1},
    {"Porous Volume Resistance", 1, 1},
    {"Heat Source", 2, 1},
    {"Plate", 3, 0},
    {"Planar Porous Resistance", 4, 0},
    {"Contact Resistance", 18, 0},
    {"Resistor Model", 21, 1},
    {"LED", -1, -1},
}};

// The display name of a row; empty outside 0 to 12.
std::string GetImportKindName(std::int32_t index);

}  // namespace modeller
