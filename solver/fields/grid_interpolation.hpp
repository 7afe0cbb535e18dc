// Point location in a block grid and trilinear interpolation of block fields: a whole field
// onto another block grid (restart onto a changed grid, passive-block transfer) and one value
// at an arbitrary point (surface objects of the result output).
#pragma once

#include <cstdint>
#include <span>

namespace solver {

// Where a field's values sit along the axes.
enum FieldPlacement : std::int32_t { kCellCentred = 0, kFaceX = 1, kFaceY = 2, kFaceZ = 3 };

// A block grid as the interpolation sees it: cell counts and the face coordinates of indices
// 0..N along each axis (each span starts at face 0 and holds at least N+1 values).
struct BlockGridAxes {
  std::int32_t Ni = 0, Nj = 0, Nk = 0;
  std::span<const double> x, y, z;
};

// Containment margin of the whole-field interpolation (metres).
inline constexpr double kContainMargin = 2e-6;

// Position of a coordinate along one axis of a field: the two value indices with their
// bracket; step 0 means one value only (both indices equal).
struct AxisLocation {
  std::int32_t index = 0;  // first value index
  std::int32_t step = 0;   // 0 or 1
  double a = 0, b = 1;     // bracket
  bool found = true;
};

// Locates p along an axis whose faces are faces[0..n]; face_axis tells whether the field's
// values sit on the faces of this axis or at the cell centres.
AxisLocation Locate_OnAxis(double p, std::span<const double> faces, std::int32_t n, bool face_axis);

// Fills the target field at its cell centres (and, along the placement's face axis, at its
// faces 0..N) by trilinear interpolation of the source field. Halo values of the target are
// not written; points outside the source grid keep their values and are reported.
// Both fields may be pool arrays (of the pool's element type) or double work arrays.
void Interp_Field3d(const BlockGridAxes& source, std::span<const double> source_field, const BlockGridAxes& target,
                    std::span<double> target_field, std::int32_t placement);
void Interp_Field3d(const BlockGridAxes& source, std::span<const double> source_field, const BlockGridAxes& target,
                    std::span<float> target_field, std::int32_t placement);
void Interp_Field3d(const BlockGridAxes& source, std::span<const float> source_field, const BlockGridAxes& target,
                    std::span<float> target_field, std::int32_t placement);

// The field's trilinear value at one point of the block (no containment test).
double Interp_PointValue(std::span<const double> field, std::int32_t placement, double px, double py, double pz,
                         const BlockGridAxes& grid);
double Interp_PointValue(std::span<const float> field, std::int32_t placement, double px, double py, double pz,
                         const BlockGridAxes& grid);

}  // namespace solver
