// The package as the modeller describes it: solid blocks and thin plates with their
// conductivities and powers, read once from the package input file ("input.sb") and kept for
// the run. The grid fills in each solid's grid-line indices.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tessar {

enum SolidShape : std::int32_t { kBlock = 0, kPlateX = 1, kPlateY = 2, kPlateZ = 3 };

struct SolidRecord {
  std::int32_t Shape = kBlock;
  std::array<std::int32_t, 3> LoLine{};  // grid line of the origin, per direction
  std::array<std::int32_t, 3> HiLine{};  // grid line of the far corner (a plate's normal: = LoLine)
  std::array<float, 3> Origin{};         // lower corner, m
  std::array<float, 3> Corner{};         // far corner, m; in a plate's normal direction its thickness
  std::array<float, 3> Cond{};           // kx, ky, kz, W/(m K)
  float Power = 0.0f;                    // W
};

struct Package {
  std::vector<SolidRecord> Solids;  // Solids[0] is the design's record 1
  int SolidCount() const { return static_cast<int>(Solids.size()); }
  // Sum of the solids' powers, W (the input's total: 1 W from the modeller).
  double TotalPower() const;
};

// Reads the package input file; shows "Number of solids: " and "Reading done.".
// Fails through Internal_Error: 1 for any open, read or close failure, 2 for a record that does
// not begin with "SOLID", 11 for fewer than one solid, 12 for an unknown shape, 13 for a plate
// whose thickness is not positive, 18 (after a line naming the solid and field) for a value
// outside its range (kSolidFieldRanges), 19 (after a line naming it) for a solid that touches no
// other solid of the package.
Package Read_Input(const std::string& input_name);

// The built-in test package: the unit cube as eight blocks of conductivity 10, the first
// dissipating 10 W.
Package Make_TestPackage();

}  // namespace tessar
