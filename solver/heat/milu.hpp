// Modified incomplete-LU factor of the current block's heat system for the BiCGStab solve:
// no fill-in is kept and a share of every dropped fill-in term is added to the pivot.
#pragma once

namespace solver::heat {

// The share of the dropped fill-in that goes back on the pivots. All of it keeps every row sum
// but drives the pivots toward zero where the steady rows barely dominate, and BiCGStab took
// twice the iterations on the turbulent fan box; none of it (the plain factor) lies between the
// two. With couplings of one sign a smaller share takes less from each pivot. Measured from 0 to
// 1 on the fan box and the enclosures: 0.9 takes the fewest iterations on the enclosures and
// near the fewest on the fan box.
inline constexpr double kMiluFillShare = 0.9;

// bph: modified pivots (1 in the ghost layers); bwh, bsh, buh: the lower factors (awh, ash,
// adh over the pivot of the west, south and down cell); the upper factors are aeh, anh, auh.
// Pipelined over the planes with the line-progress table: the same result for any thread count.
void PRECONDMILU(double fill_share = kMiluFillShare);

}  // namespace solver::heat
