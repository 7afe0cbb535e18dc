// The one-equation (Spalart-Allmaras) turbulence model of the current block, TurbModel 5
// without and 6 with wall functions, and its working variable from an eddy viscosity, which
// the initial fields and the wall and inflow values use.
#pragma once

namespace solver {

// One step of the model on the current block: sources, convection and diffusion, wall
// functions (model 6), the residual of equation 6, the implicit increment (implPredict), the
// relaxed and clipped update of tu and one statistics line. mu leaves as it came.
void Solv_Turb_SA();

// Spalart-Allmaras working variable nu~ for an eddy viscosity nut and a kinematic viscosity nu:
// the inverse of nut = nu~ fv1(nu~ / nu); 0 for nut = 0.
double SA_NuTilde(double nut, double nu);

}  // namespace solver
