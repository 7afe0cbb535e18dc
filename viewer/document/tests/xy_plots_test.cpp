#include <gtest/gtest.h>

#include "document/tests/doc_fixture.hpp"
#include "document/update_hints.hpp"
#include "document/xy_plot_nodes.hpp"

namespace viewer {
namespace {

TEST(XyPlots, ANewPlotCrossesTheDomainAndSamplesTheFieldShown) {
  CPlot3DDoc doc;
  testing::BuildResult(doc);  // T = x + 2y on 4 x 2 x 1
  doc.sent_hints = 0;
  CXyPlotSingleGraph* plot = doc.AddXyPlot("", nullptr, true);
  ASSERT_TRUE(plot);
  EXPECT_EQ(plot->name, "Plot-1");
  EXPECT_EQ(doc.current_kind, 8);
  EXPECT_EQ(doc.GetCurrentXyPlot(), plot);
  EXPECT_TRUE(plot->flags & kNodeActive);
  EXPECT_TRUE(doc.sent_hints & hints::kXyPlots);
  EXPECT_EQ(plot->plot->variable(), doc.default_scalar);
  const auto& s = plot->plot->samples();
  ASSERT_EQ(s.size(), 12u);  // two user points, ten between
  for (const XySample& p : s) {
    ASSERT_TRUE(p.has_value);
    EXPECT_NEAR(p.value, p.at.x + 2 * p.at.y, 1e-5);
  }
  EXPECT_NEAR(s.front().at.x, 0, 1e-9);
  EXPECT_NEAR(s.back().at.x, 4, 1e-9);

  // A third point: the curve follows it; undo takes it away again.
  doc.sent_hints = 0;
  CXyPlotPoint* point = doc.InsertXyPlotPoint(nullptr, {2, 1.5, 0.5}, -1);
  ASSERT_TRUE(point);
  EXPECT_EQ(doc.current_kind, 7);
  EXPECT_TRUE(doc.sent_hints & hints::kXyPlot);
  EXPECT_EQ(plot->UserPoints().size(), 3u);
  EXPECT_NEAR(plot->plot->samples().back().value, 2 + 3, 1e-5);
  ASSERT_TRUE(doc.UndoViewChange());
  ASSERT_EQ(doc.xy_plots->children.size(), 1u);
  auto* back = dynamic_cast<CXyPlotSingleGraph*>(doc.xy_plots->children[0].get());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->UserPoints().size(), 2u);
  EXPECT_EQ(doc.GetCurrentXyPlot(), back);
  EXPECT_EQ(back->plot->samples().size(), 12u);
  EXPECT_FALSE(back->DeletePoint(static_cast<CXyPlotPoint*>(back->children[0].get())));
  // Undoing recorded nothing new: the point comes back with redo.
  ASSERT_TRUE(doc.RedoViewChange());
  EXPECT_EQ(static_cast<CXyPlotSingleGraph*>(doc.xy_plots->children[0].get())->UserPoints().size(), 3u);
}

TEST(XyPlots, TheSettingsFileHoldsThePlotsByteForByte) {
  CPlot3DDoc doc;
  testing::BuildResult(doc);
  CXyPlotSingleGraph* plot = doc.AddXyPlot("Along", nullptr, true);
  doc.InsertXyPlotPoint(plot, {1, 0.5, 0.25}, 1);
  plot->plot->SetIntermediateCount(3);
  XyAxisRanges y = plot->plot->GetAxisSettings(1);
  y.SetSecond(false, 12.5, "T");
  plot->plot->SetAxisScale(y, 1);
  const std::vector<std::uint8_t> bytes = doc.SettingsBytes();
  CPlot3DDoc other;
  testing::BuildResult(other);
  std::string error;
  ASSERT_TRUE(other.LoadSettingsBytes(bytes, "settings", error)) << error;
  ASSERT_EQ(other.xy_plots->children.size(), 1u);
  auto* loaded = dynamic_cast<CXyPlotSingleGraph*>(other.xy_plots->children[0].get());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->name, "Along");
  EXPECT_EQ(loaded->UserPoints(), plot->UserPoints());
  EXPECT_EQ(loaded->plot->variable(), other.default_scalar);
  EXPECT_EQ(loaded->plot->Range(1).max, 12.5);
  EXPECT_EQ(loaded->plot->samples().size(), 2u * 4 + 1);
  EXPECT_EQ(other.SettingsBytes(), bytes);
}

TEST(XyPlots, ALineKeepsTwoPointsAndResetKeepsItsEnds) {
  CPlot3DDoc doc;
  testing::BuildResult(doc);
  CXyPlotSingleGraph* plot = doc.AddXyPlot("", nullptr, true);
  const std::vector<Point3> ends = plot->UserPoints();
  EXPECT_FALSE(doc.DeleteXyPlotPointNode(static_cast<CXyPlotPoint*>(plot->children[0].get())));
  EXPECT_FALSE(doc.ResetXyPlot(plot));
  for (double x : {1.0, 2.0, 3.0}) doc.InsertXyPlotPoint(plot, {x, 1, 0.5}, static_cast<long>(plot->children.size()) - 1);
  ASSERT_EQ(plot->children.size(), 5u);
  // The current (last inserted) point goes; the one before it becomes current.
  auto* current = static_cast<CXyPlotPoint*>(doc.current_node);
  ASSERT_EQ(current->at.x, 3.0);
  ASSERT_TRUE(doc.DeleteXyPlotPointNode(current));
  EXPECT_EQ(static_cast<CXyPlotPoint*>(doc.current_node)->at.x, 2.0);
  EXPECT_EQ(plot->plot->samples().size(), 3u * 11 + 1);
  ASSERT_TRUE(doc.ResetXyPlot(nullptr));
  EXPECT_EQ(plot->UserPoints(), ends);
  EXPECT_EQ(doc.current_node, plot);
  // Undo brings the four points back.
  ASSERT_TRUE(doc.UndoViewChange());
  auto* back = static_cast<CXyPlotSingleGraph*>(doc.xy_plots->children[0].get());
  EXPECT_EQ(back->children.size(), 4u);
  // Deleting the plot forgets it as the active one.
  doc.DeleteXyPlotNode(back);
  EXPECT_TRUE(doc.xy_plots->children.empty());
  EXPECT_EQ(doc.GetCurrentXyPlot(), nullptr);
  EXPECT_TRUE(doc.AddXyPlot("", nullptr, false));  // and nothing dangles from it
}

}  // namespace
}  // namespace viewer
