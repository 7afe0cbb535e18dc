// The output window of the current block's arrays: Prepare_OutputFields turns the solver's
// working arrays into output quantities in place (cell-centre velocities, absolute temperature,
// relative turbulent viscosity, y+), keeping copies in the scratch arrays; Restore_OutputFields
// puts the solver's values back. No solver step may run in between.
#pragma once

namespace solver {

// Sets the wall temperatures of the six faces of every SOLID of type 1 (prescribed temperature)
// or 3 (volumetric cold plate) of the current block to the solid's fixed temperature.
void Set_SolidWallTemps();

// Set_SolidWallTemps; delta, delta_u, delta_v, delta_w := th, u, v, w; th absolute (T_level in
// every cell when only the flow is solved); wall temperatures absolute; interior velocities
// averaged to the cell centres unless only heat is solved; with the turbulence switch on the
// viscosity is saved, and where density and molecular viscosity are positive mu becomes
// |mu - mu_GAS| / mu_GAS and the wall shear stresses become y+ = (d/2) sqrt(tau rho) / mu_GAS.
void Prepare_OutputFields();

// The inverse: u, v, w, th and the wall temperatures back from their copies (bit for bit), and with the turbulence switch on mu
// from its copy, the shear stresses from y+ and their ghost layers 0.
void Restore_OutputFields();

// The turbulence switch of the output: a turbulence model, heat not solved alone, no vacuum.
bool Output_TurbulenceOn();

}  // namespace solver
