// Viscous dissipation: the heat that viscous stresses release in a cell of flowing medium.
#pragma once

#include "heat/heat_block.hpp"

namespace solver::heat {

// Dissipation per unit volume (W/m3) of cell (i, j, k) of the current block for viscosity m.
// A cell beside a wall takes it from the wall shear stress of each axis that has a wall face
// (tau^2 / m); any other cell from the rate of strain of its face velocities. 0 when m <= 0.
double Calc_Dissipation(const HeatBlock& h, int i, int j, int k, double m);

// The viscosity the dissipation uses in cell p: mu less the model's turbulent level for the
// constant-viscosity turbulence model.
double Dissipation_Viscosity(std::int64_t p);

}  // namespace solver::heat
