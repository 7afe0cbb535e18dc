// Reads the optional hybrid-cell file beside the grid file into the hybrid-cell store.
#pragma once

namespace solver {

// Without the file the run has no hybrid cells.
void Read_HybridCells();

}  // namespace solver
