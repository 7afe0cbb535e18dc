// Test support: the closed-box case, a block of n x n x n unit cells with a wall on each of its
// six faces, the smallest case whose runs write and restart from field files.
#pragma once

#include "testing/case_writer.hpp"

namespace solver::testing {

// Puts one wall element on each of the six faces of a block of n x n x n cells.
void enclose(CaseSpec& desc, int n);
// The minimal case on one block of n x n x n cells over the unit cube, enclosed.
CaseSpec closed_case(int n = 2);
// A transient closed-box run of `steps` time steps of 0.01 s that writes its field file (without
// flow or heat physics a steady run would converge at once, a transient one makes every step);
// `restart` reads the field file first.
CaseSpec writing_case(int steps, bool restart = false);

}  // namespace solver::testing
