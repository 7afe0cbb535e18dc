#include <gtest/gtest.h>

#include "modeller/document/core/tests/doc_test_support.hpp"

namespace modeller {
namespace {

using doc_testing::DocFixture;
using doc_testing::RecordingListener;

struct NotifyFixture : ::testing::Test {
  NotifyFixture() {
    f.doc.InitNewDocument();
    f.doc.DocListeners().Add(&doc_listener);
    f.app.Listeners().Add(&app_listener);
  }
  ~NotifyFixture() override {
    f.app.Listeners().Remove(&app_listener);
    f.doc.DocListeners().Remove(&doc_listener);
  }
  RecordingListener doc_listener;
  RecordingListener app_listener;
  DocFixture f;
};

TEST_F(NotifyFixture, HeldLevelsCombineOrDropTheirBits) {
  struct Case {
    bool inner_send;
    std::uint64_t expected;
  } cases[] = {{true, 0x1000 | 0x400}, {false, 0x1000}};
  for (const Case& c : cases) {
    doc_listener.calls.clear();
    app_listener.calls.clear();
    f.doc.HoldUpdates();
    f.doc.NotifyUpdate(nullptr, 0x1000, nullptr);
    f.doc.HoldUpdates();
    f.doc.NotifyUpdate(nullptr, 0x400, nullptr);
    f.doc.ReleaseUpdates(c.inner_send);
    EXPECT_TRUE(doc_listener.calls.empty());
    f.doc.ReleaseUpdates(true);
    ASSERT_EQ(doc_listener.calls.size(), 1u) << c.inner_send;
    EXPECT_EQ(doc_listener.calls[0].hint, c.expected);
    EXPECT_EQ(doc_listener.calls[0].object, nullptr);
    ASSERT_EQ(app_listener.calls.size(), 1u);
    EXPECT_EQ(app_listener.calls[0].hint, c.expected);
  }
}

TEST_F(NotifyFixture, DeepNestingBeyondSixtyFourLevels) {
  for (int i = 0; i < 200; ++i) {
    f.doc.HoldUpdates();
    f.doc.NotifyUpdate(nullptr, std::uint64_t{1} << (i % 64), nullptr);
  }
  EXPECT_EQ(f.doc.HoldDepth(), 200u);
  for (int i = 0; i < 200; ++i) f.doc.ReleaseUpdates(true);
  ASSERT_EQ(doc_listener.calls.size(), 1u);
  EXPECT_EQ(doc_listener.calls[0].hint, ~std::uint64_t{0});
}

TEST_F(NotifyFixture, NodeDestroyedInAHeldLevelArrivesAtOnceWithItsNode) {
  Ref<CGroupObj> board(new CGroupObj);
  board->SetName("Board");
  f.doc.GetRoot()->GetInterior()->AddChild(board.get());
  CNodeObj* raw = board.get();
  board.reset();
  f.doc.HoldUpdates();
  f.doc.NotifyUpdate(nullptr, doc_hints::kElementSettings, nullptr);
  CNodeObj* taken = f.doc.GetRoot()->GetInterior()->RemoveChildAt(0);
  ASSERT_EQ(taken, raw);
  taken->Release();  // the node announces its destruction to the document it left
  ASSERT_EQ(doc_listener.calls.size(), 1u);
  EXPECT_EQ(doc_listener.calls[0].hint, doc_hints::kNodeDestroyed);
  EXPECT_EQ(doc_listener.calls[0].object, raw);
  EXPECT_EQ(doc_listener.calls[0].name, "Board");
  ASSERT_EQ(app_listener.calls.size(), 1u);
  EXPECT_EQ(app_listener.calls[0].object, raw);
  f.doc.ReleaseUpdates(true);
  // The bit joins the held word too, and the release carries it without a node.
  ASSERT_EQ(doc_listener.calls.size(), 2u);
  EXPECT_EQ(doc_listener.calls[1].hint, doc_hints::kNodeDestroyed | doc_hints::kElementSettings);
  EXPECT_EQ(doc_listener.calls[1].object, nullptr);
}

TEST_F(NotifyFixture, DestroyedInsertionGroupIsForgotten) {
  Ref<CGroupObj> group(new CGroupObj);
  f.doc.GetRoot()->GetInterior()->AddChild(group.get());
  f.doc.ForceInsertionGroup(group.get());
  group.reset();
  f.doc.GetRoot()->GetInterior()->RemoveChildAt(0)->Release();
  EXPECT_EQ(f.doc.GetInsertionGroup(), f.doc.GetRoot());
}

TEST_F(NotifyFixture, GeometryObjectsOrTreeRenewTheActiveContainersSerial) {
  struct Case {
    std::uint64_t hint;
    bool renews;
  } cases[] = {{0x2000, true}, {0x800, true}, {0x400, true}, {0x1000, false}, {0x4000, false}};
  for (const Case& c : cases) {
    const std::int32_t before = f.doc.GetRoot()->serial();
    f.doc.NotifyUpdate(nullptr, c.hint, nullptr);
    EXPECT_EQ(f.doc.GetRoot()->serial() != before, c.renews) << std::hex << c.hint;
  }
}

TEST_F(NotifyFixture, AutomaticSaveOncePerPeriodAndNeverDuringDialogsOrDrags) {
  int posted = 0;
  f.app.postSaveCommand = [&posted] {
    ++posted;
    return true;
  };
  f.app.Preferences().autoSavePeriod = 60;
  f.doc.SetModifiedFlag(true);
  f.now += 60000;  // not yet more than the period
  f.app.RunIdle();
  EXPECT_EQ(posted, 0);
  f.now += 1;
  f.doc.SetObjectDialogOpen(true);
  f.app.RunIdle();
  EXPECT_EQ(posted, 0);
  f.doc.SetObjectDialogOpen(false);
  f.doc.SetManipulating(true);
  f.app.RunIdle();
  EXPECT_EQ(posted, 0);
  f.doc.SetManipulating(false);
  f.app.RunIdle();
  f.app.RunIdle();  // a second pass finds the period not elapsed
  EXPECT_EQ(posted, 1);
  f.now += 60001;
  f.doc.SetModifiedFlag(false);
  f.app.RunIdle();
  EXPECT_EQ(posted, 1);
  f.doc.SetModifiedFlag(true);
  f.app.RunIdle();
  EXPECT_EQ(posted, 2);
}

TEST_F(NotifyFixture, AutomaticSaveWrapsWithTheTickCount) {
  int posted = 0;
  f.app.postSaveCommand = [&posted] { return ++posted, true; };
  f.app.Preferences().autoSavePeriod = 1;
  f.doc.SetModifiedFlag(true);
  f.now = 0xFFFFFF00u;
  f.app.RunIdle();  // counts from construction's tick: more than a second has passed
  EXPECT_EQ(posted, 1);
  f.now += 0x200;  // wraps past zero: 512 ms later
  f.app.RunIdle();
  EXPECT_EQ(posted, 1);
  f.now += 600;
  f.app.RunIdle();
  EXPECT_EQ(posted, 2);
}

TEST_F(NotifyFixture, IdlePassSummarisesTheActiveFlags) {
  Ref<CGroupObj> a(new CGroupObj);
  a->SetFlags(node_flags::kHidden | node_flags::kCurrent, 0);
  f.doc.GetRoot()->GetInterior()->AddChild(a.get());
  f.app.RunIdle();
  EXPECT_NE(f.doc.ActiveFlagsOr() & node_flags::kHidden, 0u);
  EXPECT_EQ(f.doc.ActiveFlagsAnd() & node_flags::kHidden, 0u);
  EXPECT_NE(f.doc.ActiveFlagsAnd() & node_flags::kCurrent, 0u);  // the new project marked the whole tree
}

}  // namespace
}  // namespace modeller
