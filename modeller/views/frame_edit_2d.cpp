#include "modeller/views/frame_edit_2d.hpp"

#include <algorithm>
#include <cmath>

namespace modeller {

namespace {
double Snapped(double value, double step) {
  if (!(step > 0) || !std::isfinite(step)) return value;
  return std::round(value / step) * step;
}
}  // namespace

FrameLook SelectionFrameLook(const FrameHandleRules& rules) {
  FrameLook look;
  if (rules.position_locked && rules.size_locked) return look;
  look.shown = true;
  look.handles = !rules.position_locked;
  look.style = rules.grid_zone ? 1 : 0;
  if (rules.size_locked && look.style == 0) return look;
  const double extent[3] = {1, 1, rules.planar ? 0.0 : 1.0};
  double on_screen[3];
  common::ApplyAxisRotation(extent, rules.rotation, on_screen);
  std::uint32_t mask = 0;
  if (rules.container || rules.position_locked) {
    // Grown from its origin: only the edge on the axis's positive side moves.
    mask |= on_screen[0] > 0 ? 0x20u : on_screen[0] < 0 ? 0x80u : 0u;
    mask |= on_screen[1] > 0 ? 0x10u : on_screen[1] < 0 ? 0x40u : 0u;
  } else {
    mask |= on_screen[0] != 0 ? kHandlesLeftRight : 0u;
    mask |= on_screen[1] != 0 ? kHandlesTopBottom : 0u;
  }
  if (!rules.resizable) mask = 0;
  // The object's own axes shown across and up.
  if (!rules.can_resize[rules.rotation.index[0]]) mask &= ~kHandlesLeftRight;
  if (!rules.can_resize[rules.rotation.index[1]]) mask &= ~kHandlesTopBottom;
  constexpr std::uint32_t kCorners[4][2] = {{1, 0x90}, {2, 0x30}, {4, 0x60}, {8, 0xC0}};
  for (const auto& [corner, edges] : kCorners)
    if ((mask & edges) == edges) mask |= corner;
  look.mask = mask;
  return look;
}

common::TPoint2D HandleDirection(int handle) {
  static constexpr double kDirections[8][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}, {0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  if (handle < 0 || handle > 7) return {0, 0};
  return {kDirections[handle][0], kDirections[handle][1]};
}

common::TBox3D ResizedViewBox(const common::TBox3D& box, int handle, double dx, double dy, const double step[2]) {
  common::TBox3D out = box;
  const common::TPoint2D d = HandleDirection(handle);
  const double shift[2] = {dx, dy};
  for (int a = 0; a < 2; ++a) {
    const double direction = a == 0 ? d.x : d.y;
    if (direction > 0)
      out.max(a) = std::max(box.min(a), Snapped(box.max(a) + shift[a], step[a]));
    else if (direction < 0)
      out.min(a) = std::min(box.max(a), Snapped(box.min(a) + shift[a], step[a]));
  }
  return out;
}

}  // namespace modeller
