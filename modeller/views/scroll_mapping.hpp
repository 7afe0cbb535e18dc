// The scroll bars of the model views: a view's scroll position (-1..1 per axis, +1 at the
// vertical bar's top) and page size (0..1, 1 is half the extent) as bar values on the range
// 0..10,000,000, and a scroll code (line, page, thumb, ends) applied to a position. The keys
// scroll through the same mapping whether the bars are shown or not.
#pragma once

#include <cstdint>

namespace modeller {

constexpr std::int32_t kScrollRange = 10000000;

struct ScrollBarValues {
  std::int32_t min = 0, max = kScrollRange, page = 1, position = 0;
};

enum class ScrollCode { kLineUp, kLineDown, kPageUp, kPageDown, kThumbPosition, kThumbTrack, kTop, kBottom, kEndScroll };

// axis 0 horizontal, 1 vertical. Hidden bars show range 0..0, page 0 and position 0.
ScrollBarValues BarValues(int axis, double position, double page, bool shown);
// The scroll position after the code; `track` is the thumb's position while it is dragged.
double ApplyScrollCode(int axis, ScrollCode code, double position, double page, std::int32_t track = 0);
// A pan by bar units from the current position, as the 3D view's drag pans.
double ScrollByBarUnits(int axis, double position, double page, std::int64_t units);

}  // namespace modeller
