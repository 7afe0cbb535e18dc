#include "modeller/imports/board-drawing/drawing_records.hpp"

#include <cmath>

namespace modeller {

void TDXFLine::GetCorners(double c[8]) const {
  const double length = std::hypot(x2 - x1, y2 - y1);
  // A segment of no length has no direction: its outline collapses onto its point.
  const double ux = length > 0 ? (x2 - x1) / length : 0.0;
  const double uy = length > 0 ? (y2 - y1) / length : 0.0;
  const double nx = -uy, ny = ux;
  const double h = width / 2;
  const double s = (cap == 0 || cap == 2) ? h : 0.0;
  const double e = (cap == 0 || cap == 1) ? h : 0.0;
  c[0] = x1 + h * nx - s * ux, c[1] = y1 + h * ny - s * uy;
  c[2] = x1 - h * nx - s * ux, c[3] = y1 - h * ny - s * uy;
  c[4] = x2 - h * nx + e * ux, c[5] = y2 - h * ny + e * uy;
  c[6] = x2 + h * nx + e * ux, c[7] = y2 + h * ny + e * uy;
}

}  // namespace modeller
