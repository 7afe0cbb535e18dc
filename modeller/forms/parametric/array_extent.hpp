// The arrays' dialogs keep the outer size, the pitch and the count of an axis consistent: the
// outer size spans (count - 1) pitches and one element, in the pitch's direction.
#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "modeller/forms/frame/refusal.hpp"

namespace modeller {

inline double ArrayOuterSize(double pitch, double count, double element) {
  return std::copysign(std::fabs(pitch) * (count - 1) + element, pitch);
}

// With one element the pitch keeps its value.
inline double ArrayPitch(double outer, double count, double element, double pitch) {
  return count > 1 ? std::copysign((std::fabs(outer) - element) / (count - 1), outer) : pitch;
}

// Counts: whole numbers above 0 whose product the layouts read back (at most 1000000); the
// refusal at the count's control, the product's at the z count.
Check ValidateArrayCounts(const double (&count)[3], const int (&controls)[3]);

// Along an axis of more than one element the outer size must hold them side by side (1314 for
// x, 1315 y, 1316 z, the least size in the unit shown).
Check ValidateArrayOuterSize(int axis, double outer, double count, double element, const LimitField& field);

}  // namespace modeller
