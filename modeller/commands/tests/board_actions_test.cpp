// The board rows: a board inserted as any new object, or quietly for the new project; vias on
// the board and the board's own parts in place of ordinary objects.
#include <gtest/gtest.h>

#include "modeller/commands/document_actions.hpp"
#include "modeller/commands/package_mode_bar.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/param_table.hpp"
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

// The program's new project: one board, no step, nothing to save.
TEST_F(BoardActionsTest, ANewProjectStartsWithItsBoardUnmodified) {
  f.app.addNewProjectBoard = [this](CKelviaDoc&) { Run(32966); };
  f.doc.InitNewDocument();
  f.app.addNewProjectBoard = nullptr;
  CGroupObj* interior = f.doc.GetRoot()->GetInterior();
  ASSERT_EQ(interior->GetChildCount(), 1);
  EXPECT_NE(interior->GetChildAt(0)->AsNewPcb(), nullptr);
  EXPECT_FALSE(f.doc.IsModified());
  EXPECT_FALSE(f.doc.Undo(true));
  EXPECT_FALSE(f.doc.IsInsertingPcb());
}

// The new project's board takes a size typed in the mode bar (its group has no grid zone of its
// own, which once made every size refused and the fields fall back); a strip or a board thinner
// than its layers is still refused, and the resize is one step that undo takes back.
TEST_F(BoardActionsTest, TheNewProjectsBoardTakesATypedSize) {
  f.app.addNewProjectBoard = [this](CKelviaDoc&) { Run(32966); };
  f.doc.InitNewDocument();
  f.app.addNewProjectBoard = nullptr;
  common::CUnitsCategory& length = f.app.Units().Category(unit_categories::kLength);
  for (std::size_t i = 0; i < length.units.size(); ++i)
    if (length.units[i].name == "mm") length.current = static_cast<std::int32_t>(i);
  CNewPcbObj* board = f.doc.GetRoot()->GetInterior()->GetChildAt(0)->AsNewPcb();
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(f.doc.SetCurrentObject(board, true, true, true));
  PackageModeBarFields fields{[this] { return &f.doc; }, f.app.Units()};
  const PackageModeBarView view = fields.Refresh();
  ASSERT_NE(view.page.kind, kNoSizePage);
  ASSERT_TRUE(view.page.enabled);
  const auto size_of = [board] {
    std::array<double, 3> s{};
    board->GetSize(s.data());
    return s;
  };
  const std::array<double, 3> before = size_of();
  const std::int32_t steps = f.doc.UndoPosition();
  EXPECT_EQ(fields.Apply({view.name, view.nameplate, view.position, {"250", "300", "2"}, view.page.thickness}), std::nullopt);
  const std::array<double, 3> typed = size_of();
  EXPECT_NEAR(typed[0], 0.25, 1e-12);
  EXPECT_NEAR(typed[1], 0.3, 1e-12);
  EXPECT_NEAR(typed[2], 0.002, 1e-12);
  EXPECT_NEAR(board->GetBoardThickness(), 0.002, 1e-12);
  EXPECT_EQ(fields.Refresh().page.values, (std::array<std::string, 3>{"250", "300", "2"}));
  EXPECT_EQ(f.doc.UndoPosition(), steps + 1);

  const double refused[][3] = {{0.005, 0.3, 0.002}, {0.25, 0.3, 1.0e-4}, {0.25, 0.3, -0.002}};
  for (const auto& s : refused) {
    EXPECT_FALSE(f.doc.SetCurrentObjectSize(s)) << s[0] << " " << s[1] << " " << s[2];
    EXPECT_EQ(size_of(), typed);
  }
  EXPECT_EQ(f.doc.UndoPosition(), steps + 1);
  ASSERT_TRUE(f.doc.Undo(false));
  // Undo rebuilds the tree from its stored step: the board is found again.
  CNewPcbObj* restored = f.doc.GetRoot()->GetInterior()->GetChildAt(0)->AsNewPcb();
  ASSERT_NE(restored, nullptr);
  std::array<double, 3> undone{};
  restored->GetSize(undone.data());
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(undone[a], before[a], 1e-12);
}

}  // namespace
}  // namespace modeller
