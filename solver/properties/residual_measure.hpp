// The residual measure of one equation in the current block: the right-hand-side or increment
// field turned into one dimensionless number, stored in the control table
// (state/control_table.hpp) with the cell of the field's largest magnitude, which the step
// statistics and the termination test read. Callers: the flow stages (equations 1..4) and the
// turbulence solvers (equation 6), after their solve in a block.
#pragma once

#include <cstdint>

#include "numkit/field_view.hpp"
#include "state/array_pools.hpp"

namespace solver {

// Measures `field` (ghost layer included) as equation 1..6 at stage 1 or 2, by the task's
// CheckMethod: 0 the largest magnitude, 1 the sum over the REGIONs (and the rest of the block)
// of the volume-weighted mean magnitude. Continuity is divided by the density of the medium at
// the measured cell (method 0) or of each region (method 1). Normalised by a V / L with
// a = 1 (continuity, projection), V^2 (continuity, artificial compressibility), V (momentum)
// and the turbulence scale (equation 6); V the velocity scale, L the diagonal of block 1 (of its
// x-z extent in a 2-D model). A field holding a NaN measures NaN: a diverged solution never
// passes for a small residual.
void Calc_MaxRHS(ConstPoolView field, std::int32_t equation, std::int32_t stage);

// The rounding floor of momentum equation 2..4 (0 for the others) at the model-wide peak of its
// last largest-magnitude measure at stage 1: a unit in the last place of the larger pool
// pressure of the peak face's two cells, over the density and the centres' distance, normalised
// as the residual is. A residual within a few of these is the pool reals' rounding of the
// pressure differences, not the flow's imbalance.
double Residual_PressureRoundingFloor(std::int32_t equation);

// The running maximum of the turbulence scalar that equation 6 is normalised by; the
// turbulence solvers set it before they measure.
double& Residual_TurbulenceScale();

}  // namespace solver
