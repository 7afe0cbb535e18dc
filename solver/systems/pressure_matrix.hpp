// The pressure equation's seven-point matrix of the current block (face coefficients from the
// grid, the cell and face codes, tri-cell and cut-cell geometry and tau; zonal couplings) and
// its incomplete-Cholesky factor, built once at set-up.
#pragma once

#include <array>
#include <cstdint>

#include "state/array_pools.hpp"

namespace solver {

// Number of the last block whose grid-block element is of grid type 1 (zonal), 1 when there is
// none: the flow step of this block runs the projection of all blocks, and a value above 1 means
// the blocks are joined by zonal interfaces.
std::int32_t Last_GridBlock();

// The whole set-up of the current block: face coefficients, overlap-layer removal, diagonal,
// zonal couplings, factor and the hand-over of REGION factor entries.
void Setup_FaceCoefs();
// Scales the current block's face couplings by `scale` (one value per face, in the layout of the
// face velocities: entry (i, j, k) of the x array is the face between cells i and i+1; 1 where
// nothing resists), undoing the scales of the previous call first. The diagonal stays minus the
// sum of the couplings and the block is factored anew, but only when a scale moved by more than
// a per cent since the last factor; nothing is allocated after the block's first call.
void Scale_PressureFaces(const std::array<PoolView, 3>& scale);
// Takes the cells of the block's overlap layers out of the system (identity rows).
void Setup_FaceCoefs_2();
// Couplings across the zonal interfaces of the current block: stores each connection's
// pressure coefficient and moves the interface face into the diagonal.
void Setup_ZonalCoefs();

}  // namespace solver
