// The one-equation (Spalart-Allmaras) turbulence model of the current block, and its working
// variable from an eddy viscosity, which the initial fields already use.
#pragma once

namespace solver {

void Solv_Turb_SA();
// Spalart-Allmaras working variable for an eddy viscosity nut and a kinematic viscosity nu.
double SA_NuTilde(double nut, double nu);

}  // namespace solver
