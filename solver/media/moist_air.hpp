// Reference state of the medium: the moist-air mixture of the gas model (molar mass and vapour
// fraction from the relative humidity) and the reference density, specific heat, viscosity and
// conductivity of the medium in force, set once at start-up by Calc_MoistAir beside
// task().Rho_ref.
#pragma once

namespace solver {

struct MoistAirState {
  double M_mix = 0.0;   // molar mass of the (moist) gas, kg/kmol
  double X_vap = 0.0;   // vapour mass fraction
  double Cp_ref = 1.0, Mu_ref = 1.0, Lam_ref = 1.0;
};
MoistAirState& moist_air();

// Partial vapour pressure (Pa) of air at T (K) and relative humidity RH (%): the Magnus
// saturation pressure times RH / 100.
double Vapour_Pressure(double T, double RH);
// Vapour mass fraction of a gas of molar mass M at absolute pressure P holding vapour of partial
// pressure pv; 1 (saturated) when pv is not below P.
double Vapour_MassFraction(double P, double pv, double M);

// The reference state at the current P_gas and T_ref: the vapour fraction and mixture molar
// mass of the main gas, and the reference density (task().Rho_ref), specific heat, viscosity and
// conductivity of the medium in force.
void Calc_MoistAir();  // model-wide

}  // namespace solver
