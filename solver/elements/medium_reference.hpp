// Reference properties of the model's medium that the element accessors use: density,
// viscosity and conductivity at T_level and P_level (set once by the property set-up, 1 for a
// vacuum run) and the main fluid's current specific heat and molar mass (kept up to date by the
// moist-gas update). Region and main-fluid densities for the mass sources and region groups.
#pragma once

#include <cstdint>

namespace solver {

struct MediumReference {
  double rho0 = 1.0;    // kg/m3
  double mu0 = 1.0;     // Pa s
  double lam0 = 1.0;    // W/(m K)
  double CpMain = 1.0;  // J/(kg K), current specific heat of the main fluid
  double MMMain = 0.0;  // kg/kmol, molar mass of the (moist) main gas; 0: take the task's MM_GAS
};

MediumReference& medium_reference();
void reset_medium_reference();

// Water density at absolute temperature T.
double Water_Density(double T);
// Density of the medium of fluid region n of the current block at gauge pressure p.
double GetRhoElem_2(std::int32_t n, double p, double Tgas, double Tliq);
// Density of the model's main fluid by its medium type.
double GetRhoFluid(double p, double Tgas, double Tliq);

}  // namespace solver
