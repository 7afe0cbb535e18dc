// The world axis that a local axis of an object's placement lies along, and whether it points
// down that axis (placements turn by quarter turns only).
#pragma once

#include <cmath>

#include "common/model-base/transform.hpp"

namespace modeller {

struct WorldAxis {
  int axis = 0;
  bool reversed = false;
};

inline WorldAxis WorldAxisOf(const common::CTransform& t, int local) {
  double v[3] = {0, 0, 0}, w[3];
  v[local] = 1;
  common::ApplyAxisRotation(v, t.Rot, w);
  int axis = 0;
  for (int i = 1; i < 3; ++i)
    if (std::fabs(w[i]) > std::fabs(w[axis])) axis = i;
  return {axis, w[axis] < 0};
}

}  // namespace modeller
