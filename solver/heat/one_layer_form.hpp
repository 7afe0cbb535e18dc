// The heat step's form for a block of one cell layer between symmetry planes (a plane model):
// the fluid's conduction and convection across the layer are not formed (both its faces are
// adiabatic), and a system that couples nothing across the layer is solved with five-point
// products and factor solves. The answers are those of the three-dimensional kernels on the
// same cells; the switch is there to compare the two forms.
#pragma once

#include <cstdint>

namespace solver::heat {

// The form is on unless switched off for this process (every run after the call takes it).
bool OneLayerForm();
void Set_OneLayerForm(bool on);

// Whether the fluid's lines across the layer of block ib may be left out of the assembly.
bool Fluid_LayerFree(std::int32_t ib);

}  // namespace solver::heat
