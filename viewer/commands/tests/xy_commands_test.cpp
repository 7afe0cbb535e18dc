#include <gtest/gtest.h>

#include "commands/doc_commands.hpp"
#include "document/tests/doc_fixture.hpp"
#include "document/xy_plot_nodes.hpp"

namespace viewer {
namespace {

struct XyHost : ICommandHost {
  int opened = 0;
  bool HasOwnWindows() const override { return true; }
  void OpenXyPlotWindow() override { ++opened; }
};

TEST(XyCommands, CreateAddDeleteAndResetFollowTheCurrentNode) {
  CPlot3DDoc doc;
  testing::BuildResult(doc);  // 4 x 2 x 1
  XyHost host;
  CDocumentCommands commands(doc, host);
  EXPECT_FALSE(commands.Update(command::kAddPoint).enabled);
  ASSERT_TRUE(commands.Execute(command::kCreateXyPlot));
  EXPECT_EQ(host.opened, 1);
  auto* plot = doc.GetCurrentSingleGraph();
  ASSERT_NE(plot, nullptr);
  EXPECT_FALSE(commands.Update(command::kResetXyPlot).enabled);
  // On the plot: past the last point by one more length of the last segment, kept inside.
  ASSERT_TRUE(commands.Update(command::kAddPoint).enabled);
  ASSERT_TRUE(commands.Execute(command::kAddPoint));
  ASSERT_EQ(plot->children.size(), 3u);
  EXPECT_NEAR(plot->UserPoints()[2].x, 4 - 1e-12, 1e-9);
  // On a point: half way to the next one.
  doc.SelectNode(plot->children[0].get());
  ASSERT_TRUE(commands.Execute(command::kAddPoint));
  ASSERT_EQ(plot->children.size(), 4u);
  EXPECT_NEAR(plot->UserPoints()[1].x, 2, 1e-9);
  EXPECT_EQ(doc.current_node, plot->children[1].get());
  EXPECT_TRUE(commands.Update(command::kDeletePoint).enabled);
  EXPECT_TRUE(commands.Update(command::kDelete).enabled);
  ASSERT_TRUE(commands.Execute(command::kDeletePoint));
  EXPECT_EQ(plot->children.size(), 3u);
  ASSERT_TRUE(commands.Update(command::kResetXyPlot).enabled);
  ASSERT_TRUE(commands.Execute(command::kResetXyPlot));
  EXPECT_EQ(plot->children.size(), 2u);
  EXPECT_FALSE(commands.Update(command::kResetXyPlot).enabled);
  // Delete on the plot removes it.
  doc.SelectNode(plot);
  ASSERT_TRUE(commands.Execute(command::kDelete));
  EXPECT_TRUE(doc.xy_plots->children.empty());
}

}  // namespace
}  // namespace viewer
