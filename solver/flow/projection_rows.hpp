// The projection's face velocities along one row of faces, in vector lanes.
#pragma once

#include <cstdint>

#include "flow/flow_arrays.hpp"

namespace solver::flow {

// The faces i = lo..hi of a row normal to axis d (every pointer at the row's cell 0, the cell
// across face i at i + s): each velocity corrected by the pressure correction's difference and
// stored as UPDATEPROJECT's per-face loop stores it, for a block without cut cells.
// area_row is the inverse face area where it does not vary along the row (d == 0), else the
// factor that multiplies rdx[i].
struct ProjectionRow {
  PoolReal* vel;
  const PoolReal *tau, *rho, *delta, *coupling;
  const std::int32_t* tri;
  std::int64_t s;
  int d, lo, hi;
  bool steady;
  double step, vlimit, area_row;
  const double* rdx;
};

// The first face of the row whose corrected velocity is beyond vlimit (-1: none) and that velocity.
struct ProjectionRowLimit {
  int face = -1;
  double value = 0.0;
};

ProjectionRowLimit Project_FaceRow(const ProjectionRow& row);

}  // namespace solver::flow
