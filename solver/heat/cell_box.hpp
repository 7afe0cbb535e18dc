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

}  // namespace solver::heat
