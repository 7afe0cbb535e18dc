// Axis-indexed access to a block's sizes and coordinate tables (axis 1 x, 2 y, 3 z), so the
// marking routines handle the three directions with one code path.
#pragma once

#include <cstdint>

#include "marking/marking_data.hpp"
#include "numkit/field_view.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"

namespace solver {

inline std::int32_t Cells_Along(std::int32_t b, int axis) {
  const GridBlock& g = grid();
  return axis == 1 ? g.Ni[b] : axis == 2 ? g.Nj[b] : g.Nk[b];
}
// Face coordinates, indices -1..N+1.
inline const OffsetVector<double>& Faces_Along(std::int32_t b, int axis) {
  const BlockMetrics& m = grid().metrics[b];
  return axis == 1 ? m.x : axis == 2 ? m.y : m.z;
}
inline OffsetVector<double>& Faces_Along_Mut(std::int32_t b, int axis) {
  BlockMetrics& m = grid().metrics[b];
  return axis == 1 ? m.x : axis == 2 ? m.y : m.z;
}
// Cell centres, indices 0..N+1.
inline const OffsetVector<double>& Centres_Along(std::int32_t b, int axis) {
  const BlockMetrics& m = grid().metrics[b];
  return axis == 1 ? m.xc : axis == 2 ? m.yc : m.zc;
}
inline OffsetVector<double>& Centres_Along_Mut(std::int32_t b, int axis) {
  BlockMetrics& m = grid().metrics[b];
  return axis == 1 ? m.xc : axis == 2 ? m.yc : m.zc;
}
// Cell widths, indices 0..N+1.
inline const OffsetVector<double>& Widths_Along(std::int32_t b, int axis) {
  const BlockMetrics& m = grid().metrics[b];
  return axis == 1 ? m.dx : axis == 2 ? m.dy : m.dz;
}

// Overlap flag of a side of block b (0 when the tables are not allocated yet).
inline std::int32_t Side_Overlap(std::int32_t b, int side) {
  const auto& t = marking().BlkSideOverlap;
  return t.contains(b) ? t[b][static_cast<std::size_t>(side)] : 0;
}
inline std::int32_t Side_OnParent(std::int32_t b, int side) {
  const auto& t = marking().BlkSideOnParent;
  return t.contains(b) ? t[b][static_cast<std::size_t>(side)] : 0;
}
inline int Low_Side(int axis) { return 2 * (axis - 1); }
inline int High_Side(int axis) { return 2 * (axis - 1) + 1; }

// A cell (or face) index triple from the index along a normal axis and the two in-plane
// indices in cyclic order (normal x: j, k; normal y: k, i; normal z: i, j).
struct CellIndex {
  int i = 0, j = 0, k = 0;
};
inline CellIndex Cell_Of(int axis, int n, int a, int b) {
  if (axis == 1) return {n, a, b};
  if (axis == 2) return {b, n, a};
  return {a, b, n};
}
inline int Index_Along(const CellIndex& c, int axis) { return axis == 1 ? c.i : axis == 2 ? c.j : c.k; }
inline int First_InPlane(int axis) { return axis % 3 + 1; }
inline int Second_InPlane(int axis) { return (axis + 1) % 3 + 1; }
// The face-word array of the faces normal to an axis.
inline IntArray Face_Array(int axis) {
  return axis == 1 ? IntArray::idFaceX : axis == 2 ? IntArray::idFaceY : IntArray::idFaceZ;
}

// Visits the outer faces of the current block side by side (x low, x high, y low, .., z high)
// with each face's word, its face index and the index of the cell inside it, until a visit
// returns true; tells whether one did.
template <typename Visit>
bool Any_OuterFace(FieldView<std::int32_t> faceX, FieldView<std::int32_t> faceY, FieldView<std::int32_t> faceZ,
                   Visit visit) {
  const GridBlock& g = grid();
  const int n[3] = {g.cNi, g.cNj, g.cNk};
  for (int axis = 1; axis <= 3; ++axis) {
    const FieldView<std::int32_t>& faces = axis == 1 ? faceX : axis == 2 ? faceY : faceZ;
    const int a = First_InPlane(axis), b = Second_InPlane(axis);
    for (int high = 0; high <= 1; ++high) {
      const int face = high ? n[axis - 1] : 0;
      const int inner = high ? n[axis - 1] : 1;
      for (int p = 1; p <= n[a - 1]; ++p)
        for (int q = 1; q <= n[b - 1]; ++q) {
          const CellIndex f = Cell_Of(axis, face, p, q);
          if (visit(faces(f.i, f.j, f.k), f, Cell_Of(axis, inner, p, q))) return true;
        }
    }
  }
  return false;
}

// Absolute coordinate tolerance between blocks and the zero guard.
inline constexpr double kCoordTol = 2e-14;
inline constexpr double kTinyReal = 2.2250738585072014e-308;

}  // namespace solver
