#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/text/user_prompt.hpp"
#include "modeller/checks/model_checks.hpp"
#include "modeller/checks/tests/check_fixture.hpp"
#include "modeller/checks/warning_checks.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/tree/mates.hpp"
#include "modeller/solver-run/control/pre_run_checks.hpp"

namespace modeller {
namespace {

using check_testing::Box;

struct ChecksFixture : check_testing::CheckFixture {
  ChecksFixture() {
    app.SetPrompt(&prompt);
    app.showCheckCounts = [this](std::int32_t c, std::int32_t w) { shown.emplace_back(c, w); };
    checks.openWindow = [this] { ++opened; };
  }
  // Two fans crossing (each moving a little air): one component conflict.
  void AddOverlap() {
    for (CCompObj* fan : {Add(kPropsFAN, Box(0.01, 0.01, 0.01, 0.05, 0.05, 0.03), "Fan A"),
                          Add(kPropsFAN, Box(0.04, 0.02, 0.02, 0.08, 0.04, 0.04), "Fan B")})
      static_cast<CProps_FAN*>(fan->GetProps())->flowRate.SetValue(0.001);
  }
  // Two blocks 10 um apart inside a zone of 0.09 m (at x = 0.1): closer than 0.001 of the zone.
  void AddCloseBlocks() {
    CGroupObj* zone = grid_testing::AddZone(interior, Box(0.1, 0.01, 0.01, 0.19, 0.09, 0.04), false, "Zone");
    grid_testing::AddBlock(zone, Box(0.0, 0.0, 0.0, 0.02, 0.02, 0.01), "Left");
    grid_testing::AddBlock(zone, Box(0.02001, 0.0, 0.0, 0.04, 0.02, 0.01), "Right");
  }
  common::ScriptedPrompt prompt;
  std::vector<std::pair<std::int32_t, std::int32_t>> shown;
  int opened = 0;
  CModelChecks checks{grid};
};

// A run clears the last findings; the counts reach the status line; with an overlap the
// closely-spaced check does not run, and the counts are shown once.
TEST(ModelChecks, CountsReachTheStatusLine) {
  ChecksFixture f;
  f.AddOverlap();
  f.AddCloseBlocks();
  const CheckCounts counts = f.checks.RunChecks();
  EXPECT_EQ(counts.conflicts, 1);
  EXPECT_EQ(counts.warnings, 0);
  ASSERT_EQ(f.shown.size(), 1u);
  EXPECT_EQ(f.shown[0], std::make_pair(1, 0));
  EXPECT_EQ(CountErrors(f.Settings(), check_category::kCloselySpaced), 0);

  f.checks.RunChecks();
  EXPECT_EQ(CountErrors(f.Settings(), -1), 1);  // not listed twice
}

TEST(ModelChecks, CloselySpacedBoundariesWithoutConflicts) {
  ChecksFixture f;
  f.AddCloseBlocks();
  const CheckCounts counts = f.checks.RunChecks();
  EXPECT_EQ(counts.conflicts, 0);
  std::vector<FindingPtr> close;
  CollectErrors(f.Settings(), check_category::kCloselySpaced, close);
  ASSERT_GE(close.size(), 1u);
  const auto& w = static_cast<const CCloseSpcWarning&>(*close[0]);
  EXPECT_EQ(w.axis, 0);
  EXPECT_NEAR(w.position1, 0.12, 1e-12);
  EXPECT_NEAR(w.position2, 0.12001, 1e-12);
  EXPECT_FALSE(w.onSolverGrid);
  EXPECT_EQ(w.objectName, "Zone");
  EXPECT_EQ(counts.warnings, CountErrors(f.Settings(), check_category::kGridWarnings));
  ASSERT_FALSE(f.shown.empty());
  EXPECT_EQ(f.shown.back().second, counts.warnings);
}

// Conflicts refuse a run, quiet or not, and only a run that may ask says so; warnings ask
// unless quiet: Yes (look at them) opens the window and refuses, No lets the run go.
TEST(ModelChecks, RunCheck) {
  {
    ChecksFixture f;
    f.AddOverlap();
    int refusal = 0;
    EXPECT_FALSE(f.checks.CheckModelForRun(true, refusal));
    EXPECT_EQ(refusal, kRefusalConflicts);
    EXPECT_TRUE(f.prompt.shown().empty());
    EXPECT_EQ(f.opened, 0);
    refusal = 0;
    EXPECT_FALSE(f.checks.CheckModelForRun(false, refusal));
    EXPECT_EQ(refusal, kRefusalConflicts);
    EXPECT_EQ(f.prompt.last(), "This model contains conflicts.");
    EXPECT_EQ(f.opened, 1);
  }
  {
    ChecksFixture f;
    f.AddCloseBlocks();
    int refusal = 0;
    EXPECT_TRUE(f.checks.CheckModelForRun(true, refusal));
    EXPECT_TRUE(f.prompt.shown().empty());
    f.prompt.Then(common::PromptAnswer::No);
    EXPECT_TRUE(f.checks.CheckModelForRun(false, refusal));
    EXPECT_EQ(f.prompt.last(), "The case you are trying to run contains warnings.\nDo you wish to view them?");
    EXPECT_EQ(refusal, 0);
    f.prompt.Then(common::PromptAnswer::Yes);
    EXPECT_FALSE(f.checks.CheckModelForRun(false, refusal));
    EXPECT_EQ(refusal, kRefusalWarnings);
    EXPECT_EQ(f.opened, 1);
  }
  {
    ChecksFixture f;  // a clean model asks nothing
    int refusal = 0;
    EXPECT_TRUE(f.checks.CheckModelForRun(false, refusal));
    EXPECT_TRUE(f.prompt.shown().empty());
  }
}

// Grid mode is refused while conflicts exist, with the message and the check window.
TEST(ModelChecks, GridModeIsRefusedWhileConflictsExist) {
  ChecksFixture f;
  f.AddOverlap();
  EXPECT_FALSE(f.doc.SetEditMode(2));
  EXPECT_NE(f.doc.GetEditMode(), 2);
  EXPECT_EQ(f.prompt.last(), "This model contains conflicts.");
  EXPECT_EQ(f.opened, 1);
  ChecksFixture clean;
  EXPECT_TRUE(clean.doc.SetEditMode(2));
  EXPECT_TRUE(clean.prompt.shown().empty());
}

// Model changes of the re-run mask re-run the checks once the document is ready; the current
// object's change does not.
TEST(ModelChecks, ChangesRerunTheChecks) {
  ChecksFixture f;
  int refreshed = 0;
  f.checks.refreshWindow = [&refreshed] { ++refreshed; };
  f.AddOverlap();
  f.shown.clear();
  f.doc.NotifyUpdate(nullptr, 0x4000, nullptr);
  EXPECT_TRUE(f.shown.empty());
  f.doc.NotifyUpdate(nullptr, 0x400, nullptr);
  ASSERT_EQ(f.shown.size(), 1u);
  EXPECT_EQ(f.shown[0].first, 1);
  EXPECT_EQ(refreshed, 1);
  f.Settings().autoUpdate = 0;
  f.doc.NotifyUpdate(nullptr, 0x20, nullptr);
  EXPECT_EQ(f.shown.size(), 2u);
  EXPECT_EQ(refreshed, 1);
}

// The findings as the pages list them: each finding's categories, with a conflict's two paths.
std::vector<std::string> Listed(CModelErrorSettings& settings) {
  std::vector<FindingPtr> found;
  CollectErrors(settings, -1, found);
  std::vector<std::string> out;
  for (const FindingPtr& f : found) {
    std::string line = std::to_string(f->GetCategory());
    if (const auto* c = dynamic_cast<const CComponentConflict*>(f.get())) line += " " + c->GetText() + " " + c->path1 + " " + c->path2;
    out.push_back(line);
  }
  return out;
}

// Fan A, fan B well apart and two blocks closer than the zone allows: the edits below move fan
// B onto A, undo and redo that, delete A, and move B away again.
struct EditedChecks : ChecksFixture {
  EditedChecks() {
    AddOverlap();
    interior->FindChildByName("Fan B")->Transform().Trans = {0.055, 0.02, 0.02};
    AddCloseBlocks();
    checks.RunChecks();
  }
  void MoveB(double x) {
    doc.SetCurrentObject(interior->FindChildByName("Fan B"), false, false, true);
    const double to[3] = {x, 0.02, 0.02};
    ASSERT_TRUE(doc.MoveCurrentObjectTo(to));
  }
  void Edit(int step) {
    switch (step) {
      case 0: MoveB(0.04); break;  // onto fan A
      case 1: ASSERT_TRUE(doc.Undo(false)); break;
      case 2: ASSERT_TRUE(doc.Redo(false)); break;
      case 3: {
        CCommit commit = doc.Commit(CommitKind::kEdit, "Delete");
        commit.Stage(Change::kDeleted);
        doc.DetachObject(interior->FindChildByName("Fan A"), true);
        commit.Push();
        break;
      }
      case 4: MoveB(0.055); break;
      default: break;
    }
  }
};

// In the window an edit's re-run waits until the edits pause: a move, its undo and its redo run
// no check at all, however large the model, and the one run after them shows the counts and
// refreshes the check window once.
TEST(ModelChecks, EditsInTheWindowAreCheckedOnceTheyPause) {
  EditedChecks f;
  int asked = 0, refreshed = 0;
  f.app.scheduleModelCheck = [&asked] {
    ++asked;
    return true;
  };
  f.checks.refreshWindow = [&refreshed] { ++refreshed; };
  const std::int64_t runs = f.checks.Runs();
  f.shown.clear();
  for (int step = 0; step < 3; ++step) f.Edit(step);
  EXPECT_EQ(f.checks.Runs(), runs);
  EXPECT_TRUE(f.shown.empty());
  EXPECT_GE(asked, 3);
  EXPECT_TRUE(f.checks.RunWaiting());
  f.checks.RunPending();
  EXPECT_EQ(f.checks.Runs(), runs + 1);
  EXPECT_FALSE(f.checks.RunWaiting());
  ASSERT_FALSE(f.shown.empty());
  EXPECT_EQ(f.shown.back().first, 1);  // the redone move laid B over A again
  EXPECT_EQ(refreshed, 1);
  f.checks.RunPending();  // nothing waits: nothing runs
  EXPECT_EQ(f.checks.Runs(), runs + 1);
  EXPECT_EQ(refreshed, 1);
  // With the Model Check window showing the findings, an edit is checked at once.
  f.app.scheduleModelCheck = [] { return false; };
  f.Edit(1);
  EXPECT_EQ(f.checks.Runs(), runs + 2);
  EXPECT_EQ(f.shown.back().first, 0);
  EXPECT_EQ(refreshed, 2);
}

// Whoever reads the findings while a re-run waits (a run's check, grid mode's, the trim) reads
// what a check at each edit would have left: the same list after every edit of the table, the
// conflict refused by a run's check at once.
TEST(ModelChecks, FindingsReadWhileTheReRunWaitsAreThoseOfACheckAtEachEdit) {
  EditedChecks at_once, waiting;
  waiting.app.scheduleModelCheck = [] { return true; };
  const bool conflicts_after[] = {true, false, true, false, false};
  for (int step = 0; step < 5; ++step) {
    at_once.Edit(step);
    waiting.Edit(step);
    ASSERT_TRUE(waiting.checks.RunWaiting()) << step;
    int refusal = 0;
    EXPECT_EQ(waiting.checks.CheckModelForRun(true, refusal), !conflicts_after[step]) << step;
    EXPECT_FALSE(waiting.checks.RunWaiting());
    EXPECT_EQ(CountErrors(at_once.Settings(), check_category::kConflict) > 0, conflicts_after[step]) << step;
    EXPECT_EQ(Listed(waiting.Settings()), Listed(at_once.Settings())) << step;
  }
}

// A re-run is put off only while it would change nothing in the model: with a dead mating group,
// a reference size the edit makes stale (the enclosure's, the fan being on) or a pressure still
// to be rounded it runs at the edit, so that the edits after it and their undo steps are those
// of a check at each edit.
TEST(ModelChecks, ARunThatWouldChangeTheModelIsNotPutOff) {
  const auto move = [](CKelviaDoc& d) {
    d.SetCurrentObject(d.GetRoot()->GetInterior()->FindChildByName("Fan B"), false, false, true);
    const double to[3] = {0.12, 0.02, 0.02};
    return d.MoveCurrentObjectTo(to);
  };
  struct Case {
    const char* what;
    std::function<void(CKelviaDoc&)> before;
    std::function<bool(CKelviaDoc&)> edit;
    bool waits;
    bool new_ref_size;  // the check at the edit gives the model another reference size
  };
  const Case cases[] = {
      {"a move", nullptr, move, true, false},
      {"the enclosure made longer", nullptr,
       [](CKelviaDoc& d) {
         const double size[3] = {0.3, 0.1, 0.05};
         return d.ResizeModel(size, nullptr, false);
       },
       false, true},
      {"a move beside a dead mating group",
       [](CKelviaDoc& d) { d.Mates().push_back(Ref<CMateAnchor>(new CMateAnchor)); }, move, false, false},
      {"a move with a pressure of more than seven digits",
       [](CKelviaDoc& d) { d.GetGlobalSettings()->fPressure = 101325.123456789; }, move, false, false},
  };
  for (const Case& c : cases) {
    EditedChecks at_once, waiting;
    waiting.app.scheduleModelCheck = [] { return true; };
    const double ref_size = at_once.doc.GetGlobalSettings()->m_fModelRefSize;
    for (EditedChecks* f : {&at_once, &waiting}) {
      if (c.before) c.before(f->doc);
      ASSERT_TRUE(c.edit(f->doc)) << c.what;
    }
    EXPECT_EQ(waiting.checks.RunWaiting(), c.waits) << c.what;
    EXPECT_EQ(at_once.doc.GetGlobalSettings()->m_fModelRefSize != ref_size, c.new_ref_size) << c.what;
    EXPECT_EQ(waiting.doc.UndoPosition(), at_once.doc.UndoPosition()) << c.what;
    EXPECT_EQ(waiting.doc.Mates().size(), at_once.doc.Mates().size()) << c.what;
    EXPECT_EQ(waiting.doc.GetGlobalSettings()->m_fModelRefSize, at_once.doc.GetGlobalSettings()->m_fModelRefSize)
        << c.what;
    EXPECT_EQ(waiting.doc.GetGlobalSettings()->fPressure, at_once.doc.GetGlobalSettings()->fPressure) << c.what;
    EXPECT_FALSE(waiting.checks.RunWouldEdit()) << c.what;
  }
}

// The notices of one commit (one per object it moved) and of its undo come on one model: it is
// weighed for RunWouldEdit once for each, not once for each object.
TEST(ModelChecks, TheNoticesOfOneCommitHaveTheModelWeighedOnce) {
  EditedChecks f;
  f.app.scheduleModelCheck = [] { return true; };
  std::vector<CCompObj*> blocks;
  for (int i = 0; i < 40; ++i) {
    const double x = 0.005 * (i % 20), y = 0.06 + 0.01 * (i / 20);
    blocks.push_back(grid_testing::AddBlock(f.interior, Box(x, y, 0.0, x + 0.004, y + 0.004, 0.004), "Row"));
  }
  const std::int64_t weighed = f.checks.Weighings();
  {
    CCommit commit = f.doc.Commit(CommitKind::kEdit, "Move");
    for (CCompObj* b : blocks) {
      commit.Stage(Change::kMoved, b);
      b->Transform().Trans[2] += 0.01;
    }
    ASSERT_TRUE(commit.Push());
  }
  EXPECT_TRUE(f.checks.RunWaiting());
  EXPECT_EQ(f.checks.Weighings(), weighed + 1);
  ASSERT_TRUE(f.doc.Undo(false));
  EXPECT_EQ(f.checks.Weighings(), weighed + 2);
}

// A mating group whose object is gone is removed as one undoable edit during the run; the hint
// that edit sends is answered by one more run after it, not by a run inside it.
TEST(ModelChecks, DeadMateIsRemovedInOneStepAndOneMoreRun) {
  ChecksFixture f;
  f.doc.Mates().push_back(Ref<CMateAnchor>(new CMateAnchor));
  int runs = 0;
  f.app.showCheckCounts = [&runs](std::int32_t, std::int32_t) { ++runs; };
  const auto steps = f.doc.UndoPosition();
  f.checks.RunChecks();
  EXPECT_TRUE(f.doc.Mates().empty());
  EXPECT_EQ(f.doc.UndoPosition(), steps + 1);
  // Each run shows its counts twice (before and after the grid side): two runs.
  EXPECT_EQ(runs, 4);
}

// Undo brings the removed group back (a later check run removes it again while it stays dead).
TEST(ModelChecks, UndoRestoresARemovedMate) {
  check_testing::CheckFixture f;
  f.doc.Mates().push_back(Ref<CMateAnchor>(new CMateAnchor));
  EXPECT_EQ(CheckMates(f.doc, f.Settings()), 0);
  EXPECT_TRUE(f.doc.Mates().empty());
  ASSERT_TRUE(f.doc.Undo(false));
  EXPECT_EQ(f.doc.Mates().size(), 1u);
}

}  // namespace
}  // namespace modeller
