// The face lists of the zonal interfaces between nested blocks and the blocks around them,
// with their area and reciprocity checks. main calls Zonal_Interfaces(1) and then (2) once
// at start-up when the grid has more than one block.
#pragma once

#include <cstdint>

namespace solver {

// Pass 1 builds ZonalIfaces (and copies parent solids into overlap layers, and writes each
// interface cell's entry number into idGrdBlk); any other pass builds ZonalIfacesOuter.
void Zonal_Interfaces(std::int32_t pass);

// Every connection of ZonalIfaces must have its reverse with the same shared area; a
// one-sided connection prints its faces and stops with code 999.
void Dump_IfaceCells();

// The interface-cell estimate of the warning (sum over records of their largest side).
std::int64_t Zonal_CellEstimate();

}  // namespace solver
