// Modified incomplete-LU factor of the current block's heat system for the BiCGStab solve:
// no fill-in is kept and every dropped fill-in term is added to the pivot.
#pragma once

namespace solver::heat {

// The share of the dropped fill-in that goes back on the pivots: all of it, so every row sum is
// kept (the factor's designed form). A smaller share was measured on the turbulent fan box and
// the enclosures (0.9 took about half the BiCGStab iterations there; the benchmark's README) and
// is left to the callers that try it; the plain factor is the share 0.
inline constexpr double kMiluFillShare = 1.0;

// bph: modified pivots (1 in the ghost layers); bwh, bsh, buh: the lower factors (awh, ash,
// adh over the pivot of the west, south and down cell); the upper factors are aeh, anh, auh.
// Pipelined over the planes with the line-progress table: the same result for any thread count.
void PRECONDMILU(double fill_share = kMiluFillShare);

}  // namespace solver::heat
