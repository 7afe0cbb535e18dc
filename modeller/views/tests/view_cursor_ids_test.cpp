#include "modeller/views/view_cursor_ids.hpp"

#include <gtest/gtest.h>

#include <set>

namespace modeller {
namespace {

// A front view (x across, y up) unless a case says otherwise.
GridCursorQuery Query(std::int32_t tool, GridLine line = {}, bool editable = false) {
  GridCursorQuery q;
  q.tool = tool;
  q.cells_found = true;
  q.line = line;
  q.editable = editable;
  return q;
}

TEST(ViewCursors, GridToolsOverLinesCellsAndNestedGrids) {
  const GridLine up{0, 3}, across{1, 2}, depth{2, 1};  // an x line runs up the front view, a y line across
  struct Case {
    GridCursorQuery q;
    int expected;
  };
  GridCursorQuery nested = Query(0);
  nested.nested_grid = true;
  GridCursorQuery nested_other_tool = Query(1);
  nested_other_tool.nested_grid = true;
  GridCursorQuery outside = Query(4);
  outside.cells_found = false;
  const Case cases[] = {
      {Query(0, up, true), 140},    {Query(0, up, false), 138},   {Query(0, across, true), 137},
      {Query(0, across, false), 135}, {Query(0, depth, true), 117}, {Query(0), 117},
      {nested, 267},                {nested_other_tool, 117},     {Query(1, up, true), 139},
      {Query(1, up, false), 138},   {Query(1, across, true), 136}, {Query(1, across, false), 135},
      {Query(2), 127},              {Query(2, up, true), 127},    {Query(2, across, true), 137},
      {Query(2, across, false), 135}, {Query(3), 128},            {Query(3, across, true), 128},
      {Query(3, up, true), 140},    {Query(3, up, false), 138},   {outside, 117},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GridModeCursor(c.q), c.expected) << "tool " << c.q.tool << " line axis " << c.q.line.axis;
}

TEST(ViewCursors, SeveralLinesShowTheInsertionKindMirroredWhereTheAxisRunsBackwards) {
  struct Case {
    std::int32_t tool, insertion;
    bool across_reversed, up_reversed;
    int expected;
  };
  const Case cases[] = {
      {4, 0, false, false, 130}, {4, 1, false, false, 129}, {4, 2, false, false, 131},
      {4, 1, false, true, 131},  {4, 2, false, true, 129},  {4, 1, true, false, 129},  // across the reversed x: no swap
      {5, 0, false, false, 134}, {5, 1, false, false, 132}, {5, 2, false, false, 133},
      {5, 1, true, false, 133},  {5, 2, true, false, 132},  {5, 0, true, true, 134},
      {4, 3, false, false, 117},  // equal spacing has no cursor of its own
  };
  for (const Case& c : cases) {
    GridCursorQuery q = Query(c.tool);
    q.insertion = c.insertion;
    q.across_reversed = c.across_reversed;
    q.up_reversed = c.up_reversed;
    EXPECT_EQ(GridModeCursor(q), c.expected) << c.tool << " " << c.insertion;
  }
}

TEST(ViewCursors, ToolsAndSelection) {
  EXPECT_EQ(SelectCursor(true, false), 118);
  EXPECT_EQ(SelectCursor(false, false), 0);
  EXPECT_EQ(SelectCursor(false, true), 329);
  EXPECT_EQ(SelectCursor(true, true), 329);
  const int expected[7] = {0, 125, 141, 307, 305, 306, 1786};
  for (int tool = 0; tool < 7; ++tool) EXPECT_EQ(ToolCursor(tool, false, false), expected[tool]) << tool;
  EXPECT_EQ(ToolCursor(2, true, false), 142);
  EXPECT_EQ(ToolCursor(0, false, true), 329);
  EXPECT_EQ(ToolCursor(3, false, true), 307);
  // Every number chosen is one the drawing knows.
  std::set<int> known(std::begin(kViewCursorIds), std::end(kViewCursorIds));
  for (int id : {118, 329, 125, 141, 142, 305, 306, 307, 1786}) EXPECT_TRUE(known.count(id)) << id;
}

}  // namespace
}  // namespace modeller
