// Where a pick ray of the 3D view enters a box, and through which face (face n = 2 axis + side:
// a ray looking along -y enters through the y-maximum face, 3).
#pragma once

#include "common/model-base/geometry.hpp"
#include "modeller/views/camera_3d.hpp"

namespace modeller {

// The ray parameter (distance from its origin) where it enters the box, or infinity when it
// misses. `face`: the face it enters through, -1 when the ray starts inside the box.
double RayBoxEntry(const PickRay& ray, const common::TBox3D& box, int* face = nullptr);

}  // namespace modeller
