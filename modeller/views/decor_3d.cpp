#include "modeller/views/decor_3d.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/props/model_props.hpp"

namespace modeller {

bool DrawsLabel3D(std::int32_t props_kind, std::int32_t geom_kind) {
  const auto IsOneOf = [](std::int32_t v, std::initializer_list<std::int32_t> values) {
    return std::find(values.begin(), values.end(), v) != values.end();
  };
  // The passes that end an object with its label, by the shape they draw.
  const bool box = geom_kind == kGeomBox || geom_kind == kGeomFlatBox;
  const bool rect = geom_kind == kGeomRect;
  if (box && IsOneOf(props_kind, {kPropsSBL, kPropsHS3, kPropsTEC, kPropsRES, kPropsTHV, kPropsRNT, kPropsHPP,
                                  kPropsCPL, kPropsPCM, kPropsPVR, kPropsRGN}))
    return true;
  if (IsOneOf(props_kind, {kPropsFAN, kPropsEFN})) return rect || geom_kind == kGeomBaffle;
  if (rect && IsOneOf(props_kind, {kPropsFSR, kPropsPLT, kPropsHS2, kPropsEWP, kPropsGAU, kPropsCTR, kPropsECY,
                                   kPropsPPR, kPropsEVT, kPropsEOP}))
    return true;
  return geom_kind == kGeomArbitrary && IsOneOf(props_kind, {kPropsNUL, kPropsSBL, kPropsPCM, kPropsPVR});
}

std::optional<LabelPlacement3D> PlaceLabel3D(const double size[3], std::size_t characters, double advance,
                                             double line) {
  if (characters == 0 || !(advance > 0) || !(line > 0)) return std::nullopt;
  const double x = std::fabs(size[0]), y = std::fabs(size[1]), z = std::fabs(size[2]);
  double c = x / (static_cast<double>(characters) * advance);
  if (z != 0) c = std::min(c, z / line);
  if (!(c > 0) || !std::isfinite(c)) return std::nullopt;
  return LabelPlacement3D{c, {0, y - 0.8 * c * line, z + 0.01 * c}};
}

std::optional<GroupAxes3D> SizeGroupAxes(double zoom, double reference_size, double largest_enclosure,
                                         double viewport_height) {
  if (!(zoom >= 1e-6 && zoom <= 10)) return std::nullopt;
  const double f = reference_size >= FLT_MIN ? reference_size : largest_enclosure;
  double d = zoom * 0.5 * 1.9 * f / 50;
  if (viewport_height != 0) d /= viewport_height / 400;
  if (!(d > 0) || !std::isfinite(d)) return std::nullopt;
  return GroupAxes3D{d / 2, d, 5 * d};
}

std::vector<double> RoomGridLevels(const RoomLevelsInput& room) {
  std::vector<double> levels;
  if (room.raised_floor && room.floor_shown) levels.push_back(room.floor_height);
  if (room.drop_ceiling && room.ceiling_shown)
    levels.push_back(room.ceiling_height + (room.raised_floor ? room.floor_height : 0));
  return levels;
}

std::vector<Segment3D> RoomGridLines(const common::TBox3D& bounds, const std::vector<double>& levels, double tile) {
  std::vector<Segment3D> lines;
  if (!(tile > 0) || !std::isfinite(tile)) return lines;
  // The coordinates lo, lo + s, ... below hi, every n-th of them when there are too many.
  const auto steps = [tile](double lo, double hi) {
    std::vector<double> at;
    const double count = std::ceil((hi - lo) / tile);
    if (!(count > 0) || !std::isfinite(count)) return at;
    const double every = std::max(1.0, std::ceil(count / static_cast<double>(kMostRoomLinesPerAxis)));
    for (double i = 0; i < count; i += every) {
      const double v = lo + i * tile;
      if (v < hi) at.push_back(v);
    }
    return at;
  };
  const std::vector<double> zs = steps(bounds.zmin, bounds.zmax), xs = steps(bounds.xmin, bounds.xmax);
  for (double y : levels) {
    for (double z : zs) lines.push_back({{bounds.xmin, y, z}, {bounds.xmax, y, z}});
    for (double x : xs) lines.push_back({{x, y, bounds.zmin}, {x, y, bounds.zmax}});
  }
  return lines;
}

std::optional<SunMarker3D> PlaceSunMarker(const std::array<double, 3>& direction, const double enclosure_size[3],
                                          double zoom) {
  const double n = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] + direction[2] * direction[2]);
  const double largest =
      std::max({std::fabs(enclosure_size[0]), std::fabs(enclosure_size[1]), std::fabs(enclosure_size[2])});
  if (!(n > 0) || !std::isfinite(n) || !(largest > 0) || !std::isfinite(largest)) return std::nullopt;
  SunMarker3D sun;
  for (int i = 0; i < 3; ++i)
    sun.centre[i] = direction[static_cast<std::size_t>(i)] / n * 0.9 * largest + enclosure_size[i] / 2;
  sun.radius = 2 * (zoom * largest / 100 / 1.3 * 3);
  return sun;
}

std::optional<double> RayHitsSphere(const common::TPoint3D& origin, const common::TPoint3D& direction,
                                    const common::TPoint3D& centre, double radius) {
  // |o + t d - c|^2 = r^2 with |d| = 1: t^2 + 2 b t + k = 0.
  const double ox = origin.x - centre.x, oy = origin.y - centre.y, oz = origin.z - centre.z;
  const double b = ox * direction.x + oy * direction.y + oz * direction.z;
  const double k = ox * ox + oy * oy + oz * oz - radius * radius;
  const double disc = b * b - k;
  if (!(radius > 0) || !(disc >= 0)) return std::nullopt;
  const double root = std::sqrt(disc);
  const double t = -b - root >= 0 ? -b - root : -b + root;  // from inside: where it leaves
  if (t < 0) return std::nullopt;
  return t;
}

std::array<Segment3D, 3> ReferencePointLines(const common::TPoint3D& point, const common::TBox3D& bounds) {
  std::array<Segment3D, 3> lines;
  for (int axis = 0; axis < 3; ++axis) {
    Segment3D& s = lines[static_cast<std::size_t>(axis)];
    s.from = s.to = point;
    s.from[axis] = bounds.min(axis);
    s.to[axis] = bounds.max(axis);
  }
  return lines;
}

}  // namespace modeller
