// Conjugate-gradient solve of one REGION group's pressure correction on its box, with the
// block's incomplete-Cholesky factor restricted to the group's cells as preconditioner. The
// box's outer layer of delta holds fixed boundary values.
#pragma once

#include <cstdint>
#include <span>

namespace solver {

// Solves group ig of block ib in its record (arrays ap .. au, factor, RHS_bb, delta, four work
// arrays). nI, nJ, nK are the box's cell counts plus one; dx, dy, dz start at the width of the
// cell before the box's first cell. Prints one line per iteration when advDiag > 1; stops the
// run (code 50) when the iteration limit is reached.
void cg13_FR(std::int32_t ib, std::int32_t nI, std::int32_t nJ, std::int32_t nK, std::int32_t ig,
             std::int32_t advDiag, std::int32_t iterationNumber, std::span<const double> dx,
             std::span<const double> dy, std::span<const double> dz, double intIterPrec, double dt);

}  // namespace solver
