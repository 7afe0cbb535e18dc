// A box's six faces (face n = 2 axis + side, each with its outward normal before its four
// corners, counter-clockwise seen from outside) and its twelve edges into a sink (Normal,
// Vertex), as the 3D view draws, lists and picks boxes.
#pragma once

#include "common/model-base/geometry.hpp"

namespace modeller::ui {

// Into a batch of quads.
template <class Sink>
void EmitBoxFaces(const common::TBox3D& b, Sink& sink) {
  const double lo[3] = {b.xmin, b.ymin, b.zmin}, hi[3] = {b.xmax, b.ymax, b.zmax};
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (int side = 0; side < 2; ++side) {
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

// Into a batch of lines.
template <class Sink>
void EmitBoxEdges(const common::TBox3D& b, Sink& sink) {
  const double lo[3] = {b.xmin, b.ymin, b.zmin}, hi[3] = {b.xmax, b.ymax, b.zmax};
  for (int axis = 0; axis < 3; ++axis)
    for (int k = 0; k < 4; ++k) {
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      double p[3];
      p[u] = (k & 1) ? hi[u] : lo[u];
      p[v] = (k & 2) ? hi[v] : lo[v];
      p[axis] = lo[axis];
      sink.Vertex(p);
      p[axis] = hi[axis];
      sink.Vertex(p);
    }
}

}  // namespace modeller::ui
