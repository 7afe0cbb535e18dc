// The board rows: a board inserted as any new object, or quietly for the new project; vias on
// the board and the board's own parts in place of ordinary objects.
#include <gtest/gtest.h>

#include "modeller/commands/document_actions.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"

namespace modeller {
namespace {

struct BoardActionsTest : ::testing::Test {
  BoardActionsTest() {
    RegisterParametricKinds();
    RegisterBoardKinds();
    f.doc.InitNewDocument();
    f.doc.SetModifiedFlag(false);
    state.document = [this] { return &f.doc; };
  }
  void Run(int id) {
    const actions::Action* row = table.Find(id);
    ASSERT_TRUE(row != nullptr && row->IsEnabled()) << id;
    row->run();
  }
  bool Enabled(int id) { return table.Find(id)->IsEnabled(); }
  CNewPcbObj* Board() { return f.doc.GetCurrentObject() != nullptr ? f.doc.GetCurrentObject()->AsNewPcb() : nullptr; }
  doc_testing::DocFixture f;
  DocumentCommandState state;
  actions::ActionTable table = MakeDocumentActions(state);
};

TEST_F(BoardActionsTest, CreatePcbIsOneStepAndTheNewProjectsBoardNone) {
  const std::int32_t steps = f.doc.UndoPosition();
  f.doc.SetInsertingPcb(true);
  Run(32966);
  f.doc.SetInsertingPcb(false);
  ASSERT_NE(Board(), nullptr);
  EXPECT_EQ(Board()->GetParent(), f.doc.GetRoot()->GetInterior());
  EXPECT_EQ(f.doc.UndoPosition(), steps);
  EXPECT_FALSE(f.doc.IsModified());
  Run(32966);
  EXPECT_NE(Board(), nullptr);
  EXPECT_EQ(f.doc.UndoPosition(), steps + 1);
  EXPECT_TRUE(f.doc.IsModified());
}

// With the board current: a via of 12 by 12 mm through the board at its layer group; a cylinder
// becomes the board's own part on it.
TEST_F(BoardActionsTest, ViasAndPartsOnTheBoard) {
  EXPECT_FALSE(Enabled(32973));  // no board
  Run(32966);
  CNewPcbObj* board = Board();
  ASSERT_NE(board, nullptr);
  EXPECT_FALSE(Enabled(32979));  // the board is no component to turn over
  Run(32973);
  CNodeObj* via = f.doc.GetCurrentObject();
  ASSERT_NE(via, nullptr);
  EXPECT_EQ(via->GetName(), "Thermal Via");
  EXPECT_EQ(via->GetParent(), board);
  double size[3];
  via->GetSize(size);
  EXPECT_DOUBLE_EQ(size[0], 0.012);
  EXPECT_DOUBLE_EQ(size[1], 0.012);
  EXPECT_DOUBLE_EQ(size[2], board->GetBoardThickness());
  ASSERT_TRUE(f.doc.SetCurrentObject(board, true, true, true));
  Run(32844);
  CNodeObj* part = f.doc.GetCurrentObject();
  ASSERT_NE(part, nullptr);
  EXPECT_TRUE(part->IsDescendantOf(board));
}

}  // namespace
}  // namespace modeller
