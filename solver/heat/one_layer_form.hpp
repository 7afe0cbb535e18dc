// The heat step's form for a block of one cell layer between symmetry planes (a plane model):
// the fluid's conduction and convection across the layer are not formed (both its faces are
// adiabatic), and the solvers take their five-point form on a system that couples nothing
// across the layer (linear/one_layer_form.hpp, whose switch turns both off).
#pragma once

#include <cstdint>

namespace solver::heat {

// Whether the fluid's lines across the layer of block ib may be left out of the assembly.
bool Fluid_LayerFree(std::int32_t ib);

}  // namespace solver::heat
