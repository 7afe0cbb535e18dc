// Fluid density of every cell of the current block from the model's medium or, inside a
// REGION, from the region's own medium; the density at the pressure level and its change for
// the pressure equation; and the mean fluid density of a closed model.
#pragma once

#include "media/pair_table.hpp"
#include "state/array_pools.hpp"

namespace solver {

// `change` is delta at start-up and delta_r in the loop.
void Calc_Density(DoubleArray change);
// Mean density of the fluid cells outside REGIONs over all blocks (1.0 without fluid volume).
double Mean_FluidDensity();

}  // namespace solver
