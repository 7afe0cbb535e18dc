// Shared pieces of the frame's node passes: views of the current block's code and pool arrays,
// code-word kinds, the no-value NaN and the block's dimensions.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "codes/code_word.hpp"
#include "numkit/field_view.hpp"
#include "numkit/ic13_kernels.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"

namespace solver {

using CodeView = FieldView<const std::int32_t>;

// The quiet NaN with the sign bit set: a node without a meaningful value.
inline double No_Value() { return -std::numeric_limits<double>::quiet_NaN(); }

struct BlockCodes {
  CodeView cell, fx, fy, fz, tri, grd;
  static BlockCodes current() {
    return {IntField(IntArray::idCell), IntField(IntArray::idFaceX), IntField(IntArray::idFaceY),
            IntField(IntArray::idFaceZ), IntField(IntArray::idTri), IntField(IntArray::idGrdBlk)};
  }
  // Face code of axis a (0 x, 1 y, 2 z) at slot (i, j, k).
  std::int32_t face(int a, int i, int j, int k) const { return a == 0 ? fx(i, j, k) : a == 1 ? fy(i, j, k) : fz(i, j, k); }
  // idGrdBlk read as a logical: all bits set.
  bool covered(int i, int j, int k) const { return (grd(i, j, k) & 1) != 0; }
  // Element (0, 0, 0) of the face codes of axis a.
  const std::int32_t* face_data(int a) const { return a == 0 ? fx.data() : a == 1 ? fy.data() : fz.data(); }
};

// The element steps along x, y and z of the current block's arrays. Every code and pool array of
// a block has the block's shape with its ghost layer, so one offset reaches the same slot in all
// of them: the node passes walk offsets instead of rebuilding index triples at every value (the
// unoptimised sanitizer build pays a checked call for each of those).
struct BlockSteps {
  std::ptrdiff_t s[3];
  explicit BlockSteps(const CodeView& v) : s{1, v.row_stride(), v.plane_stride()} {}
};

struct BlockSize {
  int ni, nj, nk;
  static BlockSize current() {
    const GridBlock& g = grid();
    return {g.Ni[g.CurBlock], g.Nj[g.CurBlock], g.Nk[g.CurBlock]};
  }
  int n(int a) const { return a == 0 ? ni : a == 1 ? nj : nk; }
};

// Whether the current block is large enough for its passes to wake a thread team (results are
// the same either way).
inline bool Parallel_Block() {
  const GridBlock& g = grid();
  return linear::block_takes_teams(g.Ni[g.CurBlock], g.Nj[g.CurBlock], g.Nk[g.CurBlock]);
}

inline const BlockMetrics& Current_Metrics() { return grid().metrics[grid().CurBlock]; }

inline constexpr double kTiny = 2.2250738585072014e-308;
inline constexpr double kHuge = 1.7976931348623157e308;

}  // namespace solver

namespace solver {

// The pool array that holds frame data of `a` in block ib (the current block by default). An
// array that this run's task leaves out shares the pool's all-zero array; the frame then keeps
// its data in a buffer of its own, so that no two variables write the same storage.
PoolView Node_Array(DoubleArray a, std::int32_t ib);
PoolView Node_Array(DoubleArray a);
// Sets the ghost cells of array `a` of the current block at its zonal interfaces to the
// weighted values of the neighbouring blocks' cells (nothing in a model of one block).
void Fill_ZonalGhosts(DoubleArray a);
// Zeroes the frame's own buffers (at the start of every frame).
void Reset_NodeArrays();

}  // namespace solver
