// For_SurfaceFaces of rad_surfaces.hpp.
#pragma once

#include <cstdlib>

#include "state/grid_block.hpp"

namespace solver {

template <typename Visit>
void For_SurfaceFaces(const FaceElem& f, std::int32_t ib, Visit&& visit) {
  const BlockMetrics& m = grid().metrics[ib];
  const int axis = std::abs(f.orient) - 1;
  const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
  const OffsetVector<double>* width[3] = {&m.dx, &m.dy, &m.dz};
  const bool faces_up = f.orient > 0;
  for (int u = f.aMin; u <= f.aMax; ++u)
    for (int v = f.bMin; v <= f.bMax; ++v) {
      int face[3], cell[3];
      face[axis] = f.plane;
      face[a1] = cell[a1] = u;
      face[a2] = cell[a2] = v;
      cell[axis] = faces_up ? f.plane + 1 : f.plane;
      const double area = (*width[a1])[u] * (*width[a2])[v];
      visit(RadCellFace{cell[0], cell[1], cell[2], 2 * axis + (faces_up ? 0 : 1), face[0], face[1], face[2], area});
    }
}

}  // namespace solver
