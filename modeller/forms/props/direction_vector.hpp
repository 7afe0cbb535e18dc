// A direction in space as three components or as two angles: alpha from the z axis, beta of
// its projection on the x-y plane from the x axis. Components need not form a unit vector; the
// angles give its direction, and the components made from angles do form one, with what is
// below 1e-15 made exactly 0 (alpha = beta = 90 degrees gives (0, 1, 0)).
#pragma once

namespace modeller {

struct DirectionAngles {
  double alpha = 0, beta = 0;  // radians
};

DirectionAngles AnglesOfComponents(double x, double y, double z);
void ComponentsOfAngles(const DirectionAngles& angles, double out[3]);

namespace direction_controls {
inline constexpr int kX = 10650, kY = 10652, kZ = 10654, kAlpha = 10646, kBeta = 10648;
}  // namespace direction_controls

}  // namespace modeller
