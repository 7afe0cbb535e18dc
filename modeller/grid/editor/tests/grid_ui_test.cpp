#include <gtest/gtest.h>

#include "modeller/grid/editor/grid_ui.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"

namespace modeller {
namespace {

// A view in grid mode: it asks for the finished grid at every notification.
struct GridModeView : IUpdateListener {
  explicit GridModeView(CGridAndElements& p) : pipeline(p) {}
  void OnUpdate(const void*, std::uint64_t, CNodeObj*) override { pipeline.GetGrid(true); }
  CGridAndElements& pipeline;
};

struct EditorFixture : doc_testing::DocFixture {
  EditorFixture() {
    doc.InitNewDocument();
    const double size[3] = {0.1, 0.1, 0.1};
    doc.ResizeModel(size, nullptr, false);
    doc.ClearHistory();
    editor.SetGridAndElements(&grid.Pipeline());
    doc.DocListeners().Add(&listener);
    doc.DocListeners().Add(&view);
  }
  ~EditorFixture() {
    doc.DocListeners().Remove(&view);
    doc.DocListeners().Remove(&listener);
  }
  std::vector<double> Lines(int axis) { return editor.GetGrid()->Nodes(axis).GetCoordinates(); }
  CDocGrid grid{doc};
  CGridUi editor{doc};
  doc_testing::RecordingListener listener;
  GridModeView view{grid.Pipeline()};
};

TEST(GridEditor, InAnAutomaticGridOnlyInsertionWorksAndMakesItManual) {
  EditorFixture f;
  ASSERT_TRUE(f.editor.IsAutomaticGrid());
  const GridLine some{0, 3};
  EXPECT_FALSE(f.editor.IsMovableGridLine(some));
  EXPECT_FALSE(f.editor.DeleteSelectedGridLine(some));
  f.editor.SelectGridLine(some);
  EXPECT_FALSE(f.editor.MoveGridLine(0.0123));
  const double point[3] = {0.0123, 0, 0};
  ASSERT_TRUE(f.editor.InsertGridLine(0, point));
  EXPECT_FALSE(f.editor.IsAutomaticGrid());
  const GridLine selected = f.editor.GetSelectedGridLine();
  EXPECT_EQ(f.editor.GetGridLine(selected)->coord, 0.0123);
  EXPECT_TRUE(f.editor.IsMovableGridLine(selected));
  // The lines went back to the zone, and stay through a regeneration.
  const auto stored = f.doc.GetRoot()->GetObjectGrid()->GetAxis(0)->Positions();
  EXPECT_NE(std::find(stored.begin(), stored.end(), 0.0123), stored.end());
  EXPECT_NE(f.listener.Combined() & doc_hints::kGrid, 0u);
}

TEST(GridEditor, MovesAreRefusedNearOtherLinesAndOutsideTheBoxAndFollowTheLine) {
  EditorFixture f;
  f.editor.Clear();
  const double p1[3] = {0.03, 0, 0}, p2[3] = {0.06, 0, 0};
  ASSERT_TRUE(f.editor.InsertGridLine(0, p1));
  ASSERT_TRUE(f.editor.InsertGridLine(0, p2));
  f.editor.SelectGridLine({0, f.grid.Pipeline().GetMainGrid()->Nodes(0).FindNodeNear(0.03, 1e-12, node_kinds::kAll, -1)});
  EXPECT_FALSE(f.editor.MoveGridLine(0.06 + 5e-7));
  EXPECT_FALSE(f.editor.MoveGridLine(0.2));
  const std::int32_t before = f.editor.GetSelectedGridLine().index;
  ASSERT_TRUE(f.editor.MoveGridLine(0.08));
  EXPECT_EQ(f.editor.GetSelectedGridLine().index, before + 1);
  EXPECT_EQ(f.editor.GetGridLine(f.editor.GetSelectedGridLine())->coord, 0.08);
}

TEST(GridEditor, EachEditIsOneUndoStepThatRestoresTheLines) {
  EditorFixture f;
  const double p[3] = {0.0, 0.042, 0.0};
  ASSERT_TRUE(f.editor.InsertGridLine(1, p));
  auto stored = [&] { return f.doc.GetRoot()->GetObjectGrid()->GetAxis(1)->Positions(); };
  const auto with = stored();
  const double q[3] = {0.0, 0.07, 0.0};
  ASSERT_TRUE(f.editor.InsertGridLine(1, q));
  ASSERT_TRUE(f.doc.Undo(false));
  // The grid comes back with exactly the lines the step had handed back, and no rule ran on them.
  EXPECT_EQ(stored(), with);
  EXPECT_EQ(f.editor.GetGrid()->Nodes(1).GetCoordinates(node_kinds::kEditable), with);
  ASSERT_TRUE(f.doc.Undo(false));
  EXPECT_TRUE(f.editor.IsAutomaticGrid());
  const auto lines = f.Lines(1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), 0.042), 0);
}

TEST(GridEditor, SelectionSteps) {
  EditorFixture f;
  const std::int32_t last = f.editor.GetGrid()->Nodes(2).Count() - 1;
  f.editor.SelectGridLine({2, last});
  f.listener.calls.clear();
  f.editor.SelectNextGridLine();
  f.editor.SelectGridLine({2, 0});
  f.listener.calls.clear();
  f.editor.SelectPreviousGridLine();
  EXPECT_TRUE(f.listener.calls.empty());
  f.editor.SelectNextGridLine();
  EXPECT_EQ(f.editor.GetSelectedGridLine(), (GridLine{2, 1}));
  ASSERT_EQ(f.listener.calls.size(), 1u);
  EXPECT_EQ(f.listener.calls[0].hint, doc_hints::kGridSelection);
  f.editor.SelectGridLine({2, last + 5});
  EXPECT_TRUE(f.editor.GetSelectedGridLine().IsNone());
}

TEST(GridEditor, CommandsClearTheSelectionExceptSmooth) {
  EditorFixture f;
  const double p[3] = {0.0, 0.0, 0.033};
  struct Case {
    const char* what;
    void (CGridUi::*command)();
    bool keeps;
  };
  const Case cases[] = {{"Check", &CGridUi::Check, false},
                        {"Clear", &CGridUi::Clear, false},
                        {"Default", &CGridUi::Default, false},
                        {"Refine", &CGridUi::Refine, false},
                        {"Smooth", &CGridUi::Smooth, true}};
  for (const Case& c : cases) {
    ASSERT_TRUE(f.editor.InsertGridLine(2, p) || f.editor.GetGrid() != nullptr);
    f.editor.SelectGridLine({2, 1});
    (f.editor.*c.command)();
    EXPECT_EQ(f.editor.GetSelectedGridLine().IsNone(), !c.keeps) << c.what;
  }
  // Clear leaves the anchors only and a manual grid; Default brings the automatic grid back.
  f.editor.Clear();
  EXPECT_FALSE(f.editor.IsAutomaticGrid());
  EXPECT_EQ(f.Lines(0), (std::vector<double>{0.0, 0.1}));
  f.editor.SetAutomaticGrid(true);
  EXPECT_TRUE(f.editor.IsAutomaticGrid());
  EXPECT_EQ(f.Lines(0).size(), 21u);
}

TEST(GridEditor, QueriesOfCellsAndLines) {
  EditorFixture f;
  f.editor.Clear();
  // No stretch or aspect lines beside the hand-made ones.
  f.doc.GetRoot()->GetObjectGrid()->GetSettings()->MaxStretchRatio = 1000;
  f.doc.GetRoot()->GetObjectGrid()->GetSettings()->MaxAspectRatio = 1000;
  const double xs[] = {0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09};
  for (double x : xs) {
    const double p[3] = {x, x, 0};
    f.editor.InsertGridLine(0, p);
    if (x < 0.05) f.editor.InsertGridLine(1, p);
  }
  std::int32_t counts[3];
  // An axis left with one cell gets its middle line: y has 0.05 from the Clear, z keeps one.
  EXPECT_EQ(f.editor.GetCellCounts(counts), 120);
  EXPECT_EQ(counts[0], 10);
  EXPECT_EQ(counts[1], 6);
  EXPECT_EQ(counts[2], 2);
  GridLine found;
  const double point[3] = {0.025, 0, 0};
  ASSERT_TRUE(f.editor.FindGridLine(0, point, found));
  EXPECT_EQ(found, (GridLine{0, 2}));
  // An editable line on x wins over the anchor on z found later.
  TBox3D box = grid_testing::Box(0.019, 0.0, 0.0, 0.021, 0.1, 0.001);
  ASSERT_TRUE(f.editor.PickGridLine(box, 1, found));
  EXPECT_EQ(found, (GridLine{0, 2}));
  box = grid_testing::Box(0.0151, 0.0, 0.0, 0.0159, 0.1, 0.001);
  ASSERT_TRUE(f.editor.PickGridLine(box, 1, found));
  EXPECT_EQ(found, (GridLine{2, 0}));
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

// With the cells shown an edit is checked too: still one undo step, the project marked, the grid
// hint told once.
TEST(GridEditor, AnEditCheckedWithTheCellsShownIsOneStep) {
  for (const bool cells : {false, true}) {
    SCOPED_TRACE(cells);
    EditorFixture f;
    f.editor.show_cells = cells;
    f.doc.SetModifiedFlag(false);
    f.listener.calls.clear();
    const std::int32_t steps = f.doc.UndoPosition();
    const double point[3] = {0.0123, 0, 0};
    ASSERT_TRUE(f.editor.InsertGridLine(0, point));
    EXPECT_EQ(f.doc.UndoPosition(), steps + 1);
    EXPECT_TRUE(f.doc.IsModified());
    std::size_t grid_told = 0;
    for (const auto& call : f.listener.calls) grid_told += (call.hint & doc_hints::kGrid) != 0 ? 1 : 0;
    EXPECT_EQ(grid_told, 1u);
    EXPECT_TRUE(f.editor.GetSelectedGridLine().IsNone() == cells) << "the check clears the selection";
  }
}

}  // namespace
}  // namespace modeller
