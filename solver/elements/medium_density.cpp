#include "elements/medium_density.hpp"

#include "core/run_module.hpp"
#include <algorithm>
#include <cmath>

#include "elements/regions.hpp"
#include "elements/table_lookup.hpp"
#include "media/medium_properties.hpp"
#include "media/moist_air.hpp"
#include "state/model_codes.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

// Absolute temperature of a value relative to the reference temperature in force, never below
// the lowest temperature the properties accept.
double limited(double th) { return std::max(task().T_ref + th, task().MinAllowT_cur); }

}  // namespace

double Medium_Rho0() { return task().Rho_ref; }
double Medium_Mu0() { return moist_air().Mu_ref; }
double Medium_Lam0() { return moist_air().Lam_ref; }
// The gas state keeps it current (moist air mixes in the vapour's).
double Medium_CpMain() { return moist_air().Cp_ref; }

double Region_Density(std::int32_t n, std::int32_t ib, double p, double T_gas, double T_liquid) {
  RegionStore& r = regions();
  return Medium_Density(
      as_medium_type(r.mType_REGION(n, ib)), r.MM_REGION(n, ib), task().P_gas + p, T_gas, T_liquid,
      [&](double T) { return Interp_Table(r.rho_REGION, r.NrhoTbl_REGION(n, ib), n, ib, T); }, 0.0);
}

double GetRhoElem_2(std::int32_t n, double p, double Tgas, double Tliq) {
  return Region_Density(n, Current_Block(), p, limited(Tgas), limited(Tliq));
}

double GetRhoFluid(double p, double Tgas, double Tliq) {
  return Main_MediumDensity(p, task().T_ref + Tgas, task().T_ref + Tliq);
}

}  // namespace solver
