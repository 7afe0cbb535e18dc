#include <gtest/gtest.h>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/views/doc_manipulators.hpp"

namespace modeller {
namespace {

// A 0.1 m model with a 20 mm block at x 20..40 mm and a wall at x 60..70 mm; the drags are made
// at a view extent of 0.1 m: automatic step 0.1 mm (0.1 x 0.001 in millimetres, up to a power
// of ten), snap tolerance 1 mm (0.1 x 0.01).
struct ManipulatorFixture : doc_testing::DocFixture {
  ManipulatorFixture() {
    doc.InitNewDocument();
    const double size[3] = {0.1, 0.1, 0.1};
    doc.ResizeModel(size, nullptr, false);
    block = grid_testing::AddBlock(doc.GetRoot()->GetInterior(), grid_testing::Box(0.02, 0.02, 0.02, 0.04, 0.04, 0.04));
    grid_testing::AddBlock(doc.GetRoot()->GetInterior(), grid_testing::Box(0.06, 0.0, 0.0, 0.07, 0.1, 0.1), "Wall");
    doc.ClearHistory();
    doc.SetCurrentObject(block, true, true, true);
  }
  std::unique_ptr<CDocManipulator> Begin(int kind, double dx, double dy, double dz) {
    const double direction[3] = {dx, dy, dz};
    return BeginManipulation(doc, &editor, kind, direction, 0.1);
  }
  CDocGrid grid{doc};
  CGridUi editor{doc};
  CCompObj* block = nullptr;
};

TEST(DocManipulators, AMoveSnapsOntoAnotherFaceWithinTheToleranceAndToTheStepOutsideIt) {
  struct Case {
    double dx;
    double x;  // the block's translation after the drag
  } cases[] = {
      {0.0195, 0.04},     // its high face 0.5 mm short of the wall: onto it
      {0.0189, 0.0389},   // 1.1 mm short: outside the tolerance, to the 0.1 mm step
      {0.01234, 0.0323},  // nothing near: the step
      {0.0405, 0.06},     // its low face 0.5 mm past the wall's: onto it
  };
  for (const Case& c : cases) {
    ManipulatorFixture f;
    auto m = f.Begin(manipulation::kPosition, 1, 1, 0);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(f.doc.IsManipulating());
    const double d[3] = {c.dx, 0.00004, 0.5};
    m->DragTo(d);
    auto* object = dynamic_cast<CCurObjManipulator*>(m.get());
    EXPECT_NEAR(object->Translation().x, c.x, 1e-12) << c.dx;
    EXPECT_NEAR(object->Translation().y, 0.02, 1e-12);  // 0.04 mm: back onto the step
    EXPECT_EQ(object->Translation().z, 0.02);            // a fixed axis
    EXPECT_TRUE(EndManipulation(f.doc, std::move(m), true));
    EXPECT_FALSE(f.doc.IsManipulating());
    EXPECT_EQ(f.doc.UndoPosition(), 1);
  }
}

TEST(DocManipulators, AZeroStepFactorLeavesTheMoveUnsnappedNeverNaN) {
  ManipulatorFixture f;
  f.doc.GetProjectSettings()->relativeStep = 0;
  EXPECT_EQ(AutomaticStep(0.1, 0, f.doc.App().Units()), 0);
  auto m = f.Begin(manipulation::kPosition, 1, 0, 0);
  ASSERT_NE(m, nullptr);
  const double d[3] = {0.01234, 0, 0};
  m->DragTo(d);
  EXPECT_NEAR(dynamic_cast<CCurObjManipulator&>(*m).Translation().x, 0.03234, 1e-15);
}

TEST(DocManipulators, AMoveStopsAtTheEnclosureAndACancelledOneChangesNothing) {
  ManipulatorFixture f;
  auto m = f.Begin(manipulation::kPosition, 0, 1, 0);
  ASSERT_NE(m, nullptr);
  const double d[3] = {0, 0.5, 0};
  m->DragTo(d);
  // The high face on the enclosure's: 0.1 - 0.02.
  EXPECT_NEAR(dynamic_cast<CCurObjManipulator&>(*m).Translation().y, 0.08, 1e-12);
  EXPECT_FALSE(EndManipulation(f.doc, std::move(m), false));
  EXPECT_EQ(f.block->GetTransform().Trans[1], 0.02);
  EXPECT_EQ(f.doc.UndoPosition(), 0);
}

TEST(DocManipulators, LockPositionRefusesAMoveAndEachEditModeOffersItsOwnKinds) {
  ManipulatorFixture f;
  f.block->SetFlags(node_flags::kPositionLocked, 0);
  EXPECT_EQ(f.Begin(manipulation::kPosition, 1, 1, 1), nullptr);
  EXPECT_NE(f.Begin(manipulation::kSize, 1, 0, 0), nullptr);
  EXPECT_EQ(f.Begin(manipulation::kGridLine, 0, 0, 0), nullptr);  // build mode
  EXPECT_EQ(f.Begin(manipulation::kZoneSize, 1, 0, 0), nullptr);  // no grid zone
  f.doc.SetCurrentObject(nullptr, true, true, true);
  EXPECT_EQ(f.Begin(manipulation::kSize, 1, 0, 0), nullptr);
  EXPECT_FALSE(f.doc.IsManipulating());
}

TEST(DocManipulators, ASizeDragOfTheLowerFaceStopsAtTheUpperOne) {
  ManipulatorFixture f;
  auto m = f.Begin(manipulation::kSize, -1, 0, 0);
  ASSERT_NE(m, nullptr);
  const double d[3] = {0.05, 0, 0};
  m->DragTo(d);
  const auto& size = dynamic_cast<CCurObjManipulator&>(*m);
  EXPECT_EQ(size.Box().xmin, 0.04);
  EXPECT_EQ(size.Box().xmax, 0.04);
  // Back a little: the lower face on the step, the upper face where it was.
  const double back[3] = {0.00512, 0, 0};
  m->DragTo(back);
  EXPECT_NEAR(size.Box().xmin, 0.0251, 1e-12);
  EXPECT_EQ(size.Box().ymin, 0.02);
  EXPECT_TRUE(EndManipulation(f.doc, std::move(m), true));
  double s[3];
  f.block->GetSize(s);
  EXPECT_NEAR(s[0], 0.0149, 1e-12);
  EXPECT_NEAR(f.block->GetTransform().Trans[0], 0.0251, 1e-12);
  EXPECT_EQ(f.doc.UndoPosition(), 1);
}

TEST(DocManipulators, AGridLineDragMovesTheSelectedUserLineOnItsLatticeInOneUndoStep) {
  ManipulatorFixture f;
  f.editor.SetGridAndElements(&f.grid.Pipeline());
  f.grid.Pipeline().GetGrid(true);
  f.doc.SetEditMode(2);
  const double at[3] = {0.05, 0.05, 0.05};
  ASSERT_TRUE(f.editor.InsertGridLine(0, at));
  const std::int32_t undo = f.doc.UndoPosition();
  auto m = f.Begin(manipulation::kGridLine, 0, 0, 0);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(f.Begin(manipulation::kPosition, 1, 1, 1), nullptr);  // grid mode moves lines only
  const double d[3] = {0.0031234, 7, 7};
  m->DragTo(d);
  const auto& line = dynamic_cast<CGridLineManipulator&>(*m);
  EXPECT_NEAR(line.Coordinate(), 0.05312, 1e-12);
  ASSERT_TRUE(EndManipulation(f.doc, std::move(m), true));
  const GridLine moved = f.editor.GetSelectedGridLine();
  EXPECT_NEAR(f.editor.GetGridLine(moved)->coord, 0.05312, 1e-12);
  EXPECT_EQ(f.doc.UndoPosition(), undo + 1);
  // Onto another line, or out of the grid: refused, the line stays.
  for (double to : {0.04 - 0.05312, 0.2}) {
    auto again = f.Begin(manipulation::kGridLine, 0, 0, 0);
    ASSERT_NE(again, nullptr);
    const double step[3] = {to, 0, 0};
    again->DragTo(step);
    EXPECT_FALSE(EndManipulation(f.doc, std::move(again), true));
    EXPECT_NEAR(f.editor.GetGridLine(f.editor.GetSelectedGridLine())->coord, 0.05312, 1e-12);
  }
  // A line the grid made (the block's face) is not dragged.
  f.editor.SelectGridLine({0, f.editor.GetGrid()->Nodes(0).FindNearestNode(0.02, node_kinds::kAll)});
  EXPECT_EQ(f.Begin(manipulation::kGridLine, 0, 0, 0), nullptr);
}

}  // namespace
}  // namespace modeller
