// The moist-air reference state and the water density are complete (their formulas are
// fixed); viscosity and conductivity of a gas and of water wait for the property correlations
// and announce themselves as placeholders.
#include "media/moist_air.hpp"

#include "core/run_module.hpp"
#include <cmath>

#include "core/numeric_constants.hpp"
#include "errors/placeholder_notice.hpp"
#include "media/medium_properties.hpp"
#include "media/pair_table.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {
RunModule<MoistAirState> reference;
}  // namespace

MoistAirState& moist_air() { return reference; }

void Calc_MoistAir() {
  TaskParams& t = task();
  const double tc = t.T_ref - kCelsiusZero;
  const double pv = 6.1078 * std::pow(10.0, 7.665 * tc / (243.33 + tc)) * t.RelHumidity;
  reference.X_vap = t.P_gas > pv ? 18.0 * pv / ((t.P_gas - pv) * t.MM_GAS + 18.0 * pv) : 1.0;
  reference.M_mix = t.MM_GAS * 18.0 / (t.MM_GAS * reference.X_vap + 18.0 * (1.0 - reference.X_vap));
  const double T = Max_Running(t.T_ref);
  t.Rho_ref = Main_MediumDensity(0.0, T, T);
  switch (t.medium()) {
    case MediumType::gas:
      reference.Cp_ref = (1.0 - reference.X_vap) * t.Cp_GAS + 2000.0 * reference.X_vap;
      Placeholder_Notice("gas viscosity and conductivity", "gas model not built; air values at 20 C used");
      reference.Mu_ref = 1.81e-5;
      reference.Lam_ref = 0.0257;
      break;
    case MediumType::fluid:
      reference.Cp_ref = t.Cp_GAS;
      reference.Mu_ref = Table_Value(t.mu_FLUID, t.Nmu_FLUID, T);
      reference.Lam_ref = Table_Value(t.lam_FLUID, t.Nlam_FLUID, T);
      break;
    case MediumType::water:
      reference.Cp_ref = 4200.0;
      Placeholder_Notice("water viscosity and conductivity", "property model not built; values at 20 C used");
      reference.Mu_ref = 1.0e-3;
      reference.Lam_ref = 0.6;
      break;
    default:
      reference.Cp_ref = reference.Mu_ref = reference.Lam_ref = 1.0;
  }
}

}  // namespace solver
