// Small shared services: per-block slots of saved 3-D fields (flow stage and eddy-viscosity
// models store, the result writer reads), the model-wide number of a cell (rows of the
// multigrid matrix), the queries on block 1's hybrid cells, and the release of the
// triangle-cell arrays of the result output at the end of the run.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/offset_vector.hpp"

namespace solver {

struct ScratchSlot {
  bool stored = false;
  int i1 = 0, i2 = 0, j1 = 0, j2 = 0, k1 = 0, k2 = 0;
  std::vector<double> values;  // i fastest
};

struct SavedFields {
  BlockTable<std::array<ScratchSlot, 6>> slots;  // slot n at [n - 1]
  BlockTable<std::int32_t> BlockCellOffset;      // cells of all blocks before each block
};

SavedFields& saved_fields();
void reset_saved_fields();

// Stores a copy of `source` (bounds i1..i2, j1..j2, k1..k2, i fastest) in slot n (1..6) of the
// current block; other slot numbers store nothing.
void Get_Scratch3D(int n, int i1, int i2, int j1, int j2, int k1, int k2, const double* source);
// Fills BlockCellOffset from the block sizes.
void Set_BlockCellOffsets();
// Model-wide number of cell (i, j, k) of block ib, 1 .. total cells without gaps.
std::int32_t Cell_GlobalIndex(std::int32_t ib, int i, int j, int k);

// First record of `kind` in the hybrid chain of block-1 cell (i, j, k), or 0.
std::int32_t Find_HybridCell(std::int32_t kind, int i, int j, int k);
bool Is_HybridCell(int i, int j, int k);
// Open fraction (0..1) of the low (mode 1) or high face of cell (i, j, k) normal to axis d.
double Face_OpenFraction(int d, int mode, int i, int j, int k);

// Triangle-cell arrays of the result output (allocated by its set-up, released at the end).
struct TricellPlotArrays {
  std::vector<std::int32_t> table;  // MaxN_TRIEL rows of 9
  std::vector<double> values;       // MaxN_TRIEL
};
TricellPlotArrays& tricell_plot_arrays();
void Free_TricellPlotArrays();

}  // namespace solver
