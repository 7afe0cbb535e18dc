// Test support of the thermal-element tests: a wall table with entries for every cell of the
// current block, so that tests can set face temperatures by hand.
#pragma once

#include "marking/wall_table.hpp"
#include "state/grid_block.hpp"

namespace solver::testing {

inline void wall_every_cell() {
  const GridBlock& g = grid();
  WallTable& table = wall_table();
  if (table.blocks.size() == 0) table.blocks.assign(1, g.NBlocks);
  BlockWalls& w = table.blocks[g.CurBlock];
  w.ni = g.cNi, w.nj = g.cNj, w.nk = g.cNk;
  w.index.assign(static_cast<std::size_t>((g.cNi + 2) * (g.cNj + 2) * (g.cNk + 2)), 0);
  std::int32_t next = 1;
  for (int k = 0; k <= g.cNk + 1; ++k)
    for (int j = 0; j <= g.cNj + 1; ++j)
      for (int i = 0; i <= g.cNi + 1; ++i, next += 6) w.Index()(i, j, k) = next;
  w.Tw.assign(1, next - 1, 0.0);
  w.Sc.assign(1, next - 1, 0.0);
  w.Sp.assign(1, next - 1, 0.0);
}

}  // namespace solver::testing
