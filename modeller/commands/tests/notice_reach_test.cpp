// What each action of the commands tells the views and panels: read through the sets they test,
// so that an action telling the wrong thing (a selection rebuilding the objects manager's tree,
// a drop leaving it as it was) fails here, without a window.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "modeller/commands/command_ids.hpp"
#include "modeller/commands/document_actions.hpp"
#include "modeller/commands/package_mode_bar.hpp"
#include "modeller/commands/tests/box_project.hpp"
#include "modeller/commands/tree_clicks.hpp"
#include "modeller/commands/tree_moves.hpp"
#include "modeller/document/core/tests/notice_reach.hpp"
#include "modeller/model/tree/mates.hpp"

namespace modeller {
namespace {

using doc_testing::Reach;

struct NoticeReachTest : ::testing::Test {
  NoticeReachTest() {
    f.app.Preferences().undoDepth = 10;
    testing::MakeBoxProject(f.doc);
    state.document = [this] { return &f.doc; };
    f.doc.SetCurrentObject(Node("Rack"), false, true, true);
    f.doc.DocListeners().Add(&listener);
  }
  ~NoticeReachTest() override { f.doc.DocListeners().Remove(&listener); }
  CNodeObj* Node(const char* name) { return f.doc.GetRoot()->GetInterior()->FindChildByName(name); }
  void Run(int id) {
    const actions::Action* row = table.Find(id);
    ASSERT_NE(row, nullptr) << id;
    ASSERT_TRUE(row->IsEnabled()) << id;
    row->run();
  }
  doc_testing::DocFixture f;
  doc_testing::RecordingListener listener;
  DocumentCommandState state;
  actions::ActionTable table = MakeDocumentActions(state, [] {});
  PackageModeBarFields fields{[this] { return &f.doc; }, f.app.Units()};
};

struct ReachCase {
  const char* what;
  std::function<void(NoticeReachTest&)> act;
  std::vector<Reach> must;
  std::vector<Reach> must_not;
};

TEST_F(NoticeReachTest, EachActionReachesTheViewsAndPanelsItsChangeConcerns) {
  const std::vector<ReachCase> cases = {
      // A selection changes the marks the rows and the views draw, never the tree's shape.
      {"Select for Group", [](NoticeReachTest& t) { t.Run(cmd::kToggleSelectionMark); },
       {Reach::kManagerRows, Reach::kViewsRedrawAll}, {Reach::kManagerTree, Reach::kViewsFit}},
      {"Unselect All", [](NoticeReachTest& t) { t.Run(cmd::kUnselectAll); },
       {Reach::kManagerRows, Reach::kViewsRedrawAll}, {Reach::kManagerTree, Reach::kViewsFit}},
      {"a shift-click range in the tree",
       [](NoticeReachTest& t) {
         const std::vector<CNodeObj*> rows{t.Node("Rack"), t.Node("Locked"), t.Node("Off")};
         ASSERT_TRUE(MarkRange(t.f.doc, rows, t.Node("Rack"), t.Node("Off")));
       },
       {Reach::kManagerRows, Reach::kViewsRedrawAll}, {Reach::kManagerTree}},
      // Reset Views moves the cameras only.
      {"Reset Views", [](NoticeReachTest& t) { t.Run(cmd::kResetViews); },
       {Reach::kViewsFit}, {Reach::kManagerTree, Reach::kManagerRows, Reach::kModelCheck}},
      // A drop in the tree puts an object elsewhere: the tree and the model the views draw.
      {"a drop of one group into another",
       [](NoticeReachTest& t) {
         t.f.doc.BeginHistoryStep(true);
         ASSERT_EQ(MoveObjectInTree(t.f.doc, t.Node("Locked"), t.Node("Rack"), false, false), kDropMoves);
       },
       {Reach::kManagerTree, Reach::kViewsReread, Reach::kModelCheck}, {Reach::kViewsFit}},
      {"a copy dropped into the project objects",
       [](NoticeReachTest& t) {
         t.f.doc.BeginHistoryStep(true);
         ASSERT_EQ(MoveObjectInTree(t.f.doc, t.Node("Rack"), t.f.doc.GetProjectObjects(), false, false), kDropCopies);
       },
       {Reach::kManagerTree, Reach::kViewsReread, Reach::kModelCheck}, {Reach::kViewsFit}},
      // A mate taken from the pending anchor: the mates branch and the check, not the tree.
      {"a mate deleted from the package bar",
       [](NoticeReachTest& t) {
         CMateAnchor& anchor = *t.f.doc.GetPendingMate();
         anchor.Init(t.Node("Rack"), 0, 1, 0.0);
         Ref<CMateObj> mate(new CMateObj);
         mate->Init(t.Node("Locked"), 0, -1, 0.0);
         anchor.AddMate(mate.get());
         t.listener.calls.clear();
         t.fields.DeleteMate(0);
       },
       {Reach::kManagerMates, Reach::kModelCheck}, {Reach::kManagerTree, Reach::kViewsFit}},
  };
  for (const ReachCase& c : cases) {
    NoticeReachTest& t = *this;
    listener.calls.clear();
    c.act(t);
    ASSERT_FALSE(listener.calls.empty()) << c.what << ": told nothing";
    const std::vector<Reach> reached = doc_testing::ReachedBy(listener);
    for (Reach r : c.must)
      EXPECT_NE(std::find(reached.begin(), reached.end(), r), reached.end()) << c.what << " misses " << doc_testing::ReachName(r);
    for (Reach r : c.must_not)
      EXPECT_EQ(std::find(reached.begin(), reached.end(), r), reached.end()) << c.what << " reaches " << doc_testing::ReachName(r);
  }
}

}  // namespace
}  // namespace modeller
