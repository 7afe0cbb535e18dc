// The value orders of the object records: a box's six faces (x faces at i1 then i2, k outer and
// j inner; y faces at j1 then j2, i outer and k inner; z faces at k1 then k2, j outer and i
// inner), and the masked walk of a cut solid over the same box (its kept faces, then its cut
// planes). Boxes are in node numbers 1..N+1 of their grid.
#pragma once

#include <array>
#include <cstdint>

#include "results/tri_tables.hpp"

namespace solver {

using NodeBox = std::array<std::int32_t, 6>;

// visit(face 0..5, i, j, k) for every node of the box layout.
template <typename Visit>
void Walk_Box(const NodeBox& b, Visit visit) {
  const int lo[3] = {b[0], b[2], b[4]}, hi[3] = {b[1], b[3], b[5]};
  for (int side = 0; side < 2; ++side)
    for (int k = lo[2]; k <= hi[2]; ++k)
      for (int j = lo[1]; j <= hi[1]; ++j) visit(side, side ? hi[0] : lo[0], j, k);
  for (int side = 0; side < 2; ++side)
    for (int i = lo[0]; i <= hi[0]; ++i)
      for (int k = lo[2]; k <= hi[2]; ++k) visit(2 + side, i, side ? hi[1] : lo[1], k);
  for (int side = 0; side < 2; ++side)
    for (int j = lo[1]; j <= hi[1]; ++j)
      for (int i = lo[0]; i <= hi[0]; ++i) visit(4 + side, i, j, side ? hi[2] : lo[2]);
}

// visit(i, j, k) for the nodes of a cut solid of configuration `code` (0 a whole box) over the box.
template <typename Visit>
void Walk_CutSolid(const NodeBox& b, std::int32_t code, Visit visit) {
  const TriMask& m = kTriMasks[static_cast<std::size_t>(code >= 0 && code <= 52 ? code : 0)];
  const int lo[3] = {b[0], b[2], b[4]}, hi[3] = {b[1], b[3], b[5]};
  auto bit_of = [&](int i, int j, int k) {
    const int a = std::min(i - lo[0], 1), bb = std::min(j - lo[1], 1), c = std::min(k - lo[2], 1);
    return a + 2 * bb + 4 * c;
  };
  // Faces: the running corner moves on only at the face's first two nodes along both axes.
  for (int face = 0; face < 6; ++face) {
    if ((m.face >> face) & 1) continue;
    const int axis = face / 2;
    const int at = face % 2 ? hi[axis] : lo[axis];
    const int outer = axis == 0 ? 2 : axis == 1 ? 0 : 1, inner = axis == 0 ? 1 : axis == 1 ? 2 : 0;
    int corner = 0;
    for (int o = lo[outer]; o <= hi[outer]; ++o)
      for (int n = lo[inner]; n <= hi[inner]; ++n) {
        int p[3];
        p[axis] = at, p[outer] = o, p[inner] = n;
        if (o - lo[outer] <= 1 && n - lo[inner] <= 1) corner = bit_of(p[0], p[1], p[2]);
        if ((m.node >> corner) & 1) visit(p[0], p[1], p[2]);
      }
  }
  for (int k = lo[2]; k <= hi[2]; ++k)
    for (int j = lo[1]; j <= hi[1]; ++j)
      for (int i = lo[0]; i <= hi[0]; ++i)
        if ((m.cut >> bit_of(i, j, k)) & 1) visit(i, j, k);
  if (code < 21 || code > 44) return;
  int count = 0;
  for (int k = lo[2]; k <= hi[2]; ++k)
    for (int j = lo[1]; j <= hi[1]; ++j)
      for (int i = lo[0]; i <= hi[0]; ++i, ++count)
        if (count < 32 && ((m.cut2 >> count) & 1)) visit(i, j, k);
}

}  // namespace solver
