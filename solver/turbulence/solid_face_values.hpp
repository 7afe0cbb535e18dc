// Wall-function values of the eddy-viscosity models: in the plain-fluid cells whose wall the
// wall law treats with its logarithmic branch (the Flags bit of the axis), the turbulence
// variable is set from the wall shear stress instead of by its equation:
// nu_t = (1 - exp(-Re/26)) 0.42 (h/2) sqrt(tau / rho), at least 1e-20, Re the cell Reynolds
// number on half the width h. TurbModel 3, 4: tu = mu = nu_t; 5, 6: tu = SA_NuTilde(nu_t, nu) and
// mu = tu + nu. delta is cleared there. One pass per axis (0 x, 1 y, 2 z) of the current block.
#pragma once

namespace solver {

void Turb_SolidBC_Axis(int axis);
// The three passes in the order x, y, z.
void Turb_SolidBC_All();

// The wall-function eddy viscosity of a cell of width h (normal to the wall) with tangential
// speed U, density rho, laminar viscosity mu and wall shear stress tau.
double WallFunction_NuT(double U, double h, double rho, double mu, double tau);

}  // namespace solver
