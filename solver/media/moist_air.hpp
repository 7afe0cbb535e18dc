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

void Calc_MoistAir();  // model-wide

}  // namespace solver
