// The turn that stands an arrow drawn along +z (the gravity arrow of the 3D view) along a
// direction: an angle in degrees about an axis, as glRotate takes it.
#pragma once

#include "common/model-base/geometry.hpp"

namespace modeller {

struct ArrowTurn {
  common::TPoint3D direction{0, 0, 1};  // of unit length
  double angle = 0;                     // degrees
  common::TPoint3D axis{1, 0, 0};
};

// A direction shorter than 1e-15 leaves the arrow upright; one straight down -z turns it half
// round about x (the axis across z and the direction is none there).
ArrowTurn TurnArrowTo(double x, double y, double z);

}  // namespace modeller
