// Whether the solvers take their five-point form on a one-layer system that couples nothing
// across its layer (and the heat step its one-layer assembly). The form gives the
// three-dimensional kernels' results bit for bit; the switch is there to compare the two.
#pragma once

namespace solver::linear {

// On unless switched off for this process (every solve and run after the call takes it).
bool OneLayerForm();
void Set_OneLayerForm(bool on);

}  // namespace solver::linear
