// Open fraction and centre-to-face distance of each face of a tri-cell (a cell cut by a
// diagonal plane), by its shape code 0..53 as the cell marking stores it in idTri: 0 is an
// ordinary cell, 53 a fully blocked one. Sides in the order x low, x high, y low, y high,
// z low, z high.
#pragma once

#include <array>
#include <cstdint>

namespace solver {

inline constexpr int kTriCodes = 54;
using TriSideTable = std::array<std::array<double, kTriCodes>, 6>;

inline constexpr TriSideTable TriFaceOpen{{
    // x low
        {
            1.0, 0.5, 0.5, 0.5, 0.5, 0.0, 0.0, 1.0, 1.0,
            0.0, 1.0, 0.0, 1.0, 0.5, 1.0, 0.5, 1.0, 0.5,
            1.0, 0.5, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 1.0,
            1.0, 1.0, 0.5, 0.5, 1.0, 1.0, 0.5, 0.5, 1.0,
            1.0, 0.5, 1.0, 0.5, 1.0, 0.5, 1.0, 0.5, 1.0,
            0.5, 1.0, 0.5, 1.0, 0.5, 1.0, 0.5, 1.0, 0.0,
        },
    // x high
        {
            1.0, 0.5, 0.5, 0.5, 0.5, 1.0, 1.0, 0.0, 0.0,
            1.0, 0.0, 1.0, 0.0, 1.0, 0.5, 1.0, 0.5, 1.0,
            0.5, 1.0, 0.5, 1.0, 1.0, 1.0, 1.0, 0.0, 0.0,
            0.0, 0.0, 1.0, 1.0, 0.5, 0.5, 1.0, 1.0, 0.5,
            0.5, 1.0, 0.5, 1.0, 0.5, 1.0, 0.5, 1.0, 0.5,
            1.0, 0.5, 1.0, 0.5, 1.0, 0.5, 1.0, 0.5, 0.0,
        },
    // y low
        {
            1.0, 0.0, 1.0, 0.0, 1.0, 0.5, 0.5, 0.5, 0.5,
            0.0, 0.0, 1.0, 1.0, 0.5, 0.5, 1.0, 1.0, 0.5,
            0.5, 1.0, 1.0, 0.5, 1.0, 0.5, 1.0, 0.5, 1.0,
            0.5, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0,
            1.0, 0.5, 0.5, 1.0, 1.0, 0.5, 0.5, 1.0, 1.0,
            0.5, 0.5, 1.0, 1.0, 0.5, 0.5, 1.0, 1.0, 0.0,
        },
    // y high
        {
            1.0, 1.0, 0.0, 1.0, 0.0, 0.5, 0.5, 0.5, 0.5,
            1.0, 1.0, 0.0, 0.0, 1.0, 1.0, 0.5, 0.5, 1.0,
            1.0, 0.5, 0.5, 1.0, 0.5, 1.0, 0.5, 1.0, 0.5,
            1.0, 0.5, 1.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0,
            0.0, 1.0, 1.0, 0.5, 0.5, 1.0, 1.0, 0.5, 0.5,
            1.0, 1.0, 0.5, 0.5, 1.0, 1.0, 0.5, 0.5, 0.0,
        },
    // z low
        {
            1.0, 0.0, 0.0, 1.0, 1.0, 0.0, 1.0, 0.0, 1.0,
            0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 1.0,
            1.0, 1.0, 1.0, 0.5, 0.5, 1.0, 1.0, 0.5, 0.5,
            1.0, 1.0, 0.5, 1.0, 0.5, 1.0, 0.5, 1.0, 0.5,
            1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0,
            0.5, 0.5, 0.5, 0.5, 1.0, 1.0, 1.0, 1.0, 0.0,
        },
    // z high
        {
            1.0, 1.0, 1.0, 0.0, 0.0, 1.0, 0.0, 1.0, 0.0,
            0.5, 0.5, 0.5, 0.5, 1.0, 1.0, 1.0, 1.0, 0.5,
            0.5, 0.5, 0.5, 1.0, 1.0, 0.5, 0.5, 1.0, 1.0,
            0.5, 0.5, 1.0, 0.5, 1.0, 0.5, 1.0, 0.5, 1.0,
            0.5, 1.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0,
            1.0, 1.0, 1.0, 1.0, 0.5, 0.5, 0.5, 0.5, 0.0,
        },
}};

// The distance is taken from the cell's geometric centre, which a diagonal cut does not move:
// half the width for every code.
inline constexpr double kTriFaceDist = 0.5;

// Table entry of side s (0..5) for code c; a code outside 0..53 reads as a blocked cell.
inline double Tri_FaceOpen(int side, std::int32_t code) {
  if (code < 0 || code >= kTriCodes) return 0.0;
  return TriFaceOpen[static_cast<std::size_t>(side)][static_cast<std::size_t>(code)];
}
inline double Tri_FaceDist(int /*side*/, std::int32_t /*code*/) { return kTriFaceDist; }

}  // namespace solver
