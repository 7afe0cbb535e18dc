// Molecular transport properties of the media: viscosity and conductivity of an ideal gas
// carrying water vapour from kinetic theory (Lennard-Jones collision integral, Eucken
// correction, Wilke mixing), and the viscosity and conductivity of liquid water. Pure functions
// of their arguments; the main-gas form reads the task's gas data and the moist-air state.
#pragma once

namespace solver {

// Lennard-Jones collision integral at reduced temperature T / epsk.
double CollisionIntegral(double T, double epsk);

// Water viscosity (Pa s) at absolute temperature T.
double GetMuWater(double T);
// Water conductivity (W/(m K)) at absolute temperature T and density rho (industrial form of
// the 1985 formulation for ordinary water).
double GetLamWater(double T, double rho);

// One gas of the gas model with the vapour it carries.
struct GasData {
  double M = 0.0;      // molar mass of the dry gas, kg/kmol
  double epsk = 0.0;   // well depth epsilon/k, K
  double sigma = 0.0;  // collision diameter, Angstrom
  bool euken = false;  // Eucken correction of the gas conductivity
  double Y = 0.0;      // vapour mass fraction
};

struct GasTransport {
  double mu = 0.0;   // Pa s
  double lam = 0.0;  // W/(m K)
};

// Viscosity and conductivity of the moist gas at absolute temperature T (already limited by the
// caller). Cp is the specific heat of the Eucken factor (the task's gas value, for regions too);
// a vacuum has conductivity 0 while its viscosity is still formed.
GasTransport Gas_Transport(const GasData& gas, double T, double Cp, bool vacuum);

// The task's main gas with the vapour fraction of the current moist-air state.
GasData Main_GasData();
// Main gas at temperature th relative to T_ref (raised to the lowest allowed temperature).
GasTransport Main_GasTransport(double th);

}  // namespace solver
