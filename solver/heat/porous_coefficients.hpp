// Conjugate porous bodies of the current block: their pseudo time step, scale and sources,
// the exchange of a heat-sink body with its base, and the convection and conduction of every
// face of the body's cells along x, y and z (the end faces included); after the solve, the
// face fluxes of those faces.
#pragma once

#include "heat/heat_block.hpp"

namespace solver::heat {

void Coef_PVR(const HeatBlock& h);
// Face fluxes inside and at the ends of every conjugate porous body (faces toward plain fluid
// are the fluid lines').
void Porous_Fluxes(const HeatBlock& h);

}  // namespace solver::heat
