// The heat step's form for a block of one cell layer between symmetry planes (a plane model):
// the fluid's conduction and convection across the layer are not formed (both its faces are
// adiabatic), and the solvers take their five-point form on a system that couples nothing
// across the layer (linear/one_layer_form.hpp, whose switch turns both off).
#pragma once

#include <cstdint>

namespace solver::heat {

// Whether the fluid's lines across the layer of block ib may be left out of the assembly.
bool Fluid_LayerFree(std::int32_t ib);

// Whether the heat system's rows on the ghost planes across the layer (k = 0 and 2) are neither
// formed nor read: a block of that form whose inner cells are all plain fluid. Nothing then
// needs them cleared a pass (every stage forms the inner rows, the solvers sweep the plane).
bool System_GhostPlanesUnread(std::int32_t ib);

}  // namespace solver::heat
