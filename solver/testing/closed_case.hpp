// Test support: the closed-box case, a block of n x n x n unit cells with a wall on each of its
// six faces, the smallest case whose runs write and restart from field files.
#pragma once

#include "testing/case_writer.hpp"

namespace solver::testing {

// Puts one wall element on each of the six faces of a block of n x n x n cells.
void enclose(CaseSpec& desc, int n);
// The minimal case on one block of n x n x n cells over the unit cube, enclosed.
CaseSpec closed_case(int n = 2);

}  // namespace solver::testing
