// Recirculating units: the return temperature of each supply mass source from the face
// temperatures of its inlets, the supply temperature of its linear law, and the iteration of
// the temperature-controlled (TC) units, whose supply temperatures are chosen together so that
// each return temperature meets its set-point: after the flow has converged, one experiment per
// unit and one at the reference temperature give an affine response model, which is solved for
// the set-points; a unit that would have to heat, or to cool beyond its design difference,
// follows its linear law instead. Solv_TC_Alg (properties/thermal_elements.hpp) runs once per
// pass over all blocks.
#pragma once

#include <cstdint>
#include <string>

namespace solver {

// Change measure of the TC iteration of the last pass (", eTC  :" of the heat balance).
double TcError();

// The console line of a settled state: "  TC alg: Nii = " with the iterations since the last
// experiment change and the mean change of the return temperatures.
std::string TC_Line(std::int32_t iterations, double mean_change);

}  // namespace solver
