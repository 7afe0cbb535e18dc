#include "elements/medium_density.hpp"

#include <algorithm>
#include <cmath>

#include "elements/medium_reference.hpp"
#include "elements/regions.hpp"
#include "elements/table_lookup.hpp"
#include "media/moist_air.hpp"
#include "media/pair_table.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

constexpr double kGasConstant = 8314.34;  // J/(kmol K)

// Absolute temperature of a value relative to the reference temperature in force, never below
// the lowest temperature the properties accept.
double limited(double th) { return std::max(task().T_ref + th, task().MinAllowT_cur); }

// Molar mass of the main gas: the moist mixture once the reference state is known.
double main_gas_molar_mass() {
  const double mix = moist_air().M_mix;
  return mix > 0 ? mix : task().MM_GAS;
}

// Linear look-up in a list of (temperature, value) pairs, end values held outside.
double pair_lookup(const std::vector<double>& pairs, std::int32_t count, double T) {
  return Table_Value(pairs, count, T);
}

MediumReference reference;

}  // namespace

MediumReference& medium_reference() { return reference; }
void reset_medium_reference() { reference = MediumReference{}; }

double Medium_Rho0() { return task().Rho_ref; }
double Medium_Mu0() { return moist_air().Mu_ref; }
double Medium_Lam0() { return moist_air().Lam_ref; }
double Medium_CpMain() { return reference.CpMain; }

double GetRhoElem_2(std::int32_t n, double p, double Tgas, double Tliq) {
  const RegionStore& r = regions();
  const std::int32_t ib = Current_Block();
  switch (r.mType_REGION(n, ib)) {
    case 1: {
      return (task().P_gas + p) * r.MM_REGION(n, ib) / (kGasConstant * limited(Tgas));
    }
    case 2: return Interp_Table(r.rho_REGION, r.NrhoTbl_REGION(n, ib), n, ib, limited(Tliq));
    case 3: return GetRhoWater(limited(Tliq));
    default: return 0.0;
  }
}

double GetRhoFluid(double p, double Tgas, double Tliq) {
  const TaskParams& t = task();
  switch (t.mediumType) {
    case 1: return (t.P_gas + p) * main_gas_molar_mass() / (kGasConstant * limited(Tgas));
    case 2: return pair_lookup(t.Rho_FLUID, t.Nrho_FLUID, limited(Tliq));
    case 3: return GetRhoWater(limited(Tliq));
    default: return 1.0;
  }
}

}  // namespace solver
