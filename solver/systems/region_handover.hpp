// Hand-over of REGION cells between the block pressure system and their groups' own systems
// (the group records of the cell marking): the factor once at set-up, the matrix, right-hand
// side and solution around every pressure solve. Both act on the current block and return at
// once when it has no group.
#pragma once

#include <cstdint>

namespace solver {

// Moves the factor entries of REGION cells into arrays 5..11 of their group records and leaves
// identity entries in the block factor.
void Extract_RegionFactors();

// Mode 1: moves ap, aw, as, au, RHS_bb and delta of each group's cells and faces into arrays
// 1..4, 12, 13 and leaves identity rows in the block system. Mode 2: puts back the matrix and
// the solution (the right-hand side stays 0).
void Setup_RegionMatrix(std::int32_t mode);

}  // namespace solver
