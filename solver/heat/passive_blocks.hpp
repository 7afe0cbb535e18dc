// One heat step on the passive blocks alone, from block 1's solution. No run calls it yet; it
// is offered to the programs around the solver.
#pragma once

namespace solver {

// Carries p, u, v, w and th of block 1 and the wall values of every twinned solid into each
// passive block, solves one heat step on the passive blocks only and sets the temperatures
// around their solids and on their outer faces from block 1 again. Leaves SolvePass at 2 and
// the heat-only working copy off. Does nothing when the last active block is the last block.
void Solv_PassiveBlocks();

}  // namespace solver
