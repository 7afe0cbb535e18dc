// The residual measure of one equation in the current block: the largest absolute value of a
// right-hand-side or increment field with its cell, normalised and stored in the control table
// (elements/control_table.hpp), which the step statistics and the termination test read.
// Callers: the flow stages and the turbulence solvers, after their solve in a block.
#pragma once

#include <cstdint>

#include "numkit/field_view.hpp"
#include "state/array_pools.hpp"

namespace solver {

// Measures `field` (ghost layer included) as equation 1..6 at stage 1 or 2. The maximum norm
// (CheckMethod 0) of the momentum equations 2, 3 and 4 is built: value |field| / (V^2 / L), V
// the velocity scale and L the diagonal of block 1 (of its x-z extent in a 2-D model). The
// other equations and the region mean (CheckMethod 1) say that they are not built yet.
void Calc_MaxRHS(ConstPoolView field, std::int32_t equation, std::int32_t stage);

}  // namespace solver
