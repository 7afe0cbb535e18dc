// Compact thermal models (six-node resistor networks standing for IC packages) in the heat
// system of the current block: the network is built from the package's face terms and factored
// once, solved every assembly with the package power at the junction, the package cells are
// held at the node temperatures and the heat the surface nodes pass out is released, relaxed,
// into the cells around the package.
#pragma once

#include <cstdint>

namespace solver::heat {

// Clears the face accumulators of every model of the current block (before each assembly).
void Clear_DelphiFaces();
void Assemble_Delphi();

}  // namespace solver::heat
