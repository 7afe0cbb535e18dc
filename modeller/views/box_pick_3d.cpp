#include "modeller/views/box_pick_3d.hpp"

#include <cmath>
#include <limits>
#include <utility>

namespace modeller {

double RayBoxEntry(const PickRay& ray, const common::TBox3D& b, int* face) {
  constexpr double kMiss = std::numeric_limits<double>::infinity();
  double t0 = 0, t1 = kMiss;
  int entry = -1;
  const double o[3] = {ray.origin.x, ray.origin.y, ray.origin.z},
               d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  for (int a = 0; a < 3; ++a) {
    if (std::fabs(d[a]) < 1e-300) {
      if (o[a] < b.min(a) || o[a] > b.max(a)) return kMiss;
      continue;
    }
    double ta = (b.min(a) - o[a]) / d[a], tb = (b.max(a) - o[a]) / d[a];
    if (ta > tb) std::swap(ta, tb);
    // The slab entered last is the face the ray comes in through: its far side when the ray
    // runs against the axis.
    if (ta > t0) t0 = ta, entry = 2 * a + (d[a] < 0 ? 1 : 0);
    t1 = std::min(t1, tb);
    if (t0 > t1) return kMiss;
  }
  if (face != nullptr) *face = entry;
  return t0;
}

}  // namespace modeller
