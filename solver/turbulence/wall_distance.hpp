// Distance of every fluid cell of the current block to the nearest wall, for the turbulence
// models; computed once at start-up.
#pragma once

namespace solver {

void CALCDISTANCE();

}  // namespace solver
