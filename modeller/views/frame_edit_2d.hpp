// The current object's selection frame in a 2D view without a window: which handles it shows
// (the object's locks, its kind's resize tests and how its axes lie on the screen), the screen
// direction of each handle and the box a handle drag makes.
#pragma once

#include <cstdint>

#include "common/model-base/geometry.hpp"
#include "common/model-base/transform.hpp"

namespace modeller {

// Handle bits as the frame numbers them: corners 1 top-left, 2 top-right, 4 bottom-right,
// 8 bottom-left; edges 0x10 top, 0x20 right, 0x40 bottom, 0x80 left.
inline constexpr std::uint32_t kHandlesLeftRight = 0xA0, kHandlesTopBottom = 0x50;

struct FrameHandleRules {
  bool position_locked = false;  // "Lock Position": the frame without line and handles
  bool size_locked = false;
  bool container = false;   // the container edited: it grows from its origin, one handle a side
  bool grid_zone = false;   // a group's grid zone framed in build mode (frame style 1)
  bool planar = false;      // no extent along its own z
  bool resizable = true;    // a parametric object's own answer
  bool can_resize[3] = {true, true, true};  // per axis of the object's own frame
  common::TAxisRotation rotation;           // the object's axes into view axes
};

struct FrameLook {
  bool shown = false;    // the origin mark and the frame
  bool handles = false;  // the frame's line and handles
  int style = 0;         // 0 object, 1 grid zone
  std::uint32_t mask = 0;
};

FrameLook SelectionFrameLook(const FrameHandleRules& rules);

// Handle 0..7's screen direction (x right, y up); (0, 0) for any other part of the frame.
common::TPoint2D HandleDirection(int handle);

// The view box after handle `handle` was dragged by (dx, dy) in the view plane: the edges the
// handle moves follow, each snapped to its axis's step (0 or less: unsnapped), and none passes
// the opposite edge. Depth stays.
common::TBox3D ResizedViewBox(const common::TBox3D& box, int handle, double dx, double dy, const double step[2]);

}  // namespace modeller
