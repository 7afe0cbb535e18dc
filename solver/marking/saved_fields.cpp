#include "marking/saved_fields.hpp"

#include "core/run_module.hpp"
#include <algorithm>
#include <cmath>

#include "codes/code_word.hpp"
#include "marking/marking_data.hpp"
#include "state/grid_block.hpp"
#include "stores/hybrid_cells.hpp"

namespace solver {
namespace {

RunModule<SavedFields> saved;
RunModule<TricellPlotArrays> tricell_arrays;

// Head of the hybrid chain of block-1 cell (i, j, k): the number of its first record, or 0.
std::int32_t chain_head(int i, int j, int k) {
  if (hybrid_cells().NHybridCells == 0 || grid().NBlocks < 1) return 0;
  const GridBlock& g = grid();
  const int ni = g.Ni[1], nj = g.Nj[1], nk = g.Nk[1];
  if (i < 0 || j < 0 || k < 0 || i > ni + 1 || j > nj + 1 || k > nk + 1) return 0;
  const std::size_t at = static_cast<std::size_t>(i + (ni + 2) * (j + static_cast<long>(nj + 2) * k));
  const auto& heads = marking().HybridChain;
  if (at >= heads.size() || heads[at] == 0) return 0;
  return Code_Index(heads[at]);
}

// First record of `kind` in the chain starting at `record`, or 0.
std::int32_t walk(std::int32_t record, std::int32_t kind) {
  HybridCells& h = hybrid_cells();
  // A chain never holds more records than the file: a longer walk would be a loop.
  for (std::int32_t steps = 0; record > 0 && record <= h.NHybridCells && steps <= h.NHybridCells; ++steps) {
    if (h(record).kind == kind) return record;
    record = h(record).next;
  }
  return 0;
}

}  // namespace

SavedFields& saved_fields() { return saved; }
void reset_saved_fields() {
  saved = SavedFields{};
  tricell_arrays = TricellPlotArrays{};
}

void Get_Scratch3D(int n, int i1, int i2, int j1, int j2, int k1, int k2, const double* source) {
  const GridBlock& g = grid();
  if (saved.slots.empty() && g.NBlocks > 0) saved.slots.assign(1, g.NBlocks);
  if (n < 1 || n > 6 || g.CurBlock < 1 || g.CurBlock > g.NBlocks) return;
  ScratchSlot& slot = saved.slots[g.CurBlock][static_cast<std::size_t>(n - 1)];
  if (!slot.stored) {
    slot = ScratchSlot{true, i1, i2, j1, j2, k1, k2, {}};
    slot.values.assign(static_cast<std::size_t>(std::max(0, i2 - i1 + 1)) * std::max(0, j2 - j1 + 1) *
                           std::max(0, k2 - k1 + 1),
                       0.0);
  }
  // Callers store the same bounds every time; copy only what fits the slot.
  const std::size_t count = std::min<std::size_t>(
      slot.values.size(),
      static_cast<std::size_t>(std::max(0, i2 - i1 + 1)) * std::max(0, j2 - j1 + 1) * std::max(0, k2 - k1 + 1));
  std::copy_n(source, count, slot.values.begin());
}

void Set_BlockCellOffsets() {
  const GridBlock& g = grid();
  saved.BlockCellOffset.assign(1, g.NBlocks, 0);
  std::int32_t before = 0;
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    saved.BlockCellOffset[ib] = before;
    before += g.Ni[ib] * g.Nj[ib] * g.Nk[ib];
  }
}

std::int32_t Cell_GlobalIndex(std::int32_t ib, int i, int j, int k) {
  const GridBlock& g = grid();
  return saved.BlockCellOffset[ib] + i + (j - 1) * g.Ni[ib] + (k - 1) * g.Ni[ib] * g.Nj[ib];
}

std::int32_t Find_HybridCell(std::int32_t kind, int i, int j, int k) { return walk(chain_head(i, j, k), kind); }

bool Is_HybridCell(int i, int j, int k) { return Find_HybridCell(1, i, j, k) != 0 || Find_HybridCell(5, i, j, k) != 0; }

double Face_OpenFraction(int d, int mode, int i, int j, int k) {
  if (hybrid_cells().NHybridCells == 0) return 1.0;
  const GridBlock& g = grid();
  const BlockMetrics& m = g.metrics[g.CurBlock];
  const std::int32_t kind = mode == 1 ? d + 1 : 1;
  int low[3] = {i, j, k}, high[3] = {i, j, k};
  if (mode == 1) {
    low[d - 1] -= 1;
  } else {
    high[d - 1] += 1;
  }
  const double area = d == 1 ? m.dy[j] * m.dz[k] : d == 2 ? m.dz[k] * m.dx[i] : m.dx[i] * m.dy[j];
  double result = 1.0;
  // The low-side cell's high face and the high-side cell's low face.
  const int sides[2][4] = {{low[0], low[1], low[2], 2 * (d - 1) + 1}, {high[0], high[1], high[2], 2 * (d - 1)}};
  for (const auto& side : sides) {
    const std::int32_t record = Find_HybridCell(kind, side[0], side[1], side[2]);
    if (record > 0 && area > 0.0)
      result = std::min(result, std::abs(hybrid_cells()(record).faceOpen[static_cast<std::size_t>(side[3])]) / area);
  }
  return result;
}

TricellPlotArrays& tricell_plot_arrays() { return tricell_arrays; }

void Free_TricellPlotArrays() {
  tricell_arrays.table = {};
  tricell_arrays.values = {};
}

}  // namespace solver
