#include "modeller/views/view_cursor_ids.hpp"

namespace modeller {

using namespace view_cursor;

int GridModeCursor(const GridCursorQuery& q) {
  const bool on_up_line = !q.line.IsNone() && q.line.axis == q.axis_across;      // a line running up
  const bool on_across_line = !q.line.IsNone() && q.line.axis == q.axis_up;      // a line running across
  int id = kNone;
  switch (q.tool) {
    case 0:
      if (on_up_line) id = q.editable ? kMoveLineUp : kFixedLineUp;
      if (on_across_line) id = q.editable ? kMoveLineAcross : kFixedLineAcross;
      break;
    case 1:
      if (on_up_line) id = q.editable ? kDeleteLineUp : kFixedLineUp;
      if (on_across_line) id = q.editable ? kDeleteLineAcross : kFixedLineAcross;
      break;
    case 2:
      id = on_across_line ? (q.editable ? kMoveLineAcross : kFixedLineAcross) : kAddLineAcross;
      break;
    case 3:
      id = on_up_line ? (q.editable ? kMoveLineUp : kFixedLineUp) : kAddLineUp;
      break;
    case 4:
    case 5: {
      if (!q.cells_found) break;
      // From the low end and from the high end trade places where the axis runs backwards on
      // screen: the cursor shows where the lines crowd as the user sees it.
      const bool across = q.tool == 4;
      const bool reversed = across ? q.up_reversed : q.across_reversed;
      const int middle = across ? kSeveralAcrossMiddle : kSeveralUpMiddle;
      const int low = across ? kSeveralAcrossFromLow : kSeveralUpFromLow;
      const int high = across ? kSeveralAcrossFromHigh : kSeveralUpFromHigh;
      if (q.insertion == 0) id = middle;
      if (q.insertion == 1) id = reversed ? high : low;
      if (q.insertion == 2) id = reversed ? low : high;
      break;
    }
    default:
      break;
  }
  if (id != kNone) return id;
  return q.tool == 0 && q.nested_grid ? kNestedGrid : kGrid;
}

int SelectCursor(bool over_object, bool measuring) {
  if (measuring) return kMeasure;
  return over_object ? kOverObject : kNone;
}

int ToolCursor(std::int32_t tool, bool held, bool measuring) {
  switch (tool) {
    case 1:
      return kZoom;
    case 2:
      return held ? kPanHeld : kPanOpen;
    case 3:
      return kPaint;
    case 4:
      return kRotateTexture;
    case 5:
      return kPickColour;
    case 6:
      return kMate;
    default:
      return measuring ? kMeasure : kNone;
  }
}

}  // namespace modeller
