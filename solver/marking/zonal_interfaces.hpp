// The face lists of the zonal interfaces between nested blocks and the blocks around them,
// with their area check; the last step checks that the lists mirror each other
// (Check_IfaceCells). main calls Zonal_Interfaces(1) and then (2) once at start-up when the
// grid has more than one block.
#pragma once

#include <cstdint>

namespace solver {

// Pass 1 builds ZonalIfaces (and copies parent solids into overlap layers, and writes each
// interface cell's entry number into idGrdBlk); any other pass builds ZonalIfacesOuter.
void Zonal_Interfaces(std::int32_t pass);

// The interface-cell estimate of the warning (sum over records of their largest side).
std::int64_t Zonal_CellEstimate();

}  // namespace solver
