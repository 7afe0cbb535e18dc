// The materials the package layouts give their parts by default, one row a material: thermal
// conductivity W/(m K), density kg/m3 and specific heat J/(kg K). Layouts name rows by index.
#pragma once

#include <cstdint>

namespace modeller {

struct PackageMaterial {
  double conductivity, density, specificHeat;
};

inline constexpr std::int32_t kPackageMaterialCount = 15;
// Rows the defaults use.
inline constexpr std::int32_t kMoldRow = 0, kSubstrateRow = 2, kBallRow = 5, kDieRow = 7, kDieAttachRow = 9,
                              kCopperRow = 11;

// The still air in gaps and between balls, W/(m K).
inline constexpr double kAirConductivity = 0.026;

// Row `row` (0..14); rows outside the table give row 0.
const PackageMaterial& GetPackageMaterial(std::int32_t row);

}  // namespace modeller
