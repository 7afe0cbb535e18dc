#include <gtest/gtest.h>

#include "document/plot_document.hpp"

namespace viewer {
namespace {

TEST(PlotDocument, UpdateBatchesCollectHintsAndSendThemOnceAtTheOutermostLevel) {
  CPlot3DDoc doc;
  doc.UpdateViews(0x1);
  EXPECT_EQ(doc.sent_hints, 0x1u);
  doc.sent_hints = 0;
  doc.BeginUpdateBatch();
  doc.UpdateViews(0x2);
  doc.BeginUpdateBatch();
  doc.UpdateViews(0x20000000);
  doc.EndUpdateBatch(true);  // into the outer batch
  doc.BeginUpdateBatch();
  doc.UpdateViews(0x40000000);
  doc.EndUpdateBatch(false);  // dropped
  EXPECT_EQ(doc.sent_hints, 0u);
  doc.EndUpdateBatch(true);
  EXPECT_EQ(doc.sent_hints, 0x20000002u);
}

TEST(PlotDocument, SelectingANodeMovesTheCurrentMarkAndSetsTheKind) {
  CPlot3DDoc doc;
  CObjManGroupComp root;
  auto* group = static_cast<CObjManGroupComp*>(root.Append(std::make_unique<CObjManGroupComp>()));
  auto* a = group->Append(std::make_unique<CObjManComp>());
  auto* b = root.Append(std::make_unique<CObjManComp>());
  doc.SelectNode(&root);
  EXPECT_EQ(doc.current_kind, 2);
  EXPECT_TRUE(root.flags & kNodeCurrent);
  EXPECT_TRUE(a->flags & kNodeInCurrent);
  doc.SelectNode(b);
  EXPECT_EQ(doc.current_kind, 1);
  EXPECT_EQ(doc.current_component_node, b);
  EXPECT_EQ(root.flags & (kNodeCurrent | kNodeInCurrent), 0u);
  EXPECT_EQ(a->flags & kNodeInCurrent, 0u);
  EXPECT_TRUE(b->flags & kNodeCurrent);
  EXPECT_TRUE(doc.sent_hints & 0x10000);
  // A node inside a collapsed group: the group is selected instead.
  group->flags |= kNodeCollapsed;
  doc.SelectNode(a);
  EXPECT_EQ(doc.current_node, group);
  EXPECT_EQ(doc.current_kind, 2);
  doc.SelectNode(nullptr);
  EXPECT_EQ(doc.current_kind, 0);
  EXPECT_EQ(group->flags & kNodeCurrent, 0u);
  EXPECT_EQ(doc.GetFrame(-1), nullptr);
  EXPECT_EQ(doc.GetFrame(0), nullptr);
}

TEST(PlotDocument, MonitorSamplesInsertAtTheirFrame) {
  MonitorHistory h;
  h.InsertSample(5, {1.0f, {}});
  h.InsertSample(-3, {0.0f, {}});
  h.InsertSample(1, {0.5f, {}});
  ASSERT_EQ(h.samples.size(), 3u);
  EXPECT_EQ(h.samples[0].time, 0.0f);
  EXPECT_EQ(h.samples[1].time, 0.5f);
  EXPECT_EQ(h.samples[2].time, 1.0f);
}

}  // namespace
}  // namespace viewer
