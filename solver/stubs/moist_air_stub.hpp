// PLACEHOLDER (properties area not built yet): the reference state of the medium that
// Calc_MoistAir computes. Delete when the properties area delivers Calc_MoistAir.
#pragma once

namespace solver {

struct MoistAirState {
  double X_vap = 0.0, M_mix = 0.0;
  double Cp_ref = 0.0, Mu_ref = 0.0, Lam_ref = 0.0;
};

MoistAirState& moist_air();
// Sets task().Rho_ref and the reference specific heat, viscosity and conductivity.
void Calc_MoistAir();

}  // namespace solver
