// Cell conductivities of the heat equation and the temperature scale of a block.
// Calc_Conductivity fills lam_l_X_p, lam_l_Y_p, lam_l_Z_p of the current block: fluid cells take
// the fluid's conductivity, solid and porous cells their body's conductivity along each axis at
// the cell temperature, conducting solids beside a plate take the plate's in-plane conduction,
// and tri-cell cells their element's conductivities. Calc_TempScale sets the temperature scale
// that the heat step's system scaling reads.
#pragma once

#include "state/array_pools.hpp"

namespace solver {

// A plate's in-plane conductivities and the share t of its thickness that one cell carries.
struct PlateLayer {
  double lam_t2 = 0.0, lam_t1 = 0.0, t = 0.0;
};

// Blends a plate layer into a cell of width w: T1 into lamA, T2 into lamB; a conductivity below
// 2e-6 counts as absent.
void Blend_Conductivity(double w, double& lamA, double& lamB, const PlateLayer& plate);

void Calc_Conductivity();

// Temperature scale of the heat step: max(0.001, max - min of th over the current block's
// interior cells), or 6 when that span is below 1e-4. One value for the run, not per block.
void Calc_TempScale(ConstPoolView th);
double TempScaleBlk();

}  // namespace solver
