// PLACEHOLDER of the properties area's Calc_MoistAir: the density and specific-heat rules of
// the design, table interpolation for a fluid, and a simple kinetic-theory gas model until the
// real gas model lands.
#include "stubs/moist_air_stub.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "input/task_params.hpp"

namespace solver {
namespace {

MoistAirState state;

// Linear interpolation in a table of (argument, value) pairs; the end values outside it.
double interpolate(const std::vector<double>& pairs, double at) {
  const std::size_t n = pairs.size() / 2;
  if (n == 0) return 1.0;
  if (n == 1 || at <= pairs[0]) return pairs[1];
  for (std::size_t k = 1; k < n; ++k) {
    const double x0 = pairs[2 * k - 2], x1 = pairs[2 * k];
    if (at <= x1) {
      const double w = x1 > x0 ? (at - x0) / (x1 - x0) : 1.0;
      return pairs[2 * k - 1] + w * (pairs[2 * k + 1] - pairs[2 * k - 1]);
    }
  }
  return pairs[2 * n - 1];
}

double water_density(double t) { return 999.973 * (1.0 - 9.14e-6 * std::pow(std::fabs(t - 277.17933), 1.894816)); }

}  // namespace

MoistAirState& moist_air() { return state; }

void Calc_MoistAir() {
  TaskParams& p = task();
  const double t_c = p.T_ref - 273.15;
  const double pv = 6.1078 * std::pow(10.0, 7.665 * t_c / (243.33 + t_c)) * p.RelHumidity;
  state.X_vap = p.P_gas > pv ? 18.0 * pv / ((p.P_gas - pv) * p.MM_GAS + 18.0 * pv) : 1.0;
  state.M_mix = p.MM_GAS * 18.0 / (p.MM_GAS * state.X_vap + 18.0 * (1.0 - state.X_vap));
  const double t = std::max(p.T_ref, p.MinAllowT);
  switch (p.mediumType) {
    case 1: {
      p.Rho_ref = state.M_mix * p.P_gas / (8314.34 * t);
      state.Cp_ref = (1.0 - state.X_vap) * p.Cp_GAS + 2000.0 * state.X_vap;
      // Chapman-Enskog viscosity with a fixed collision integral (placeholder gas model).
      state.Mu_ref = 2.6693e-6 * std::sqrt(p.MM_GAS * t) / (p.d_stolk * p.d_stolk * 1.1);
      state.Lam_ref = state.Mu_ref * (state.Cp_ref + 1.25 * 8314.34 / p.MM_GAS);
      break;
    }
    case 2:
      p.Rho_ref = interpolate(p.Rho_FLUID, t);
      state.Cp_ref = p.Cp_GAS;
      state.Mu_ref = interpolate(p.mu_FLUID, t);
      state.Lam_ref = interpolate(p.lam_FLUID, t);
      break;
    case 3:
      p.Rho_ref = water_density(t);
      state.Cp_ref = 4200.0;
      state.Mu_ref = 1.0e-3;
      state.Lam_ref = 0.6;
      break;
    default:
      p.Rho_ref = state.Cp_ref = state.Mu_ref = state.Lam_ref = 1.0;
  }
}

}  // namespace solver
