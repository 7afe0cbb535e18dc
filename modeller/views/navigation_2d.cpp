#include "modeller/views/navigation_2d.hpp"

#include <cmath>
#include <cstdio>

namespace modeller {

void WheelZoom2D(C2DDrawContext& context, int delta, bool invert, std::int32_t px, std::int32_t py) {
  const int notches = (invert ? -delta : delta) / 120;
  const common::TPoint2D under{context.ToWorldX(px), context.ToWorldY(py)};
  context.SetZoom(context.Zoom() * std::pow(2.0, -0.1 * notches));
  context.KeepPointAt(under, px, py);
}

void ZoomDrag2D(C2DDrawContext& context, double start_zoom, const common::TPoint2D& start_world,
                std::int32_t start_px, std::int32_t start_py, std::int32_t y) {
  context.SetZoom(start_zoom * std::pow(2.0, 0.02 * (y - start_py)));
  context.KeepPointAt(start_world, start_px, start_py);
}

void PanDrag2D(C2DDrawContext& context, const common::TPoint2D& grabbed, std::int32_t px, std::int32_t py) {
  context.KeepPointAt(grabbed, px, py);
}

double SnapScreenStep(double step, double min_step) {
  if (!(step > 0) || !(min_step > 0) || !std::isfinite(step) || !std::isfinite(min_step)) return step;
  if (step >= min_step) return step;
  step *= std::pow(10.0, std::ceil(std::log10(min_step / step)));
  if (step / 2 >= min_step) step /= 2;
  return step;
}

std::vector<double> SnapLattice(double origin, double step, double lo, double hi) {
  std::vector<double> out;
  if (!(step > 0) || !(hi >= lo)) return out;
  const double first = std::ceil((lo - origin) / step), last = std::floor((hi - origin) / step);
  // A lattice far finer than the window (a step below a pixel) would only fill memory.
  if (!(last - first < 1e6)) return out;
  for (double i = first; i <= last; ++i) out.push_back(origin + i * step);
  return out;
}

bool FloorTileLabel(double x, double y, double tile_size, std::string& out) {
  out.clear();
  if (!(tile_size > 0)) return false;
  const double cx = std::trunc(std::fabs(x) / tile_size), cy = std::trunc(std::fabs(y) / tile_size) + 1;
  if (!(cx < 1e9) || !(cy < 1e9)) return false;  // beyond any room: no whole tile number
  const long c = static_cast<long>(cx), n = static_cast<long>(cy);
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const long g = c / 26;
  char text[32];
  if (g < 1 || g > 26)
    std::snprintf(text, sizeof text, "%c%ld", kLetters[c % 26], n);
  else
    std::snprintf(text, sizeof text, "%c%c%ld", kLetters[g - 1], kLetters[c % 26], n);
  out = text;
  return true;
}

}  // namespace modeller
