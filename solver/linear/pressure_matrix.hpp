// The pressure equation's seven-point matrix of the current block (face coefficients from the
// grid, the cell and face codes, tri-cell and cut-cell geometry and tau; zonal couplings) and
// its incomplete-Cholesky factor, built once at set-up.
#pragma once

#include <cstdint>

namespace solver {

// Number of the last block that is not passive (1 for a model of one block; above 1 exactly
// when the model has zonal interfaces).
std::int32_t Last_ActiveBlock();

// The whole set-up of the current block: face coefficients, overlap-layer removal, diagonal,
// zonal couplings, factor and the hand-over of REGION factor entries.
void Setup_FaceCoefs();
// Takes the cells of the block's overlap layers out of the system (identity rows).
void Setup_FaceCoefs_2();
// Couplings across the zonal interfaces of the current block: stores each connection's
// pressure coefficient and moves the interface face into the diagonal.
void Setup_ZonalCoefs();

}  // namespace solver
