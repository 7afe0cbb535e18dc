// Viscosity and conductivity of the gas of the model (n = 0) or of gas REGION n of the current
// block at a temperature relative to T_ref, for the per-cell property loops. The water and
// pure-gas correlations themselves are in media/gas_transport.hpp.
#pragma once

#include <cstdint>

#include "media/gas_transport.hpp"

namespace solver {

// The moist gas of REGION n (its molar mass, well depth, collision diameter, Eucken switch and
// vapour fraction; the Eucken factor with the task's Cp_GAS) or, for n = 0, the main gas, at
// th relative to T_ref raised to the lowest allowed temperature.
GasTransport Calc_MuLam_Gas(std::int32_t n, double th);
void Calc_MuLam_Gas(std::int32_t n, double th, double& mu, double& lam);

}  // namespace solver
