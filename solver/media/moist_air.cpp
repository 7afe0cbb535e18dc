#include "media/moist_air.hpp"

#include "core/run_module.hpp"
#include <cmath>

#include "core/numeric_constants.hpp"
#include "media/gas_transport.hpp"
#include "media/medium_properties.hpp"
#include "media/pair_table.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {
RunModule<MoistAirState> reference;
}  // namespace

MoistAirState& moist_air() { return reference; }

double Vapour_Pressure(double T, double RH) {
  const double tc = T - kCelsiusZero;
  return 6.1078 * std::pow(10.0, 7.665 * tc / (243.33 + tc)) * RH;
}

double Vapour_MassFraction(double P, double pv, double M) {
  return P > pv ? 18.0 * pv / ((P - pv) * M + 18.0 * pv) : 1.0;
}

void Calc_MoistAir() {
  TaskParams& t = task();
  reference.X_vap = Vapour_MassFraction(t.P_gas, Vapour_Pressure(t.T_ref, t.RelHumidity), t.MM_GAS);
  reference.M_mix = t.MM_GAS * 18.0 / (t.MM_GAS * reference.X_vap + 18.0 * (1.0 - reference.X_vap));
  const double T = Max_Running(t.T_ref);
  t.Rho_ref = Main_MediumDensity(0.0, T, T);
  switch (t.medium()) {
    case MediumType::gas: {
      reference.Cp_ref = (1.0 - reference.X_vap) * t.Cp_GAS + 2000.0 * reference.X_vap;
      const GasTransport gas = Main_GasTransport(0.0);
      reference.Mu_ref = gas.mu;
      reference.Lam_ref = gas.lam;
      break;
    }
    // The liquids' transport properties are taken at T_ref itself, their density at the
    // limited temperature.
    case MediumType::fluid:
      reference.Cp_ref = t.Cp_GAS;
      reference.Mu_ref = Table_Value(t.mu_FLUID, t.Nmu_FLUID, t.T_ref);
      reference.Lam_ref = Table_Value(t.lam_FLUID, t.Nlam_FLUID, t.T_ref);
      break;
    case MediumType::water:
      reference.Cp_ref = 4200.0;
      reference.Mu_ref = GetMuWater(t.T_ref);
      reference.Lam_ref = GetLamWater(t.T_ref, t.Rho_ref);
      break;
    default:
      reference.Cp_ref = reference.Mu_ref = reference.Lam_ref = 1.0;
  }
}

}  // namespace solver
