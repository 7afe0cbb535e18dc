// The smallest box of cells (ghost cells included) that holds every cell of one kind of the
// current block: the kernels that only act beside such cells walk it instead of the block.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "heat/heat_block.hpp"
#include "numkit/team_regions.hpp"

namespace solver::heat {

struct CellBox {
  std::array<int, 3> lo{0, 0, 0}, hi{-1, -1, -1};  // i, j, k; empty while hi < lo
  bool empty() const { return hi[0] < lo[0]; }
};

// The box of the block's cells whose code is of kind `kind` (kCellSolid, ...), over indices
// 0..n+1 of each axis.
CellBox Kind_CellBox(const HeatBlock& h, std::int32_t kind);
inline CellBox Solid_CellBox(const HeatBlock& h) { return Kind_CellBox(h, kCellSolid); }

// body(i, j, k) for every inner cell (1..n along each axis) of the box, as For_BlockCells does
// for the block: its planes shared among the step's team when the box is as large as a block
// that takes teams.
template <class Body>
void For_BoxCells(const HeatBlock& h, const CellBox& box, Body&& body) {
  if (box.empty()) return;
  const int i0 = std::max(1, box.lo[0]), i1 = std::min(h.ni, box.hi[0]);
  const int j0 = std::max(1, box.lo[1]), j1 = std::min(h.nj, box.hi[1]);
  const int k0 = std::max(1, box.lo[2]), k1 = std::min(h.nk, box.hi[2]);
  const std::int64_t cells = std::int64_t{std::max(0, i1 - i0 + 1)} * std::max(0, j1 - j0 + 1) * std::max(0, k1 - k0 + 1);
  linear::parallel_for(cells >= linear::min_parallel_cells(), k0, k1, [&](int k) {
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) body(i, j, k);
  });
}

// The lines (a, b) and faces along axis d of a walk over the block's faces that touch a cell of
// the box: its cross range clamped to the lines 1..n, and the faces from the one below its
// first cell to the one above its last (0..n). Empty ranges for an empty box.
struct BoxFaces {
  int a0 = 1, a1 = 0, b0 = 1, b1 = 0, f0 = 0, f1 = -1;
};
BoxFaces Box_Faces(const HeatBlock& h, const CellBox& box, int d);

}  // namespace solver::heat
