// The check that the zonal interface lists of the blocks mirror each other: every overlap of
// an interface cell with a neighbour cell is recorded on both sides with the same area.
// Zonal_Interfaces runs it once its lists are built.
#pragma once

#include <cstdint>

namespace solver {

// Face area of the interface cell of entry `entry` of block `block`'s list (ZonalIfaces).
double Iface_FaceArea(std::int32_t block, std::int32_t entry);

// True when block nb's list holds an entry for cell (ni, nj, nk) with a partner record back to
// cell (i, j, k) of block `block` whose overlap area equals `area` within the coordinate
// tolerance. A neighbour block outside 1..NBlocks or without entries holds none.
bool Find_IfaceMirror(std::int32_t block, std::int32_t i, std::int32_t j, std::int32_t k, std::int32_t nb,
                      std::int32_t ni, std::int32_t nj, std::int32_t nk, double area);

// True when (i, j, k) lies in the ghost layer of block `block` (outside its cells 1..N).
bool Is_GhostCell(std::int32_t block, std::int32_t i, std::int32_t j, std::int32_t k);

// Checks every active entry's partners (a partner in the neighbour's ghost layer, met where a
// nested side lies on the parent's boundary, has no mirror and is passed over); the first overlap without its mirror prints this
// side's block and cell, the neighbour block and cell and this side's overlap area, and stops
// with code 999. Walks the blocks with the current-block number (left at NBlocks + 1).
void Check_IfaceCells();

}  // namespace solver
