// The monitor window's events and the monitor data following the model's tree through the
// document's change notification.
#include "modeller/solver-run/monitor/monitor_events.hpp"

#include <gtest/gtest.h>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"

using namespace modeller;

namespace {

struct RecordingMonitorView : IMonitorView {
  void OnMonitorEvent(const MonitorEvent& e) override { events.push_back(e); }
  std::vector<MonitorEvent> events;
};

struct FollowerFixture : ::testing::Test {
  FollowerFixture() {
    fix.doc.InitNewDocument();
    events.SetView(&view);
  }
  CMonitorData& Data() { return *fix.doc.GetMonitorData(); }
  CGroupObj* Root() { return fix.doc.GetRoot(); }
  CCompObj* AddProbeBlock(const char* name) {
    return grid_testing::AddBlock(Root(), grid_testing::Box(0, 0, 0, 0.01, 0.01, 0.01), name);
  }
  // Two runs, each log holding the object: one event per object, not per entry.
  void StartTwoRuns(CNodeObj* probe) {
    RunLogSetup setup;
    setup.probes = {probe};
    StartMonitorRun(Data(), setup);
    MonitorRecord r;
    r.iteration = 1;
    AddMonitorRecord(Data(), r, 0);
    setup.restart = true;
    StartMonitorRun(Data(), setup);
  }
  void TreeChanged() {
    view.events.clear();
    fix.doc.NotifyUpdate(nullptr, doc_hints::kTree, nullptr);
  }
  doc_testing::DocFixture fix;
  MonitorEvents events;
  RecordingMonitorView view;
  MonitorModelFollower follower{fix.doc, events};
};

using Kind = MonitorEventKind;

TEST_F(FollowerFixture, LostFoundAgainAndReplacedProbes) {
  Ref<CCompObj> first(AddProbeBlock("T1"));
  StartTwoRuns(first.get());
  ASSERT_EQ(Data().probes.size(), 6u);
  const std::string path = Data().probeNames[0];

  // Other hints leave the entries alone.
  ASSERT_TRUE(Root()->RemoveChild(first.get()));
  fix.doc.NotifyUpdate(nullptr, doc_hints::kGeometry, nullptr);
  EXPECT_EQ(Data().probes[0], first.get());

  TreeChanged();
  EXPECT_EQ(view.events, (std::vector<MonitorEvent>{{Kind::kProbeDropped, first.get(), nullptr},
                                                    {Kind::kProbeRowsRefreshed}}));
  EXPECT_EQ(Data().probes[0], nullptr);
  EXPECT_EQ(Data().probes[3], nullptr);
  EXPECT_EQ(Data().probeNames[3], path);

  // An object at the path that cannot be monitored is not taken.
  Ref<CGroupObj> group(new CGroupObj);
  group->SetName("T1");
  Root()->AddChild(group.get());
  TreeChanged();
  EXPECT_EQ(Data().probes[0], nullptr);
  ASSERT_TRUE(Root()->RemoveChild(group.get()));

  CCompObj* again = AddProbeBlock("T1");
  TreeChanged();
  EXPECT_EQ(view.events, (std::vector<MonitorEvent>{{Kind::kProbeAdded, nullptr, again},
                                                    {Kind::kProbeRowsRefreshed}}));
  EXPECT_EQ(Data().probes[0], again);
  EXPECT_EQ(Data().probes[3], again);

  // The object leaves and another takes its path before the tree change is heard.
  Ref<CCompObj> held(again);
  ASSERT_TRUE(Root()->RemoveChild(again));
  CCompObj* third = AddProbeBlock("T1");
  TreeChanged();
  EXPECT_EQ(view.events, (std::vector<MonitorEvent>{{Kind::kProbeReplaced, again, third},
                                                    {Kind::kProbeRowsRefreshed}}));
  EXPECT_EQ(Data().probes[3], third);
  EXPECT_EQ(Data().probes[4], Data().minProbe.get());
}

// A monitored object destroyed outright: no entry may point at it afterwards (the next tree
// change would read it; the sanitizer build sees that).
TEST_F(FollowerFixture, DestroyedProbeLeavesNoEntryBehind) {
  CCompObj* block = AddProbeBlock("T1");
  StartTwoRuns(block);
  view.events.clear();
  {
    Ref<CCompObj> last(block);
    ASSERT_TRUE(Root()->RemoveChild(block));
  }
  ASSERT_FALSE(view.events.empty());
  EXPECT_EQ(view.events.front(), (MonitorEvent{Kind::kProbeDropped, block, nullptr}));
  EXPECT_EQ(Data().probes[0], nullptr);
  EXPECT_EQ(Data().probes[3], nullptr);
  EXPECT_FALSE(Data().probeNames[0].empty());
  TreeChanged();
  EXPECT_EQ(view.events, (std::vector<MonitorEvent>{{Kind::kProbeRowsRefreshed}}));
  CCompObj* again = AddProbeBlock("T1");
  TreeChanged();
  EXPECT_EQ(Data().probes[0], again);
}

TEST_F(FollowerFixture, HighlightTellsTheDocumentAndTheApplication) {
  CCompObj* block = AddProbeBlock("T1");
  StartTwoRuns(block);
  doc_testing::RecordingListener doc_side, app_side;
  fix.doc.DocListeners().Add(&doc_side);
  fix.app.Listeners().Add(&app_side);
  HighlightMonitoredObjects(fix.doc, false);
  EXPECT_EQ(block->GetFlags() & kMonitoredFlags, 0u);
  HighlightMonitoredObjects(fix.doc, true);
  EXPECT_EQ(block->GetFlags() & kMonitoredFlags, kMonitoredFlags);
  for (auto* l : {&doc_side, &app_side}) {
    ASSERT_EQ(l->calls.size(), 2u);
    EXPECT_EQ(l->calls[1].hint, doc_hints::kObjectProps);
  }
  fix.doc.DocListeners().Remove(&doc_side);
  fix.app.Listeners().Remove(&app_side);
  // A window that has gone hears nothing.
  events.SetView(nullptr);
  view.events.clear();
  events.Redraw();
  EXPECT_TRUE(view.events.empty());
}

}  // namespace
