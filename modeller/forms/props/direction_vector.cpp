#include "modeller/forms/props/direction_vector.hpp"

#include <cmath>

namespace modeller {

DirectionAngles AnglesOfComponents(double x, double y, double z) {
  return {std::atan2(std::sqrt(x * x + y * y), z), std::atan2(y, x)};
}

void ComponentsOfAngles(const DirectionAngles& angles, double out[3]) {
  out[0] = std::sin(angles.alpha) * std::cos(angles.beta);
  out[1] = std::sin(angles.alpha) * std::sin(angles.beta);
  out[2] = std::cos(angles.alpha);
  // cos(90 degrees) is 6.1e-17 in doubles: a component of an axis-aligned direction is exact.
  for (int i = 0; i < 3; ++i)
    if (std::fabs(out[i]) < 1e-15) out[i] = 0;
}

}  // namespace modeller
