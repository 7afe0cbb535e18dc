#include "modeller/objects/parametric/array_copies.hpp"

#include <cmath>

namespace modeller {

std::int64_t ArrayCopiesOf(std::int64_t x, std::int64_t y, std::int64_t z) {
  // None below 1: a file's negative counts would multiply past any integer too.
  if (x < 1 || y < 1 || z < 1) return 0;
  const double copies = static_cast<double>(x) * static_cast<double>(y) * static_cast<double>(z);
  return copies > static_cast<double>(kMaxArrayCopies) ? kMaxArrayCopies + 1 : x * y * z;
}

void StretchArrayCopies(CGroupObj& owner, std::int32_t generated, const std::int32_t counts[3], double pitch[3],
                        const double element[3], const double minimum[3], const double size[3]) {
  if (generated <= 1 || counts[0] < 1 || counts[1] < 1 || counts[2] < 1) return;
  if (generated > owner.GetChildCount()) return;
  for (int axis = 0; axis < 3; ++axis) {
    const std::int32_t n = counts[axis];
    if (size[axis] < minimum[axis] || n <= 1) continue;
    if (pitch[axis] < 0) return;
    const double d = (size[axis] - (std::fabs(pitch[axis]) * (n - 1) + element[axis])) / (n - 1);
    if (d == 0 || !std::isfinite(d)) continue;
    for (std::int32_t i = 0; i < generated; ++i) {
      const std::int32_t index[3] = {i % counts[0], (i / counts[0]) % counts[1], i / (counts[0] * counts[1])};
      if (index[axis] == 0) continue;
      double v[3] = {0, 0, 0};
      v[axis] = index[axis] * d;
      owner.GetChildAt(i)->Transform().TranslateLocal(v);
    }
    pitch[axis] += d;
  }
}

}  // namespace modeller
