// The heat flows of the zonal interfaces after the solve, and the parts of a nested block that
// belong to it for the energy balance (its overlap layers belong to the parent).
#pragma once

#include <array>
#include <cstdint>

namespace solver::heat {

// True when side s (0 x low, 1 x high, 2 y low, ... 5 z high) of block ib lies inside its
// parent: its boundary faces are the outer faces of the nested block's overlap layer.
bool Inner_Side(std::int32_t ib, int s);
// The cell layers of block ib left out at each side (x low, x high, y low, ...): the overlap
// layer of each inner side of a nested block; none for block 1.
std::array<int, 6> Active_Range(std::int32_t ib);

// Stores, at every interface face of the current block, the conductive and convective heat
// flux density through the face (cond_X / conv_X and twins, along the axis) summed over the
// neighbour cells that cover it, from the new temperatures: the flows the interface terms of
// the assembly carried. Nothing in a model of one block.
void Update_WallTemp();

}  // namespace solver::heat
