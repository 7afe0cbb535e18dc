#include "properties/buoyancy_factor.hpp"

#include <algorithm>
#include <cmath>

#include "elements/regions.hpp"
#include "elements/table_lookup.hpp"
#include "media/medium_properties.hpp"
#include "media/pair_table.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver {

double GetRhoElem(std::int32_t i, std::int32_t j, std::int32_t k, double rhoFace, double thFace) {
  const TaskParams& t = task();
  const std::int32_t ib = grid().CurBlock;
  const double T = std::max(t.MinAllowT, t.T_ref + thFace);
  double rhoT = 0.0, rho0 = 0.0;
  bool pooled = false;  // rhoT is the face density, read from the pool
  const std::int32_t b = grid().N_REGION[ib] > 0 ? Find_Region(i, j, k) : 0;
  if (b != 0) {
    RegionStore& r = regions();
    switch (r.mType_REGION(b, ib)) {
      case 1: rhoT = rhoFace, pooled = true; break;
      case 2: rhoT = Interp_Table(r.rho_REGION, r.NrhoTbl_REGION(b, ib), b, ib, T); break;
      case 3: rhoT = GetRhoWater(T); break;
      default: rhoT = 0.0;
    }
    rho0 = r.rhoRef_REGION(b, ib);
  } else {
    switch (t.medium()) {
      case MediumType::gas: rhoT = rhoFace, pooled = true; break;
      case MediumType::fluid: rhoT = Table_Value(t.Rho_FLUID, t.Nrho_FLUID, T); break;
      case MediumType::water: rhoT = GetRhoWater(T); break;
      default: rhoT = 1.0;
    }
    // A gas is measured against its buoyancy reference (the mean density of a sealed gas, or the
    // outside density of an open one), not against the density at the current pressure level and
    // T_ref: heating a sealed gas raises that level, and the whole gas would feel a lift.
    switch (t.medium()) {
      case MediumType::gas: rho0 = t.Rho_mean; break;
      case MediumType::vacuum: rho0 = 1.0; break;
      default: rho0 = t.Rho_ref;
    }
  }
  // A density from the pool is measured against the reference as the pool holds it: a gas at
  // its reference density stored in 4-byte reals would otherwise feel a force of its round-off.
  if (pooled) rho0 = static_cast<PoolReal>(rho0);
  if (std::fabs(rhoT - rho0) < 2e-14) return 0.0;
  return (rhoT - rho0) / rhoFace;
}

BuoyancyFactor::BuoyancyFactor() {
  const TaskParams& t = task();
  regions_ = grid().N_REGION[grid().CurBlock] > 0;
  medium_ = t.medium();
  table_ = &t.Rho_FLUID;
  points_ = t.Nrho_FLUID;
  min_T_ = t.MinAllowT;
  T_ref_ = t.T_ref;
  // The references as GetRhoElem takes them outside a REGION.
  switch (medium_) {
    case MediumType::gas: rho0_ = static_cast<PoolReal>(t.Rho_mean); break;
    case MediumType::vacuum: rho0_ = 1.0; break;
    default: rho0_ = t.Rho_ref;
  }
}

}  // namespace solver
