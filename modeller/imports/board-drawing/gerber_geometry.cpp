#include "modeller/imports/board-drawing/gerber_geometry.hpp"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <numbers>

namespace Gerber {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;

cInt Trunc(double value) {
  if (!(value > -2147483649.0 && value < 2147483648.0)) throw TextError("Value out of range!");
  return static_cast<cInt>(static_cast<std::int32_t>(value));
}

double ReadDecimal(std::string_view text) {
  while (!text.empty() && (text[0] == ' ' || text[0] == '\t')) text.remove_prefix(1);
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  double v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec == std::errc::result_out_of_range) {
    // Too small is 0, too large infinite (refused where it becomes a coordinate).
    const std::string_view number(text.data(), static_cast<std::size_t>(ptr - text.data()));
    if (number.find("e-") != std::string_view::npos || number.find("E-") != std::string_view::npos) return 0.0;
    return text[0] == '-' ? -HUGE_VAL : HUGE_VAL;
  }
  return ec == std::errc() ? v : 0.0;
}

Path CirclePath(double diameter, IntPoint centre) {
  Path path;
  if (diameter == 0) return path;
  for (int k = 0; k < 18; ++k) {
    const double a = k * 20.0 * std::numbers::pi / 180.0;
    path.emplace_back(Trunc(std::cos(a) * diameter / 2) + centre.X, Trunc(std::sin(a) * diameter / 2) + centre.Y);
  }
  return path;
}

Path RectanglePath(double w, double h, IntPoint c) {
  const double cx = static_cast<double>(c.X), cy = static_cast<double>(c.Y);
  Path path = {{Trunc(cx - w / 2), Trunc(cy + h / 2)},
               {Trunc(cx - w / 2), Trunc(cy - h / 2)},
               {Trunc(cx + w / 2), Trunc(cy - h / 2)},
               {Trunc(cx + w / 2), Trunc(cy + h / 2)}};
  if (ClipperLib::Area(path) < 0) ClipperLib::ReversePath(path);
  return path;
}

double DirectionAngle(IntPoint from, IntPoint to) {
  double a = std::atan2(-static_cast<double>(to.Y - from.Y), static_cast<double>(to.X - from.X)) * 180.0 /
             std::numbers::pi;
  if (a < 0) a += 360.0;
  if (std::fabs(a - 360.0) <= DBL_EPSILON * 360.0) a = 0;
  return a;
}

double PointDistance(IntPoint a, IntPoint b) {
  return std::hypot(static_cast<double>(b.X - a.X), static_cast<double>(b.Y - a.Y));
}

void RotatePath(Path& path, double angle, IntPoint centre) {
  const double before = ClipperLib::Area(path);
  for (IntPoint& p : path) {
    const double d = DirectionAngle(centre, p);
    const double r = PointDistance(centre, p);
    const double t = (angle - d) * std::numbers::pi / 180.0;
    p = IntPoint(Trunc(static_cast<double>(centre.X) + static_cast<double>(Trunc(std::cos(t) * r))),
                 Trunc(static_cast<double>(centre.Y) + static_cast<double>(Trunc(std::sin(t) * r))));
  }
  if ((before < 0) != (ClipperLib::Area(path) < 0)) ClipperLib::ReversePath(path);
}

void TranslatePath(Path& path, IntPoint offset) {
  if (offset.X == 0 && offset.Y == 0) return;
  for (IntPoint& p : path)
    p = IntPoint(Trunc(static_cast<double>(p.X + offset.X)), Trunc(static_cast<double>(p.Y + offset.Y)));
}

}  // namespace Gerber
