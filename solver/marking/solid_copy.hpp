// Copies of a parent's SOLID into the overlap layer of a nested block, made while the first
// zonal interface pass finds an interface face covered by parent solid cells.
#pragma once

#include <array>
#include <cstdint>

namespace solver {

using SolidBox = std::array<std::int32_t, 6>;  // i1, i2, j1, j2, k1, k2

// Box in block H's cells of a copy of a solid whose box srcBox lies in block nb's cells: the
// single layer m along the interface axis, the solid's extent along the other two (clamped to
// H where it reaches past H's record box). Stops with code 58 when an end misses H's grid
// lines by more than 1e-5 (with the name lines for a z interface; name may be empty).
SolidBox Copy_SolidBox(std::int32_t m, std::int32_t axisCode, std::int32_t H, std::int32_t nb, std::int32_t s,
                       const SolidBox& srcBox, const char* name);

// Appends to the current block a copy of SOLID s of block nb, fills the overlap cells of its
// box with the copy's code and links it as a new volume element.
void Copy_SolidToBlock(std::int32_t m, std::int32_t axisCode, std::int32_t nb, std::int32_t s);

}  // namespace solver
