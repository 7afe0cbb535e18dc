// Per-block fluid properties and the gas state: density, viscosity, specific heat and
// conductivity of every fluid cell of the current block from the medium's correlations, and
// the model-wide gas pressure of a closed model. Called by the run every pass.
#pragma once

#include "properties/gas_state.hpp"  // Calc_GasPressure

namespace solver {

// The current block's cells and REGIONs, then the model's cut and full cells (hybrid records).
void Calc_FluidProps();

}  // namespace solver
