// The smallest box of cells (ghost cells included) that holds every cell of one kind of the
// current block: the kernels that only act beside such cells walk it instead of the block.
#pragma once

#include <array>
#include <cstdint>

#include "heat/heat_block.hpp"

namespace solver::heat {

struct CellBox {
  std::array<int, 3> lo{0, 0, 0}, hi{-1, -1, -1};  // i, j, k; empty while hi < lo
  bool empty() const { return hi[0] < lo[0]; }
};

// The box of the block's cells whose code is of kind `kind` (kCellSolid, ...), over indices
// 0..n+1 of each axis.
CellBox Kind_CellBox(const HeatBlock& h, std::int32_t kind);
inline CellBox Solid_CellBox(const HeatBlock& h) { return Kind_CellBox(h, kCellSolid); }

// The lines (a, b) and faces along axis d of a walk over the block's faces that touch a cell of
// the box: its cross range clamped to the lines 1..n, and the faces from the one below its
// first cell to the one above its last (0..n). Empty ranges for an empty box.
struct BoxFaces {
  int a0 = 1, a1 = 0, b0 = 1, b1 = 0, f0 = 0, f1 = -1;
};
BoxFaces Box_Faces(const HeatBlock& h, const CellBox& box, int d);

}  // namespace solver::heat
