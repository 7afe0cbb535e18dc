// A box's six faces (face n = 2 axis + side, each with its outward normal before its four
// corners, counter-clockwise seen from outside) and its twelve edges into a sink (Normal,
// Vertex), as the 3D view draws, lists and picks boxes; and a box that cut-outs split, as the
// pieces they leave: each piece's faces, and the outline of the whole.
#pragma once

#include <cstdint>

#include "common/model-base/geometry.hpp"
#include "common/model-base/split_box.hpp"

namespace modeller::ui {

inline common::TBox3D Moved(const common::TBox3D& b, const common::TPoint3D& by) {
  return {b.xmin + by.x, b.ymin + by.y, b.zmin + by.z, b.xmax + by.x, b.ymax + by.y, b.zmax + by.z};
}

// Into a batch of quads; face n only when bit n of `faces` is set.
template <class Sink>
void EmitBoxFaces(const common::TBox3D& b, Sink& sink, std::uint32_t faces = common::box_flags::kFaceBits) {
  const double lo[3] = {b.xmin, b.ymin, b.zmin}, hi[3] = {b.xmax, b.ymax, b.zmax};
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (int side = 0; side < 2; ++side) {
      if (((faces >> (2 * axis + side)) & 1u) == 0) continue;
      double n[3] = {0, 0, 0};
      n[axis] = side == 0 ? -1 : 1;
      sink.Normal(n);
      double p[3];
      p[axis] = side == 0 ? lo[axis] : hi[axis];
      // Counter-clockwise seen from outside.
      const double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int k = 0; k < 4; ++k) {
        const int kk = side == 0 ? 3 - k : k;
        p[u] = corners[kk][0] == 0 ? lo[u] : hi[u];
        p[v] = corners[kk][1] == 0 ? lo[v] : hi[v];
        sink.Vertex(p);
      }
    }
  }
}

// The bit of the edge along `axis` from the box corner `from` (its lower end) in a piece's flag
// word (corner bit 0 the x maximum, bit 1 y, bit 2 z).
constexpr int BoxEdgeBit(int axis, int from) {
  constexpr int kBits[3][8] = {{8, 0, 9, 0, 11, 0, 10, 0}, {12, 15, 0, 0, 13, 14, 0, 0}, {16, 17, 19, 18, 0, 0, 0, 0}};
  return kBits[axis][from];
}

// Into a batch of lines; only the edges whose bits `edges` sets.
template <class Sink>
void EmitBoxEdges(const common::TBox3D& b, Sink& sink, std::uint32_t edges = common::box_flags::kAllFacesAndEdges) {
  const double lo[3] = {b.xmin, b.ymin, b.zmin}, hi[3] = {b.xmax, b.ymax, b.zmax};
  for (int axis = 0; axis < 3; ++axis)
    for (int k = 0; k < 4; ++k) {
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      const int from = ((k & 1) ? 1 << u : 0) | ((k & 2) ? 1 << v : 0);
      if (((edges >> BoxEdgeBit(axis, from)) & 1u) == 0) continue;
      double p[3];
      p[u] = (k & 1) ? hi[u] : lo[u];
      p[v] = (k & 2) ? hi[v] : lo[v];
      p[axis] = lo[axis];
      sink.Vertex(p);
      p[axis] = hi[axis];
      sink.Vertex(p);
    }
}

// The pieces the cut-outs leave of a box, moved by `by`, each piece's faces by its flags: a hole
// shows what lies behind it and its walls; nothing where everything was cut away.
template <class Sink>
void EmitPieceFaces(const common::TSplitBox& split, const common::TPoint3D& by, Sink& sink) {
  for (const common::TBoxNode& piece : split.Pieces())
    EmitBoxFaces(Moved(piece.box, by), sink, piece.flags & common::box_flags::kFaceBits);
}

// The outline of those pieces: the edges they leave on the surface, the stretches two pieces
// share left out; pieces not yet outlined (while a drag holds the splitting back) by their own
// edges.
template <class Sink>
void EmitOutline(const common::TSplitBox& split, const common::TPoint3D& by, Sink& sink) {
  if (!split.Edges().empty()) {
    for (const common::TBoxEdge& e : split.Edges()) {
      const double a[3] = {e.start.x + by.x, e.start.y + by.y, e.start.z + by.z};
      const double b[3] = {e.end.x + by.x, e.end.y + by.y, e.end.z + by.z};
      sink.Vertex(a);
      sink.Vertex(b);
    }
    return;
  }
  for (const common::TBoxNode& piece : split.Pieces()) EmitBoxEdges(Moved(piece.box, by), sink, piece.flags);
}

}  // namespace modeller::ui
