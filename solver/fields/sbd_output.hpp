// The run's sub-domain boundary output: after the last field file, one file per sub-domain
// output element of the current block, from the block's fields and wall temperatures.
#pragma once

namespace solver {

// Writes the files of the current block's SBDOUT elements (grid().CurBlock).
void outputSBD();

}  // namespace solver
