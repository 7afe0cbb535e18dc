// Modified incomplete-LU factor of the current block's heat system for the BiCGStab solve:
// no fill-in is kept and every dropped fill-in term is added to the pivot.
#pragma once

namespace solver::heat {

// bph: modified pivots (1 in the ghost layers); bwh, bsh, buh: the lower factors (awh, ash,
// adh over the pivot of the west, south and down cell); the upper factors are aeh, anh, auh.
// Pipelined over the planes with the line-progress table: the same result for any thread count.
void PRECONDMILU();

}  // namespace solver::heat
