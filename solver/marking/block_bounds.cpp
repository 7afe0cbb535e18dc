#include "marking/block_bounds.hpp"

#include <cmath>

#include "codes/code_word.hpp"
#include "elements/zonal_lists.hpp"
#include "marking/block_axes.hpp"

namespace solver {

void Snap_BlockBounds() {
  const std::int32_t b = grid().CurBlock;
  if (b <= 1) return;
  const GrdBlkRecord& rec = Block_Record(b);
  const std::int32_t d = rec.parent;
  SideFlags& overlap = marking().BlkSideOverlap[b];
  SideFlags& onParent = marking().BlkSideOnParent[b];
  const std::int32_t lows[3] = {rec.iMin, rec.jMin, rec.kMin};
  const std::int32_t highs[3] = {rec.iMax, rec.jMax, rec.kMax};
  if (rec.grid_type() != GridType::zonal) {
    overlap = SideFlags{};
    for (int axis = 1; axis <= 3; ++axis) {
      auto& F = Faces_Along_Mut(b, axis);
      const auto& Fd = Faces_Along(d, axis);
      F[0] = Fd[lows[axis - 1] - 1];
      F[Cells_Along(b, axis)] = Fd[highs[axis - 1]];
    }
    return;
  }
  for (int axis = 1; axis <= 3; ++axis) {
    auto& F = Faces_Along_Mut(b, axis);
    auto& C = Centres_Along_Mut(b, axis);
    const auto& Fd = Faces_Along(d, axis);
    const auto& Cd = Centres_Along(d, axis);
    const std::int32_t n = Cells_Along(b, axis);
    const std::int32_t nd = Cells_Along(d, axis);
    const std::int32_t lo = lows[axis - 1], hi = highs[axis - 1];
    // A side is on the parent's boundary when its box starts at the parent's first cell (ends at
    // its last). The coordinates alone cannot tell: a box one cell from the boundary carries an
    // overlap layer whose outer face lies on that boundary.
    if (lo > 1 || std::fabs(F[0] - Fd[0]) > kCoordTol) {
      overlap[static_cast<std::size_t>(Low_Side(axis))] = 1;
      F[0] = Fd[lo - 2];
      F[1] = Fd[lo - 1];
      C[1] = Cd[lo - 1];
    } else {
      onParent[static_cast<std::size_t>(Low_Side(axis))] = -1;
    }
    if (hi < nd || std::fabs(F[n] - Fd[nd]) > kCoordTol) {
      overlap[static_cast<std::size_t>(High_Side(axis))] = 1;
      F[n - 1] = Fd[hi];
      F[n] = Fd[hi + 1];
      C[n] = Cd[hi + 1];
    } else {
      onParent[static_cast<std::size_t>(High_Side(axis))] = -1;
    }
  }
}

void Mark_BlockBounds(FieldView<std::int32_t> faceX, FieldView<std::int32_t> faceY, FieldView<std::int32_t> faceZ) {
  const GridBlock& g = grid();
  const int ni = g.cNi, nj = g.cNj, nk = g.cNk;
  auto mark = [](std::int32_t& word) {
    if (Code_Kind(word) == kFaceFree) word = kBlockInterfaceWord;
  };
  for (int i = 0; i <= ni; i += (ni > 0 ? ni : 1))
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j) mark(faceX(i, j, k));
  for (int j = 0; j <= nj; j += (nj > 0 ? nj : 1))
    for (int k = 1; k <= nk; ++k)
      for (int i = 1; i <= ni; ++i) mark(faceY(i, j, k));
  for (int k = 0; k <= nk; k += (nk > 0 ? nk : 1))
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) mark(faceZ(i, j, k));
}

void Mark_ExcludedCells(FieldView<std::int32_t> cellCodes, FieldView<std::int32_t> faceX,
                        FieldView<std::int32_t> faceY, FieldView<std::int32_t> faceZ,
                        FieldView<std::int32_t> grdBlk) {
  const GridBlock& g = grid();
  if (g.NBlocks == 1) return;
  const std::int32_t b = g.CurBlock;
  const int ni = g.cNi, nj = g.cNj, nk = g.cNk;
  auto iface = [](std::int32_t word) { return Code_Kind(word) == kFaceInterface; };
  const bool ox0 = Side_Overlap(b, kXLow) != 0, ox1 = Side_Overlap(b, kXHigh) != 0;
  const bool oy0 = Side_Overlap(b, kYLow) != 0, oy1 = Side_Overlap(b, kYHigh) != 0;
  const bool oz0 = Side_Overlap(b, kZLow) != 0, oz1 = Side_Overlap(b, kZHigh) != 0;
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        const bool excluded = Code_Kind(cellCodes(i, j, k)) == kCellCovered ||
                              (i == 1 && ox0 && iface(faceX(0, j, k))) || (i == ni && ox1 && iface(faceX(ni, j, k))) ||
                              (j == 1 && oy0 && iface(faceY(i, 0, k))) || (j == nj && oy1 && iface(faceY(i, nj, k))) ||
                              (k == 1 && oz0 && iface(faceZ(i, j, 0))) || (k == nk && oz1 && iface(faceZ(i, j, nk)));
        if (excluded) grdBlk(i, j, k) = -1;
      }
}

}  // namespace solver
