// The moist-air reference state and the water density are complete (their formulas are
// fixed); viscosity and conductivity of a gas and of water wait for the property correlations
// and announce themselves as placeholders.
#include "media/moist_air.hpp"

#include <cmath>

#include "core/placeholder_notice.hpp"
#include "media/pair_table.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {
MoistAirState reference;
}  // namespace

MoistAirState& moist_air() { return reference; }

double GetRhoWater(double T) { return 999.973 * (1.0 - 9.14e-6 * std::pow(std::abs(T - 277.17933), 1.894816)); }

void Calc_MoistAir() {
  TaskParams& t = task();
  const double tc = t.T_ref - 273.15;
  const double pv = 6.1078 * std::pow(10.0, 7.665 * tc / (243.33 + tc)) * t.RelHumidity;
  reference.X_vap = t.P_gas > pv ? 18.0 * pv / ((t.P_gas - pv) * t.MM_GAS + 18.0 * pv) : 1.0;
  reference.M_mix = t.MM_GAS * 18.0 / (t.MM_GAS * reference.X_vap + 18.0 * (1.0 - reference.X_vap));
  const double T = Max_Running(t.T_ref);
  switch (t.mediumType) {
    case 1:
      t.Rho_ref = reference.M_mix * t.P_gas / (8314.34 * T);
      reference.Cp_ref = (1.0 - reference.X_vap) * t.Cp_GAS + 2000.0 * reference.X_vap;
      Placeholder_Notice("gas viscosity and conductivity", "gas model not built; air values at 20 C used");
      reference.Mu_ref = 1.81e-5;
      reference.Lam_ref = 0.0257;
      break;
    case 2:
      t.Rho_ref = Table_Value(t.Rho_FLUID, t.Nrho_FLUID, T);
      reference.Cp_ref = t.Cp_GAS;
      reference.Mu_ref = Table_Value(t.mu_FLUID, t.Nmu_FLUID, T);
      reference.Lam_ref = Table_Value(t.lam_FLUID, t.Nlam_FLUID, T);
      break;
    case 3:
      t.Rho_ref = GetRhoWater(T);
      reference.Cp_ref = 4200.0;
      Placeholder_Notice("water viscosity and conductivity", "property model not built; values at 20 C used");
      reference.Mu_ref = 1.0e-3;
      reference.Lam_ref = 0.6;
      break;
    default:
      t.Rho_ref = 1.0;
      reference.Cp_ref = reference.Mu_ref = reference.Lam_ref = 1.0;
  }
}

}  // namespace solver
