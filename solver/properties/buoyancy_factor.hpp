// The buoyancy factor of the medium at a face next to a cell of the current block: how much
// lighter or heavier the medium's own density model makes it than its reference density,
// relative to the density field at the face.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "media/medium_properties.hpp"
#include "media/pair_table.hpp"
#include "state/model_codes.hpp"

namespace solver {

// (rho_m - rho_0) / rhoFace for the medium of cell (i, j, k) (its REGION's medium when a
// REGION holds it), rho_m by the medium's law at thFace (relative to T_ref, raised to the lowest
// allowed temperature): the face density itself for a gas, the density table or water at the
// temperature otherwise, 1.0 for vacuum. rho_0 is the REGION's reference density, the gas's
// buoyancy reference (task().Rho_mean), or the density at the reference state (task().Rho_ref)
// of a table or water. Exactly 0 when the two densities differ by less than 2e-14. A face
// density (gas) is compared with the reference rounded as the pool stores it.
double GetRhoElem(std::int32_t i, std::int32_t j, std::int32_t k, double rhoFace, double thFace);

// The same for every face of the current block, with what is the same for all of them read
// once (the task's medium, its reference and table, whether the block holds REGIONs): at()
// gives GetRhoElem's value to the bit. Formed again when the task or the block changes.
class BuoyancyFactor {
 public:
  BuoyancyFactor();
  double at(std::int32_t i, std::int32_t j, std::int32_t k, double rhoFace, double thFace) const {
    if (regions_) return GetRhoElem(i, j, k, rhoFace, thFace);
    if (medium_ == MediumType::gas) return gas_at(rhoFace);
    double rhoT = 1.0;
    switch (medium_) {
      case MediumType::fluid: rhoT = Table_Value(*table_, points_, std::max(min_T_, T_ref_ + thFace)); break;
      case MediumType::water: rhoT = GetRhoWater(std::max(min_T_, T_ref_ + thFace)); break;
      default: break;
    }
    if (std::fabs(rhoT - rho0_) < 2e-14) return 0.0;
    return (rhoT - rho0_) / rhoFace;
  }

  // Whether at() is gas_at() at every face: a gas without REGIONs.
  bool plain_gas() const { return !regions_ && medium_ == MediumType::gas; }
  // at() for a gas outside any REGION; inline so that a loop across faces can vectorise it.
  double gas_at(double rhoFace) const {
    const double diff = rhoFace - rho0_;
    return std::fabs(diff) < 2e-14 ? 0.0 : diff / rhoFace;
  }

 private:
  bool regions_ = false;
  MediumType medium_ = MediumType::gas;
  const std::vector<double>* table_ = nullptr;
  int points_ = 0;
  double min_T_ = 0.0, T_ref_ = 0.0, rho0_ = 0.0;
};

}  // namespace solver
