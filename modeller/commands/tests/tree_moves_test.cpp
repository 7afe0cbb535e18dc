#include <gtest/gtest.h>

#include "modeller/commands/tests/box_project.hpp"
#include "modeller/commands/tree_moves.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {
namespace {

using testing::AddGroup;

// Where a node's origin lies in the model's frame.
std::array<double, 3> WorldOrigin(const CNodeObj* node, const CNodeObj* root) {
  CTransform t;
  EXPECT_TRUE(GetRelativeTransform(t, node, root));
  return t.Trans;
}

void Shift(CNodeObj& node, double x, double y, double z) {
  CTransform t = node.GetTransform();
  t.Trans = {x, y, z};
  node.SetTransform(t);
}

struct TreeMovesTest : ::testing::Test {
  TreeMovesTest() {
    testing::MakeBoxProject(f.doc);
    interior = f.doc.GetRoot()->GetInterior();
    rack = interior->FindChildByName("Rack")->AsGroupObj();
    board = rack->FindChildByName("Board")->AsGroupObj();
    locked = AddGroup(*interior, "Closed", 0x800);
    Ref<CCompObj> block(CreateCompObj(kPropsHS3, kGeomBox));
    block->SetName("Block");
    block->Release();  // made with its maker's reference
    board->AddChild(block.get());
    this->block = block.get();
    Ref<CCompObj> patch(CreateCompObj(kPropsEWP, kGeomRect));
    patch->SetName("Patch");
    patch->Release();
    side = f.doc.GetRoot()->GetEnclosure()->GetSideOf(0, 1);
    side->AddChild(patch.get());
    this->patch = patch.get();
  }
  // A drop as the view does it: the step opened at the drag's start, dropped when refused.
  int Drop(CNodeObj* source, CNodeObj* target, bool ctrl = false) {
    f.doc.BeginHistoryStep(true);
    const int result = MoveObjectInTree(f.doc, source, target, false, ctrl);
    if (result == kDropRefused) f.doc.EndHistoryStep(false);
    return result;
  }
  doc_testing::DocFixture f;
  CGroupObj* interior = nullptr;
  CGroupObj* rack = nullptr;
  CGroupObj* board = nullptr;
  CGroupObj* locked = nullptr;
  CESideObj* side = nullptr;
  CNodeObj* block = nullptr;
  CNodeObj* patch = nullptr;
};

TEST_F(TreeMovesTest, RefusedDropsChangeNothing) {
  struct Case {
    const char* what;
    CNodeObj* source;
    CNodeObj* target;
  };
  const Case cases[] = {
      {"onto itself", rack, rack},
      {"onto its own child", rack, board},
      {"onto a group closed to drops", block, locked},
      {"a side component into an ordinary group", patch, board},
      {"an ordinary component onto a side", block, side},
      {"the model root", f.doc.GetRoot(), interior},
  };
  for (const Case& c : cases) {
    CGroupObj* parent = c.source->GetParent();
    const std::int32_t index = parent != nullptr ? parent->IndexOfChild(c.source) : -1;
    EXPECT_EQ(MoveObjectInTree(f.doc, c.source, c.target, true, false), kDropRefused) << c.what;
    EXPECT_EQ(Drop(c.source, c.target), kDropRefused) << c.what;
    EXPECT_EQ(c.source->GetParent(), parent) << c.what;
    if (parent != nullptr) {
      EXPECT_EQ(parent->IndexOfChild(c.source), index) << c.what;
    }
  }
  EXPECT_FALSE(f.doc.IsModified());
  EXPECT_FALSE(f.doc.Undo(true));
}

TEST_F(TreeMovesTest, MoveInTheModelKeepsThePlaceInSpaceAndUndoTakesItBack) {
  Shift(*rack, 0.1, 0.02, 0);
  Shift(*board, 0.01, 0, 0.03);
  Shift(*block, 0.002, 0.004, 0.006);
  CGroupObj* other = AddGroup(*interior, "Other");
  other->SetFlags(0, node_flags::kCollapsed);  // open: the drop goes in first
  Shift(*other, 0.05, 0.05, 0.05);
  AddGroup(*other, "Inside");
  const auto before = WorldOrigin(block, f.doc.GetRoot());
  EXPECT_EQ(MoveObjectInTree(f.doc, block, other, true, false), kDropMoves);
  EXPECT_EQ(board->GetChildCount(), 1);  // a query moves nothing
  ASSERT_EQ(Drop(block, other), kDropMoves);
  EXPECT_EQ(block->GetParent(), other);
  EXPECT_EQ(other->IndexOfChild(block), 0);
  const auto after = WorldOrigin(block, f.doc.GetRoot());
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(after[axis], before[axis], 1e-12) << axis;
  EXPECT_EQ(f.doc.GetCurrentObject(), block);
  EXPECT_TRUE(f.doc.IsModified());
  ASSERT_TRUE(f.doc.Undo(false));
  interior = f.doc.GetRoot()->GetInterior();  // the undone model is read back anew
  CGroupObj* board_again = interior->FindChildByName("Rack")->AsGroupObj()->FindChildByName("Board")->AsGroupObj();
  ASSERT_NE(board_again->FindChildByName("Block"), nullptr);
  EXPECT_EQ(interior->FindChildByName("Other")->AsGroupObj()->GetChildCount(), 1);
}

TEST_F(TreeMovesTest, ACollapsedGroupTakesTheDropBehindItAnOpenOneAsItsFirstChild) {
  CGroupObj* off = interior->FindChildByName("Off")->AsGroupObj();
  ASSERT_TRUE(off->HasFlags(node_flags::kCollapsed));
  ASSERT_EQ(Drop(block, off), kDropMoves);
  EXPECT_EQ(block->GetParent(), interior);
  EXPECT_EQ(interior->IndexOfChild(block), interior->IndexOfChild(off) + 1);
  off->SetFlags(0, node_flags::kCollapsed);
  ASSERT_EQ(Drop(block, off), kDropMoves);
  EXPECT_EQ(block->GetParent(), off);
}

TEST_F(TreeMovesTest, IntoTheProjectObjectsCopiesCtrlMovesAndBackIntoTheModelStartsAtTheOrigin) {
  CContainerObj* objects = f.doc.GetProjectObjects();
  const std::int32_t count = objects->GetChildCount();
  ASSERT_EQ(Drop(board, objects), kDropCopies);
  EXPECT_EQ(objects->GetChildCount(), count + 1);
  EXPECT_EQ(board->GetParent(), rack);  // the original stays
  CNodeObj* copy = objects->FindChildByName("Board");
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, board);
  EXPECT_NE(copy->AsGroupObj()->FindChildByName("Block")->GetId(), block->GetId());  // ids of its own
  EXPECT_EQ(MoveObjectInTree(f.doc, rack, objects, true, true), kDropMoves);

  // From the project objects into the model: a copy at the new parent's origin.
  Shift(*copy, 0.3, 0.2, 0.1);
  interior->SetFlags(0, node_flags::kCollapsed);
  ASSERT_EQ(Drop(copy, interior), kDropCopies);
  CNodeObj* in_model = interior->GetChildAt(interior->GetFixedChildCount());
  EXPECT_EQ(in_model->GetName(), "Board");
  EXPECT_EQ(in_model->GetTransform(), CTransform{});
}

TEST_F(TreeMovesTest, AGridZoneIsNotAllowedIntoTheProjectObjects) {
  common::ScriptedPrompt prompt;
  f.app.SetPrompt(&prompt);
  rack->CreateObjectGrid(0);
  EXPECT_EQ(MoveObjectInTree(f.doc, rack, f.doc.GetProjectObjects(), true, false), kDropCopies);  // told at the drop
  EXPECT_EQ(Drop(rack, f.doc.GetProjectObjects()), kDropRefused);
  EXPECT_NE(prompt.last().find("Grid Zone components,\nwhich are  not allowed in Project Objects."), std::string::npos)
      << prompt.last();
  f.app.SetPrompt(nullptr);
  EXPECT_EQ(rack->GetParent(), interior);
  EXPECT_EQ(f.doc.GetProjectObjects()->FindChildByName("Rack"), nullptr);
}

TEST_F(TreeMovesTest, FixedNodesAreNotDragged) {
  EXPECT_TRUE(CanDragObject(*block));
  EXPECT_FALSE(CanDragObject(*f.doc.GetRoot()));
  EXPECT_FALSE(CanDragObject(*f.doc.GetProjectObjects()));  // no parent
  block->SetFlags(0x400, 0);
  EXPECT_FALSE(CanDragObject(*block));
}

}  // namespace
}  // namespace modeller
