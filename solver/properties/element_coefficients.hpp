// Per-block coefficients of the elements: the resistance coefficients of porous bodies, vents
// and perforated plates from their tables, the conductivities of solid and porous cells, and the
// heat-sink coefficients of porous elements. Called by the run every pass on the current block.
#pragma once

#include "properties/conductivity.hpp"  // Calc_Conductivity

namespace solver {

void Calc_ResistCoef();
void Calc_ElemCoef();

}  // namespace solver
