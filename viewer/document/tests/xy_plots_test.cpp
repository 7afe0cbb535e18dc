#include <gtest/gtest.h>

#include <functional>
#include <set>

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

// Two lines across T = x + 2y gathered into one multiple-graphs plot, as a stored file brings
// them: A along y = 1 (T = x + 2), B along y = 0.5 (T = x + 1).
CXyPlotMultipleGraphs* GatherTwoLines(CPlot3DDoc& doc) {
  CXyPlotSingleGraph* a = doc.AddXyPlot("A", nullptr, false);
  CXyPlotSingleGraph* b = doc.AddXyPlot("B", nullptr, false);
  doc.SetXyPlotUserPoints(b, {{0, 0.5, 0.5}, {4, 0.5, 0.5}});
  b->plot->SetGridSettings(XyScaleSettings{0x00FF00, 2, 1});
  auto both = std::make_unique<CXyPlotMultipleGraphs>();
  both->name = "Both";
  both->Append(doc.xy_plots->RemoveChild(a));
  both->Append(doc.xy_plots->RemoveChild(b));
  return static_cast<CXyPlotMultipleGraphs*>(doc.xy_plots->Append(std::move(both)));
}

TEST(XyPlots, SeveralGraphsOfOnePlotComeBackFromTheSettingsFileByteForByteAndSampled) {
  CPlot3DDoc doc;
  testing::BuildResult(doc);
  GatherTwoLines(doc);
  const std::vector<std::uint8_t> bytes = doc.SettingsBytes();
  CPlot3DDoc other;
  testing::BuildResult(other);
  std::string error;
  ASSERT_TRUE(other.LoadSettingsBytes(bytes, "settings", error)) << error;
  ASSERT_EQ(other.xy_plots->children.size(), 1u);
  auto* both = dynamic_cast<CXyPlotMultipleGraphs*>(other.xy_plots->children[0].get());
  ASSERT_TRUE(both);
  const std::vector<CXyPlotSingleGraph*> graphs = both->Graphs();
  ASSERT_EQ(graphs.size(), 2u);
  EXPECT_EQ(graphs[0]->name, "A");
  EXPECT_EQ(graphs[1]->plot->line().colour, 0x00FF00u);
  // Each graph sampled on the loaded fields along its own line.
  for (const auto& [graph, y] : {std::pair{graphs[0], 1.0}, std::pair{graphs[1], 0.5}}) {
    ASSERT_FALSE(graph->plot->samples().empty());
    for (const XySample& s : graph->plot->samples()) {
      ASSERT_TRUE(s.has_value);
      EXPECT_NEAR(s.value, s.at.x + 2 * y, 1e-9);
    }
  }
  EXPECT_EQ(other.SettingsBytes(), bytes);

  // Chosen in the tree it is the current plot, with no single graph for the editing commands.
  other.SelectNode(both);
  EXPECT_EQ(other.current_kind, 9);
  EXPECT_EQ(other.GetCurrentXyPlot(), both);
  EXPECT_EQ(other.GetCurrentSingleGraph(), nullptr);
  EXPECT_EQ(both->Plots(), (std::vector<const CXyPlot*>{graphs[0]->plot.get(), graphs[1]->plot.get()}));
  // Deleted and brought back by undo: the current plot again, nothing left pointing at the old.
  other.DeleteXyPlotNode(both);
  EXPECT_TRUE(other.xy_plots->children.empty());
  EXPECT_EQ(other.GetCurrentXyPlot(), nullptr);
  ASSERT_TRUE(other.UndoViewChange());
  ASSERT_EQ(other.xy_plots->children.size(), 1u);
  EXPECT_EQ(other.GetCurrentXyPlot(), other.xy_plots->children[0].get());
  EXPECT_EQ(other.GetCurrentXyPlot()->Graphs().size(), 2u);
}

// Add Graph: the active single graph and a new one of the next variable, along the same line,
// become one plot at its place; a second Add Graph on that plot takes the variable after; each
// graph its own colour. Undo takes each step back, Separate gives the graphs back as plots.
TEST(XyPlots, AddingAGraphGathersTheActivePlotWithAnotherVariableAndSeparatingTakesThemApart) {
  CPlot3DDoc doc;
  testing::BuildResult(doc);  // T = x + 2y, V_x = 1, V_y = V_z = 0
  EXPECT_EQ(doc.AddGraphToXyPlot(), nullptr);  // no plot yet
  EXPECT_FALSE(doc.SeparateXyGraphs());
  CXyPlotSingleGraph* first = doc.AddXyPlot("", nullptr, true);
  ASSERT_TRUE(doc.AddXyPlot("", nullptr, false));
  doc.SetXyPlotUserPoints(first, {{0, 1, 0.5}, {2, 1, 0.5}, {4, 1, 0.5}});
  EXPECT_FALSE(doc.SeparateXyGraphs());  // a single graph has nothing to separate
  const std::vector<Point3> line = first->UserPoints();

  doc.sent_hints = 0;
  CXyPlotSingleGraph* second = doc.AddGraphToXyPlot();
  ASSERT_TRUE(second);
  EXPECT_TRUE(doc.sent_hints & hints::kXyPlots);
  EXPECT_EQ(testing::ChildNames(*doc.xy_plots), (std::vector<std::string>{"Graphs-1", "Plot-2"}));
  auto* graphs = dynamic_cast<CXyPlotMultipleGraphs*>(doc.xy_plots->children[0].get());
  ASSERT_TRUE(graphs);
  EXPECT_EQ(graphs->Graphs(), (std::vector<CXyPlotSingleGraph*>{first, second}));
  EXPECT_EQ(doc.GetCurrentXyPlot(), graphs);
  EXPECT_EQ(doc.current_kind, 9);
  EXPECT_EQ(doc.GetCurrentSingleGraph(), nullptr);
  EXPECT_EQ(second->UserPoints(), line);
  EXPECT_EQ(second->plot->variable(), doc.scalars[1].get());
  ASSERT_FALSE(second->plot->samples().empty());
  for (const XySample& s : second->plot->samples()) EXPECT_NEAR(s.value, 1.0, 1e-9);

  CXyPlotSingleGraph* third = doc.AddGraphToXyPlot();
  ASSERT_TRUE(third);
  EXPECT_EQ(graphs->Graphs(), (std::vector<CXyPlotSingleGraph*>{first, second, third}));
  EXPECT_EQ(third->plot->variable(), doc.scalars[2].get());
  EXPECT_EQ(testing::ChildNames(*graphs), (std::vector<std::string>{"Plot-1", "Plot-1-1", "Plot-1-2"}));
  const std::set<std::uint32_t> colours{first->plot->line().colour, second->plot->line().colour, third->plot->line().colour};
  EXPECT_EQ(colours.size(), 3u);
  // The settings file keeps the plot of three graphs, each with its variable.
  CPlot3DDoc other;
  testing::BuildResult(other);
  std::string error;
  ASSERT_TRUE(other.LoadSettingsBytes(doc.SettingsBytes(), "settings", error)) << error;
  ASSERT_EQ(testing::ChildNames(*other.xy_plots), (std::vector<std::string>{"Graphs-1", "Plot-2"}));
  const auto* kept = dynamic_cast<const CXyPlotMultipleGraphs*>(other.xy_plots->children[0].get());
  ASSERT_TRUE(kept);
  ASSERT_EQ(kept->Graphs().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(kept->Graphs()[i]->plot->VariableName(), doc.scalars[i]->name()) << i;

  // Each Add Graph is one step; undoing both gives the plots as they were.
  ASSERT_TRUE(doc.UndoViewChange());
  ASSERT_TRUE(doc.UndoViewChange());
  EXPECT_EQ(testing::ChildNames(*doc.xy_plots), (std::vector<std::string>{"Plot-1", "Plot-2"}));
  const auto* restored = dynamic_cast<const CXyPlotSingleGraph*>(doc.xy_plots->children[0].get());
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->UserPoints(), line);
  ASSERT_TRUE(doc.RedoViewChange());
  ASSERT_TRUE(doc.RedoViewChange());
  ASSERT_EQ(testing::ChildNames(*doc.xy_plots), (std::vector<std::string>{"Graphs-1", "Plot-2"}));

  // A graph of the plot chosen in the tree: Separate still takes the whole plot apart.
  auto* back = static_cast<CXyPlotMultipleGraphs*>(doc.xy_plots->children[0].get());
  doc.SelectNode(back->Graphs()[1]);
  ASSERT_TRUE(doc.SeparateXyGraphs());
  EXPECT_EQ(testing::ChildNames(*doc.xy_plots), (std::vector<std::string>{"Plot-1", "Plot-1-1", "Plot-1-2", "Plot-2"}));
  EXPECT_EQ(doc.GetCurrentXyPlot(), doc.xy_plots->children[0].get());
  EXPECT_EQ(doc.ActiveMultipleGraphs(), nullptr);
  EXPECT_FALSE(doc.SeparateXyGraphs());
  ASSERT_TRUE(doc.UndoViewChange());
  EXPECT_EQ(testing::ChildNames(*doc.xy_plots), (std::vector<std::string>{"Graphs-1", "Plot-2"}));
}

TEST(XyPlots, AMultipleGraphsPlotWithoutGraphsOrWithAPointInsteadIsRefused) {
  const std::vector<std::function<void(CXyPlotMultipleGraphs&)>> bodies = {
      [](CXyPlotMultipleGraphs& m) { m.DeleteChildren(); },
      [](CXyPlotMultipleGraphs& m) {
        m.Append(std::make_unique<CXyPlotPoint>(Point3{1, 1, 0.5}));
      },
  };
  for (std::size_t n = 0; n < bodies.size(); ++n) {
    CPlot3DDoc doc;
    testing::BuildResult(doc);
    bodies[n](*GatherTwoLines(doc));
    CPlot3DDoc other;
    testing::BuildResult(other);
    std::string error;
    EXPECT_FALSE(other.LoadSettingsBytes(doc.SettingsBytes(), "settings", error)) << n;
    EXPECT_FALSE(error.empty()) << n;
    EXPECT_TRUE(other.xy_plots->children.empty()) << n;
  }
}

}  // namespace
}  // namespace viewer
