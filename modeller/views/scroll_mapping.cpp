#include "modeller/views/scroll_mapping.hpp"

#include <algorithm>
#include <cmath>

namespace modeller {

namespace {
std::int32_t Round(double v) { return static_cast<std::int32_t>(std::floor(v + 0.5)); }

double PositionOf(int axis, const ScrollBarValues& bar, std::int64_t pos) {
  const double span = double(bar.max) - bar.min - bar.page - 1;
  const double x = std::clamp((double(pos) - bar.min) * 2 / span - 1, -1.0, 1.0);
  return axis == 0 ? x : -x;
}
}  // namespace

ScrollBarValues BarValues(int axis, double position, double page, bool shown) {
  if (!shown) return {0, 0, 0, 0};
  const double p = std::clamp(position, -1.0, 1.0), s = std::clamp(page, 0.0, 1.0);
  ScrollBarValues bar;
  bar.page = std::max(1, Round(s * (kScrollRange / 2)));
  const double free = double(kScrollRange) - bar.page;
  bar.position = axis == 0 ? Round(free * 0.5 * (p + 1)) : Round((1 - p) * free * 0.5);
  return bar;
}

double ApplyScrollCode(int axis, ScrollCode code, double position, double page, std::int32_t track) {
  // Hidden bars report the range 0..0, from which every key would throw the view to an edge:
  // the mapping of shown bars serves either way.
  const ScrollBarValues bar = BarValues(axis, position, page, true);
  const std::int32_t half = std::max(1, bar.page / 2), line = std::max(1, half / 20);
  std::int64_t pos = bar.position;
  switch (code) {
    case ScrollCode::kLineUp: pos -= line; break;
    case ScrollCode::kLineDown: pos += line; break;
    case ScrollCode::kPageUp: pos -= half; break;
    case ScrollCode::kPageDown: pos += half; break;
    case ScrollCode::kThumbTrack: pos = track; break;
    case ScrollCode::kTop: pos = bar.min; break;
    case ScrollCode::kBottom: pos = bar.max; break;
    default: break;
  }
  return PositionOf(axis, bar, pos);
}

double ScrollByBarUnits(int axis, double position, double page, std::int64_t units) {
  const ScrollBarValues bar = BarValues(axis, position, page, true);
  return PositionOf(axis, bar, bar.position + units);
}

}  // namespace modeller
