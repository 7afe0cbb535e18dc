// Ghost-layer completion of the current block's boundary-layer output arrays for the result
// frame: heat-transfer coefficients and y+ of the x-, y- and z-normal faces.
#pragma once

#include "state/array_pools.hpp"

namespace solver {

// Copies the values of the cells next to each boundary plane into the ghost cells beyond it
// (htc_x, htc_y, htc_z: bwh, bsh, buh; yplus_x .. yplus_z: stressX .. stressZ as prepared).
void Calc_PlotAux(PoolView htc_x, PoolView htc_y, PoolView htc_z, PoolView yplus_x, PoolView yplus_y,
                  PoolView yplus_z);

}  // namespace solver
