// Coordinate searches across blocks: the cell interval of a coordinate along one axis,
// the face of one block at another block's face coordinate, and the block (and its nearest
// face) that lies just across a face of the current block.
#pragma once

#include <cstdint>

namespace solver {

// Lower cell index i (0..N) of the centre interval [C(i), C(i+1)) of block nb along axis
// (1 x, 2 y, 3 z) that holds c; the end intervals reach the ghost faces. ib only names the
// caller in the failure line (code 24).
std::int32_t Find_CellIndex(std::int32_t ib, double c, std::int32_t nb, int axis);

// Face r of block jb at the coordinate of face i of block ib along axis: face kStart within
// the coordinate tolerance, else the face r with F(r) <= v < F(r+1), r < kStart (code 25).
std::int32_t Find_FaceIndex(std::int32_t ib, std::int32_t i, std::int32_t jb, std::int32_t kStart, int axis);

struct PointBlock {
  std::int32_t block = 1;
  std::int32_t face = -1;
};

// The block whose own region holds the point moved just across the face at coordinate c
// (against sign along axis), and that block's own face nearest to c (code 46). ib is the
// block the point belongs to.
PointBlock Find_PointBlock(std::int32_t ib, double x, double y, double z, int axis, int sign, double c);

// The probe steps of Find_PointBlock: the smallest cell widths over all blocks.
void Set_ProbeSteps(double dx_min, double dy_min, double dz_min);
// Takes the probe steps from the cell widths of every block's cells 1..N.
void Set_ProbeStepsFromGrid();

}  // namespace solver
