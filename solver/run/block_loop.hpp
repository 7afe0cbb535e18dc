// The run's walks over the grid blocks: which blocks take part in the solution, and a step
// run block by block with the block made current.
#pragma once

#include <cstdint>

#include "elements/zonal_lists.hpp"
#include "state/grid_block.hpp"

namespace solver {

// A passive grid block (record type 2) takes no part in the solution.
inline bool Block_Active(std::int32_t ib) { return !(zonal().GrdBlk.contains(ib) && zonal().GrdBlk[ib].grid_type() == GridType::passive); }

// Runs `step` for every block (or every active block) with the block made current; CurBlock is
// left past the last block.
template <typename Step>
void For_Blocks(bool active_only, Step step) {
  GridBlock& g = grid();
  for (g.CurBlock = 1; g.CurBlock <= g.NBlocks; ++g.CurBlock) {
    if (active_only && !Block_Active(g.CurBlock)) continue;
    Select_Block(g.CurBlock);
    step();
  }
}

}  // namespace solver
