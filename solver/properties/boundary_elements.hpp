// The per-step update of a block's boundary elements in a transient run: every element value
// given as a function of time is brought to the model time (outside pressures and temperatures,
// plate, wall, body and mass-source temperatures), then the densities that follow from them are
// refreshed: the ghost cells behind openings, vents and enclosure fans (Calc_ElemRho, also
// called once per block at set-up) and the fluid of every mass source (Msrc_UpdateDensity).
// Update_BndElems and Calc_ElemRho are declared in properties/thermal_elements.hpp.
#pragma once

namespace solver {

// Density of the fluid of each mass source of the current block: a source injects at its own
// temperature, a sink draws the fluid of the adjacent cell layer on its side; the gauge pressure
// is the face mean (not added inside a gas REGION); liquids at T_ref.
void Msrc_UpdateDensity();

}  // namespace solver
