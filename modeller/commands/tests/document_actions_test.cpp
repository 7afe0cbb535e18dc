#include <gtest/gtest.h>

#include "modeller/commands/command_ids.hpp"
#include "modeller/commands/document_actions.hpp"
#include "modeller/commands/solve_setting_actions.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/commands/tests/box_project.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"

namespace modeller {
namespace {

struct DocumentActionsTest : ::testing::Test {
  DocumentActionsTest() {
    testing::MakeBoxProject(f.doc);
    f.doc.SetModifiedFlag(false);
    state.document = [this] { return open ? &f.doc : nullptr; };
  }
  const actions::Action& Row(int id) {
    const actions::Action* row = table.Find(id);
    EXPECT_NE(row, nullptr) << id;
    return *row;
  }
  CNodeObj* Model(int i) { return f.doc.GetRoot()->GetInterior()->GetChildAt(i); }
  doc_testing::DocFixture f;
  bool open = true;
  int shown = 0;
  DocumentCommandState state;
  actions::ActionTable table = MakeDocumentActions(state, [this] { ++shown; });
};

TEST_F(DocumentActionsTest, EnableAllEnablesEveryObjectAndMarksTheProjectChanged) {
  const actions::Action& enable_all = Row(cmd::kEnableAll);
  ASSERT_TRUE(enable_all.IsEnabled());
  enable_all.run();
  EXPECT_FALSE(HasDisabledObjects(f.doc));
  EXPECT_TRUE(f.doc.IsModified());  // else Save stays disabled and closing loses the change
  EXPECT_FALSE(enable_all.IsEnabled());
  EXPECT_EQ(shown, 1);
}

// The grid presets set the model grid's preset (the automatic grid back on), one at a time
// checked; the expert switches flip the run mode and the flow, a solid-only model's flow stays.
// Enable All's rule is asked at every idle pass: it reads the document's count, which is made
// again once after each change (a disable, an undo, a notice) and not at every asking.
TEST_F(DocumentActionsTest, EnableAllsRuleReadsACountMadeOnceAfterEachChange) {
  f.app.Preferences().undoDepth = 10;
  const actions::Action& enable_all = Row(cmd::kEnableAll);
  const auto asked = [&](bool expected) {
    const std::int64_t before = f.doc.DisabledObjectRecounts();
    for (int pass = 0; pass < 100; ++pass) EXPECT_EQ(enable_all.IsEnabled(), expected);
    return f.doc.DisabledObjectRecounts() - before;
  };
  // The box project has one disabled object ("Off").
  EXPECT_EQ(asked(true), 1);
  EXPECT_EQ(asked(true), 0);
  EXPECT_EQ(f.doc.DisabledObjectCount(), 1);
  enable_all.run();
  EXPECT_EQ(asked(false), 1);
  EXPECT_EQ(f.doc.DisabledObjectCount(), 0);
  CNodeObj* rack = f.doc.GetRoot()->GetInterior()->FindChildByName("Rack");
  ASSERT_NE(rack, nullptr);
  ASSERT_TRUE(f.doc.SetCurrentObject(rack, true, true, true));
  Row(cmd::kDisable).run();
  EXPECT_EQ(asked(true), 1);
  // A disabled group counts with what it holds.
  EXPECT_GE(f.doc.DisabledObjectCount(), 1);
  Row(cmd::kUndo).run();
  EXPECT_EQ(asked(false), 1);
}

TEST_F(DocumentActionsTest, GridPresetsAndTheExpertSwitchesOfTheSolveMenu) {
  CGridGenSettings& grid = *f.doc.GetRoot()->GetObjectGrid()->GetSettings();
  grid.AutomaticGrid = 0;
  for (const auto& [id, preset] : {std::pair{kGridFine, 2}, std::pair{kGridCoarse, 0}, std::pair{kGridMedium, 1}}) {
    Row(id).run();
    EXPECT_EQ(grid.GenType, preset) << id;
    EXPECT_EQ(grid.AutomaticGrid, 1) << id;
    for (int other : {kGridCoarse, kGridMedium, kGridFine}) EXPECT_EQ(Row(other).IsChecked(), other == id) << id << other;
  }
  EXPECT_TRUE(f.doc.IsModified());

  CSolverSettings& solver = *f.doc.GetSolverSettings();
  solver.temporalBehaviour = 0;
  Row(kExpertTransient).run();
  EXPECT_EQ(solver.temporalBehaviour, 1);
  EXPECT_TRUE(Row(kExpertTransient).IsChecked());
  Row(kExpertTransient).run();
  EXPECT_EQ(solver.temporalBehaviour, 0);

  CGlobalSettings& global = *f.doc.GetGlobalSettings();
  global.bEnableFlow = 1;
  Row(kExpertNoFlow).run();
  EXPECT_EQ(global.bEnableFlow, 0);
  EXPECT_TRUE(Row(kExpertNoFlow).IsChecked());
  global.nMediumType = 3;
  EXPECT_FALSE(Row(kExpertNoFlow).IsEnabled());
  open = false;
  for (int id : {kGridCoarse, kExpertTransient, kExpertNoFlow}) EXPECT_FALSE(Row(id).IsEnabled()) << id;
}

TEST_F(DocumentActionsTest, EditModesAreRadioChecksOnTheDocumentsMode) {
  ASSERT_TRUE(f.doc.SetCurrentObject(f.doc.GetRoot(), true, true, true));
  Row(cmd::kGridMode).run();
  EXPECT_EQ(f.doc.GetEditMode(), 2);
  EXPECT_TRUE(Row(cmd::kGridMode).IsChecked());
  EXPECT_FALSE(Row(cmd::kBuildMode).IsChecked());
  Row(cmd::kBuildMode).run();
  EXPECT_EQ(f.doc.GetEditMode(), 0);
  EXPECT_TRUE(Row(cmd::kBuildMode).IsChecked());
}

TEST_F(DocumentActionsTest, HideAndDisableActOnTheCurrentObjectOnlyWhenThereIsOne) {
  ASSERT_TRUE(f.doc.SetCurrentObject(Model(0), true, true, true));
  Row(cmd::kHide).run();
  EXPECT_TRUE(Model(0)->HasFlags(node_flags::kHidden));
  EXPECT_TRUE(Row(cmd::kHide).IsChecked());
  Row(cmd::kDisable).run();
  EXPECT_TRUE(Model(0)->HasFlags(node_flags::kDisabled));
  EXPECT_TRUE(f.doc.IsModified());
  // The undo step takes the disabling back.
  ASSERT_TRUE(Row(cmd::kUndo).IsEnabled());
  Row(cmd::kUndo).run();
  EXPECT_FALSE(f.doc.GetRoot()->GetInterior()->GetChildAt(0)->HasFlags(node_flags::kDisabled));
  // The model root is no object to hide.
  ASSERT_TRUE(f.doc.SetCurrentObject(f.doc.GetRoot(), true, true, true));
  EXPECT_FALSE(Row(cmd::kHide).IsEnabled());
}

TEST_F(DocumentActionsTest, MouseToolsCheckTheOneChosenAndNothingRunsWithoutADocument) {
  Row(cmd::kZoomTool).run();
  EXPECT_EQ(state.mouse_tool, 1);
  EXPECT_TRUE(Row(cmd::kZoomTool).IsChecked());
  EXPECT_FALSE(Row(cmd::kSelectTool).IsChecked());
  open = false;
  for (int id : {cmd::kUndo, cmd::kBuildMode, cmd::kHide, cmd::kEnableAll, cmd::kSelectTool, cmd::kWireframe})
    EXPECT_FALSE(Row(id).IsEnabled()) << id;
}

}  // namespace
}  // namespace modeller

#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {
namespace {

TEST_F(DocumentActionsTest, ResetOriginPutsTheGroupsOriginAtItsContentsCornerAndNothingMoves) {
  Ref<CGroupObj> group(new CGroupObj);
  group->SetName("Frame");
  CTransform at;
  at.Trans = {0.05, 0.0, 0.0};
  group->SetTransform(at);
  f.doc.GetRoot()->GetInterior()->AddChild(group.get());
  CCompObj* low = grid_testing::AddBlock(group.get(), grid_testing::Box(0.1, 0.2, 0.3, 0.5, 0.5, 0.5), "Low");
  CCompObj* high = grid_testing::AddBlock(group.get(), grid_testing::Box(0.6, 0.6, 0.6, 1, 1, 1), "High");
  const auto world = [this](CNodeObj* node) {
    CTransform t;
    GetRelativeTransform(t, node, f.doc.GetRoot());
    return t.Trans;
  };
  const auto low_before = world(low), high_before = world(high);
  EXPECT_FALSE(Row(cmd::kResetOrigin).IsEnabled());  // no current object
  ASSERT_TRUE(f.doc.SetCurrentObject(group.get(), true, true, true));
  ASSERT_TRUE(Row(cmd::kResetOrigin).IsEnabled());
  Row(cmd::kResetOrigin).run();
  EXPECT_NEAR(group->GetTransform().Trans[0], 0.15, 1e-12);
  EXPECT_NEAR(group->GetTransform().Trans[1], 0.2, 1e-12);
  EXPECT_NEAR(group->GetTransform().Trans[2], 0.3, 1e-12);
  EXPECT_NEAR(low->GetTransform().Trans[0], 0.0, 1e-12);
  for (std::size_t axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(world(low)[axis], low_before[axis], 1e-12) << axis;
    EXPECT_NEAR(world(high)[axis], high_before[axis], 1e-12) << axis;
  }
  EXPECT_TRUE(f.doc.IsModified());
  // A group whose position is fixed keeps its origin.
  group->SetFlags(node_flags::kPositionLocked, 0);
  EXPECT_FALSE(Row(cmd::kResetOrigin).IsEnabled());
  EXPECT_FALSE(ResetGroupOrigin(f.doc));
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

// Disable toggles: an enabled object is disabled, a disabled one enabled again; the check mark
// follows, each run is one undo step and Undo gives the state back.
TEST_F(DocumentActionsTest, DisableTogglesTheCurrentObjectsStateOneStepEach) {
  f.app.Preferences().undoDepth = 10;
  const actions::Action& disable = Row(cmd::kDisable);
  struct Case {
    const char* object;
    bool disabled_before;
  };
  for (const Case& c : {Case{"Rack", false}, Case{"Off", true}}) {
    SCOPED_TRACE(c.object);
    CNodeObj* node = f.doc.GetRoot()->GetInterior()->FindChildByName(c.object);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(f.doc.SetCurrentObject(node, true, true, true));
    ASSERT_EQ(node->HasFlags(node_flags::kDisabled), c.disabled_before);
    EXPECT_EQ(disable.IsChecked(), c.disabled_before);
    const std::int32_t steps = f.doc.UndoPosition();
    disable.run();
    EXPECT_EQ(node->HasFlags(node_flags::kDisabled), !c.disabled_before);
    EXPECT_EQ(disable.IsChecked(), !c.disabled_before);
    EXPECT_EQ(f.doc.UndoPosition(), steps + 1);
    Row(cmd::kUndo).run();
    EXPECT_EQ(f.doc.GetRoot()->GetInterior()->FindChildByName(c.object)->HasFlags(node_flags::kDisabled), c.disabled_before);
  }
}

}  // namespace
}  // namespace modeller
