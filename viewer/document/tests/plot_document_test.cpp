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

TEST(PlotDocument, SelectingANodeMovesTheCurrentMark) {
  CPlot3DDoc doc;
  CObjManGroup root;
  auto* a = root.Append(std::make_unique<CObjManNode>());
  auto* b = root.Append(std::make_unique<CObjManNode>());
  doc.SelectNode(&root);
  EXPECT_TRUE(root.flags & kNodeCurrent);
  EXPECT_TRUE(a->flags & kNodeInCurrent);
  doc.SelectNode(b);
  EXPECT_EQ(root.flags & (kNodeCurrent | kNodeInCurrent), 0u);
  EXPECT_EQ(a->flags & kNodeInCurrent, 0u);
  EXPECT_TRUE(b->flags & kNodeCurrent);
  doc.SelectNode(nullptr);
  EXPECT_EQ(b->flags, 0u);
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
