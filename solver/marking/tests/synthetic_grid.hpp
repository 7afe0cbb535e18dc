// Small synthetic blocks for the marking tests: face coordinates 0..N per axis, ghost faces
// one cell width beyond, centres and widths derived as the grid reader derives them.
#pragma once

#include <cstdint>
#include <vector>

#include "codes/code_word.hpp"
#include "elements/zonal_lists.hpp"
#include "errors/error_stop.hpp"
#include "marking/block_bounds.hpp"
#include "marking/grid_search.hpp"
#include "marking/marking_data.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver::testing_grid {

inline std::vector<double> Uniform(double lo, double hi, int n) {
  std::vector<double> f(static_cast<std::size_t>(n + 1));
  for (int i = 0; i <= n; ++i) f[static_cast<std::size_t>(i)] = lo + (hi - lo) * i / n;
  return f;
}

inline void Fill_Axis(OffsetVector<double>& F, OffsetVector<double>& C, OffsetVector<double>& W,
                      const std::vector<double>& faces) {
  const long n = static_cast<long>(faces.size()) - 1;
  F.assign(-1, n + 1);
  for (long i = 0; i <= n; ++i) F[i] = faces[static_cast<std::size_t>(i)];
  F[-1] = F[0] - (F[1] - F[0]);
  F[n + 1] = F[n] + (F[n] - F[n - 1]);
  C.assign(0, n + 1);
  W.assign(0, n + 1);
  for (long i = 0; i <= n + 1; ++i) {
    C[i] = 0.5 * (F[i - 1] + F[i]);
    W[i] = F[i] - F[i - 1];
  }
}

// Starts a grid of nblocks blocks with every table reset.
inline void Start_Grid(std::int32_t nblocks) {
  reset_grid();
  reset_marking();
  reset_zonal();
  reset_error_context();
  grid().NBlocks = nblocks;
  AllocateNumbers();
  Allocate_MarkingData();
  Allocate_ZonalTables(nblocks);
}

inline void Set_Block(std::int32_t b, const std::vector<double>& xs, const std::vector<double>& ys,
                      const std::vector<double>& zs) {
  GridBlock& g = grid();
  g.Ni[b] = static_cast<std::int32_t>(xs.size()) - 1;
  g.Nj[b] = static_cast<std::int32_t>(ys.size()) - 1;
  g.Nk[b] = static_cast<std::int32_t>(zs.size()) - 1;
  BlockMetrics& m = g.metrics[b];
  Fill_Axis(m.x, m.xc, m.dx, xs);
  Fill_Axis(m.y, m.yc, m.dy, ys);
  Fill_Axis(m.z, m.zc, m.dz, zs);
  g.BlockArrayLength[b] = static_cast<std::int64_t>(g.Ni[b] + 2) * (g.Nj[b] + 2) * (g.Nk[b] + 2);
}

// Creates the array pools for the blocks set so far (all arrays zero) and the zonal records.
inline void Start_Pools() {
  reset_pools();
  Number_FieldArrays();
  Calc_PoolSizes();
  Allocate_Pools();
  Make_Ptrs();
  AllocateGrdblks();
  Set_ProbeStepsFromGrid();
}

inline void Set_Record(std::int32_t m, std::int32_t parent, std::array<std::int32_t, 6> box, std::int32_t type,
                       std::int32_t extra = 0) {
  zonal().GrdBlk[m] = GrdBlkRecord{parent, box[0], box[1], box[2], box[3], box[4], box[5], type, extra};
}

// Fills a box of block b's idCell with one word.
inline void Fill_Cells(std::int32_t b, std::array<int, 6> box, std::int32_t word) {
  FieldView<std::int32_t> cells = IntField(IntArray::idCell, b);
  for (int k = box[4]; k <= box[5]; ++k)
    for (int j = box[2]; j <= box[3]; ++j)
      for (int i = box[0]; i <= box[1]; ++i) cells(i, j, k) = word;
}

// Parent of 4 x 4 x 4 unit cells and a nested block of half-width cells over parent cells
// 2..3 on every axis, without overlap layers: grid, pools and records, not yet prepared.
inline void Start_HalfCellNest() {
  Start_Grid(2);
  Set_Block(1, Uniform(0, 4, 4), Uniform(0, 4, 4), Uniform(0, 4, 4));
  Set_Block(2, Uniform(1, 3, 4), Uniform(1, 3, 4), Uniform(1, 3, 4));
  Start_Pools();
  Set_Record(1, 0, {1, 4, 1, 4, 1, 4}, 1);
  Set_Record(2, 1, {2, 3, 2, 3, 2, 3}, 4);
}

// Parent of 6 x 6 x 6 unit cells and a zonal nested block over parent cells 3..4 whose outer
// cells (faces 1..2 and 4..5) are overlap layers: grid, pools and records, not yet prepared.
inline void Start_OverlapNest() {
  Start_Grid(2);
  Set_Block(1, Uniform(0, 6, 6), Uniform(0, 6, 6), Uniform(0, 6, 6));
  const std::vector<double> faces = {1, 2, 2.5, 3, 3.5, 4, 5};
  Set_Block(2, faces, faces, faces);
  Start_Pools();
  Set_Record(1, 0, {1, 6, 1, 6, 1, 6}, 1);
  Set_Record(2, 1, {3, 4, 3, 4, 3, 4}, 1);
}

// The start-up steps between the marking and the interface lists: snapping, covered parent
// cells, block-interface faces of the nested blocks.
inline void Prepare_Nested(std::int32_t nblocks) {
  for (std::int32_t b = 2; b <= nblocks; ++b) {
    grid().CurBlock = b;
    Select_Block(b);
    Snap_BlockBounds();
    const GrdBlkRecord& r = Block_Record(b);
    Fill_Cells(r.parent, {r.iMin, r.iMax, r.jMin, r.jMax, r.kMin, r.kMax}, Make_Code(kCellCovered, b));
  }
  for (std::int32_t b = 2; b <= nblocks; ++b) {
    grid().CurBlock = b;
    Select_Block(b);
    Mark_BlockBounds(IntField(IntArray::idFaceX, b), IntField(IntArray::idFaceY, b), IntField(IntArray::idFaceZ, b));
  }
}

}  // namespace solver::testing_grid
