// Cell marking and zonal interfaces: every cell and face of every block carries the code word
// of the element that occupies it; nested blocks are joined to their parents by the zonal
// lists. main's calls, in order: Build_Area per block, Mark_BlockBounds for blocks 2..N,
// Zonal_Interfaces(1), Zonal_Interfaces(2), Build_ZonalCells, Mark_ExcludedCells per block,
// Check_ClosedRegions; every iteration Zonal_Exchange and Zonal_ExchangeFaces per block.
#pragma once

#include <cstdint>

#include "marking/block_bounds.hpp"
#include "marking/closed_regions.hpp"
#include "marking/volume_marking.hpp"
#include "marking/zonal_interfaces.hpp"

namespace solver {

// Marks the current block (grid().CurBlock, sizes from Select_Block).
void Build_Area(CodeField idCell, CodeField idFaceX, CodeField idFaceY, CodeField idFaceZ, CodeField idTri,
                CodeField idGrdBlk);
void Build_Area();
// The current block's arrays from the pools.
void Mark_BlockBounds();
void Mark_ExcludedCells();
// The run control's name of the per-block call after the zonal set-up.
inline void Set_FaceCodes() { Mark_ExcludedCells(); }

}  // namespace solver
