// PLACEHOLDER (turbulence models not built yet): the services the run calls on the current
// block. The turbulence areas replace these here.
#pragma once

namespace solver {

struct MainWorkArrays;

void CALC_EFFTRANS();
void Solv_Turb_SGS(MainWorkArrays& work);
void SOLV_TURB_SEC(MainWorkArrays& work);
void Solv_Turb_SA();
void CALCDISTANCE();
// Spalart-Allmaras working variable for an eddy viscosity nut and a kinematic viscosity nu.
double SA_NuTilde(double nut, double nu);

}  // namespace solver
