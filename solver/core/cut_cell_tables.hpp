// Constant geometry of the cut kinds 0..53 of cells partly filled by a TRICELL element: the
// corners of the solid piece, its volume, the open volume of each half of the cell, the open
// fraction of each face and mid-section, and the corner tables of the cut planes and covered
// faces: constants, which kernels look up by the kind in idTri.
#pragma once

#include <array>
#include <cstdint>

namespace solver {

inline constexpr int kCutKinds = 54;
inline constexpr int kCutBlocked = 53;

struct CutCellTables {
  std::array<std::int32_t, kCutKinds> CutCorners{};      // mask of the solid's corners (c = x + 2y + 4z)
  std::array<double, kCutKinds> CutVolume{};             // solid volume (1 for kind 0, 0 for kind 53)
  std::array<std::array<double, 6>, kCutKinds> CutHalfVolume{};  // open volume: x upper, x lower, y.., z..
  std::array<std::array<double, 9>, kCutKinds> CutFaceOpen{};    // open fraction: x low, mid, high, y.., z..
  std::array<std::int32_t, kCutKinds> CutPlaneSides{};   // sign bits of the cut planes' normals
  std::array<std::int32_t, 101> CutPlaneCorners{};       // position p at [p - 1]
  std::array<std::int32_t, 221> CutSurfaceCorners{};     // position p at [p - 1]
};

const CutCellTables& cut_cells();

}  // namespace solver
