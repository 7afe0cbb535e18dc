// Module data of the radiation models besides the matrices of state/radiation_tables.hpp: the
// change measure of the radiative fluxes that the heat-balance line prints (", eRad :") and per
// surface its emissivity and the mean gain of the last radiosity pass; plus the read-only view
// the result writer takes. The radiative heat gained by all surfaces, summed by Rad_Balance, is
// RadBalanceTotal of the radiation tables (the listing prints it).
#pragma once

#include <cstdint>
#include <vector>

#include "state/radiation_tables.hpp"

namespace solver {

inline constexpr double kStefanBoltzmann = 5.67e-8;  // W/(m2 K4)
// The largest face flux (W/m2) below which the radiation's change measure reads 0.
inline constexpr double kQuietRadiationFlux = 0.001;

struct RadiationState {
  double RadResidual = 0.0;  // change measure: block 1 resets it, every block raises it
  bool view_factors_known = false;  // false until computed; a restart that reuses the matrix has none
  std::vector<double> emissivity;   // per surface 1..NP at [v - 1]
  std::vector<double> mean_gain;    // per surface: area-weighted net gain of the last pass, W/m2
};

RadiationState& radiation_state();

// What the result writer reads of model 2.
struct RadiationResults {
  // View factors F(i, j) over 1..NT (hole sides included); null when a restart reused the
  // radiation matrix and no view factors were computed in this run.
  const SquareMatrix* view_factors = nullptr;
  std::int32_t surfaces = 0;  // NP
  // Radiosity J = sigma T4 - (1 - eps)/eps q of surface v (1..NP), q its net loss (W/m2), from the
  // surface's mean T4 and the gain of the last radiosity pass.
  double radiosity(std::int32_t v) const;
};
RadiationResults Rad_Results();

}  // namespace solver
