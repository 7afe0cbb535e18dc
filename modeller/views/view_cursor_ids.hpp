// Which cursor a model view shows: the program's cursor numbers by mode and by what lies under
// the mouse (an object, a grid line of the edited grid, a nested grid), without a window. The
// window area draws the cursors.
#pragma once

#include <cstdint>

#include "modeller/grid/editor/grid_ui.hpp"

namespace modeller {

namespace view_cursor {
inline constexpr int kNone = 0;  // the arrow
inline constexpr int kGrid = 117, kOverObject = 118, kZoom = 125;
// Grid mode: adding one line across or up, several across (insertion towards the middle, from
// the low end, from the high end) and several up.
inline constexpr int kAddLineAcross = 127, kAddLineUp = 128;
inline constexpr int kSeveralAcrossFromLow = 129, kSeveralAcrossMiddle = 130, kSeveralAcrossFromHigh = 131;
inline constexpr int kSeveralUpFromLow = 132, kSeveralUpFromHigh = 133, kSeveralUpMiddle = 134;
// Over a line running across (a line of the axis shown upwards): fixed, to delete, to move;
// over a line running up (of the axis shown across): the same.
inline constexpr int kFixedLineAcross = 135, kDeleteLineAcross = 136, kMoveLineAcross = 137;
inline constexpr int kFixedLineUp = 138, kDeleteLineUp = 139, kMoveLineUp = 140;
inline constexpr int kPanOpen = 141, kPanHeld = 142, kNestedGrid = 267;
inline constexpr int kRotateTexture = 305, kPickColour = 306, kPaint = 307, kMeasure = 329, kMate = 1786;
}  // namespace view_cursor

// Every cursor number a view may show, for the drawing's table and its test.
inline constexpr int kViewCursorIds[] = {117, 118, 125, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136,
                                         137, 138, 139, 140, 141, 142, 267, 305, 306, 307, 329, 1786};

struct GridCursorQuery {
  std::int32_t tool = 0;         // the grid mode bar's: 0 select, 1 delete, 2/3 add across/up, 4/5 several
  bool cells_found = false;      // the point lies in a cell of the edited grid on both axes shown
  GridLine line;                 // the line within a pixel of the point, or none
  bool editable = false;         // that line is a user line
  int axis_across = 0, axis_up = 1;  // the world axes shown across and up
  bool across_reversed = false, up_reversed = false;  // shown against the world's direction
  std::int32_t insertion = 0;    // the several-lines insertion kind (0 middle, 1 low end, 2 high end)
  bool nested_grid = false;      // the point lies in a grid nested in the edited one
};

int GridModeCursor(const GridCursorQuery& q);
// The select tool outside grid mode: over an object, or while the distance is measured.
int SelectCursor(bool over_object, bool measuring);
// A view's mouse tool (0 select, 1 zoom, 2 pan/rotate, 3 paint, 4 rotate texture, 5 pick
// colour, 6 mate); `held`: a button is down in the view.
int ToolCursor(std::int32_t tool, bool held, bool measuring);

}  // namespace modeller
