#include <gtest/gtest.h>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/views/grid_draw_2d.hpp"

namespace modeller {
namespace {

// A 0.1 m model with one grid zone over x, y 0.02 .. 0.06, drawn in a 201-pixel front view.
struct GridDrawFixture : doc_testing::DocFixture {
  GridDrawFixture() {
    doc.InitNewDocument();
    const double size[3] = {0.1, 0.1, 0.1};
    doc.ResizeModel(size, nullptr, false);
    zone = grid_testing::AddZone(doc.GetRoot()->GetInterior(), grid_testing::Box(0.02, 0.02, 0, 0.06, 0.06, 0.1), false);
    editor.SetGridAndElements(&grid.Pipeline());
    grid.Pipeline().GetGrid(true);
    model_grid = grid.Pipeline().GetCurrentGrid(false);
    View(0);
  }
  void View(int kind) {
    MakeProjectionTransform(kind, view);
    draw.SetView(view);
    context.SetClientRect(0, 0, 201, 201);
    const TBox3D m = ToViewBox(view, grid_testing::Box(0, 0, 0, 0.1, 0.1, 0.1));
    context.SetModelRect({m.xmin, m.ymin, m.xmax, m.ymax});
  }
  void EditZone() {
    grid.Pipeline().SelectCurrentGrid(zone->GetObjectGrid(), true);
    zone_grid = grid.Pipeline().GetCurrentGrid(true);
  }
  CDocGrid grid{doc};
  CGridUi editor{doc};
  C2DGridDraw draw{editor, grid.Pipeline()};
  common::CTransform view;
  C2DDrawContext context;
  CGroupObj* zone = nullptr;
  const CSolverGrid* model_grid = nullptr;
  const CSolverGrid* zone_grid = nullptr;
};

TEST(GridDraw2D, TheEditedGridFirstAndItsEnclosingGridsAfter) {
  GridDrawFixture f;
  ASSERT_NE(f.model_grid, nullptr);
  EXPECT_EQ(f.draw.CollectGrids(), (std::vector<const CSolverGrid*>{f.model_grid}));
  f.EditZone();
  ASSERT_NE(f.zone_grid, nullptr);
  ASSERT_NE(f.zone_grid, f.model_grid);
  EXPECT_EQ(f.draw.CollectGrids(), (std::vector<const CSolverGrid*>{f.zone_grid, f.model_grid}));
}

TEST(GridDraw2D, EnclosingLinesNeverShowInsideTheEditedGrid) {
  GridDrawFixture f;
  f.EditZone();
  const GridPicture p = f.draw.DrawGrids(f.context, 0, true);
  ASSERT_EQ(p.outlines.size(), 2u);
  EXPECT_EQ(p.outline_pens[0], GridPen::kEditedOutline);
  const common::TRect2D z = p.outlines[0];
  EXPECT_NEAR(z.xmin, 0.02, 1e-9);
  EXPECT_NEAR(z.xmax, 0.06, 1e-9);
  int enclosing = 0, own = 0;
  for (const GridStroke& s : p.strokes) {
    const double lo = s.horizontal ? z.xmin : z.ymin, hi = s.horizontal ? z.xmax : z.ymax;
    const double across_lo = s.horizontal ? z.ymin : z.xmin, across_hi = s.horizontal ? z.ymax : z.xmax;
    if (s.grid == 0) {
      ++own;
      EXPECT_DOUBLE_EQ(s.from, lo);  // the edited grid's lines span its box
      EXPECT_DOUBLE_EQ(s.to, hi);
      EXPECT_NE(s.pen, GridPen::kEditableLines);
    } else {
      ++enclosing;
      EXPECT_EQ(s.pen, GridPen::kLines);
      if (s.at > across_lo && s.at < across_hi) {
        EXPECT_TRUE(s.to <= lo || s.from >= hi) << s.at;
      }
    }
  }
  EXPECT_GT(own, 0);
  EXPECT_GT(enclosing, 0);
}

TEST(GridDraw2D, LineSetOneShowsEditableLinesAndTheSelectedLinesMarker) {
  GridDrawFixture f;
  f.EditZone();
  const double point[3] = {0.0345, 0.03, 0.05};
  ASSERT_TRUE(f.editor.InsertGridLine(0, point));
  const GridPicture p = f.draw.DrawGrids(f.context, 1, false);
  // The insertion made the zone's grid manual: its lines are the user's now, the new one among them.
  std::size_t own = 0;
  int at_new_line = 0;
  for (const GridStroke& s : p.strokes)
    if (s.grid == 0) {
      EXPECT_EQ(s.pen, GridPen::kEditableLines);
      if (s.at == 0.0345 && !s.horizontal) ++at_new_line;
      ++own;
    }
  EXPECT_EQ(at_new_line, 1);
  EXPECT_EQ(own, f.zone_grid->Nodes(0).GetCoordinates(node_kinds::kEditable).size() +
                     f.zone_grid->Nodes(1).GetCoordinates(node_kinds::kEditable).size());
  ASSERT_TRUE(p.has_marker);
  const int d = f.context.ToDeviceX(0.0345);
  EXPECT_EQ(p.marker.left, d - 1);
  EXPECT_EQ(p.marker.right, d + 2);
  EXPECT_FALSE(f.draw.DrawGrids(f.context, 1, true).has_marker);

  // Lines and cells under a pixel: on the new line it is the line in the tolerance box.
  GridLine h, v, in_box;
  ASSERT_TRUE(f.draw.FindGridLinesAt(f.context, d, f.context.ToDeviceY(0.03), h, v, &in_box));
  EXPECT_EQ(h.axis, 0);
  EXPECT_EQ(v.axis, 1);
  EXPECT_EQ(in_box, f.editor.GetSelectedGridLine());

  // Seen from above the selected x line still shows; a y line runs along the depth and never does.
  f.View(2);
  EXPECT_EQ(f.draw.SelectedScreenLine().axis, 0);
  f.editor.SelectGridLine({1, 1});
  EXPECT_TRUE(f.draw.SelectedScreenLine().IsNone());
  EXPECT_FALSE(f.draw.DrawGrids(f.context, 1, false).has_marker);
}

TEST(GridDraw2D, NestedGridsUnderThePixel) {
  GridDrawFixture f;
  f.draw.DrawGrids(f.context, 0, true);
  const int in_zone_x = f.context.ToDeviceX(0.04), in_zone_y = f.context.ToDeviceY(0.04);
  const CSolverGrid* child = f.draw.FindObjectGrid(f.context, in_zone_x, in_zone_y, true);
  ASSERT_NE(child, nullptr);
  EXPECT_NEAR(child->GetBox().xmin, 0.02, 1e-9);
  EXPECT_EQ(f.draw.FindObjectGrid(f.context, f.context.ToDeviceX(0.08), in_zone_y, true), nullptr);
}

}  // namespace
}  // namespace modeller
