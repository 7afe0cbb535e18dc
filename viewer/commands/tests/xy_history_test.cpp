#include <gtest/gtest.h>

#include "commands/xy_history.hpp"
#include "common/text/user_prompt.hpp"
#include "document/xy_plot_nodes.hpp"
#include "reader/tests/sample_plots.hpp"
#include "reader/time_steps.hpp"

namespace viewer {
namespace {

TEST(XyHistory, TheTimeColumnHoldsTheVariableAtTheFirstPointInEveryFrame) {
  CPlot3DDoc doc;
  common::ScriptedPrompt prompt;
  doc.prompt = &prompt;
  doc.temporary_folder = testing::TempFolder();
  const std::string path = testing::SaveSample("xy-history.plt", testing::Write(testing::SamplePlot(14, 3)));
  ASSERT_EQ(LoadPlotFile(doc, path), 0);
  ASSERT_TRUE(LoadTimeStep(doc, 1));
  CXyPlotSingleGraph* plot = doc.AddXyPlot("", nullptr, true);
  ASSERT_TRUE(plot);
  ASSERT_TRUE(plot->plot->SetVariable(doc.FindVariable("p")));
  // p = 2000 + 10000 frame + x + 10 y + 100 z on the main grid (outside the nested block).
  static_cast<CXyPlotPoint*>(plot->children[0].get())->at = {0.5, 1.5, 1.5};
  ASSERT_TRUE(CollectXyHistory(doc, *plot));
  EXPECT_EQ(doc.current_frame, 1);
  const auto& h = plot->plot->history();
  ASSERT_EQ(h.size(), 3u);
  for (int f = 0; f < 3; ++f) {
    SCOPED_TRACE(f);
    EXPECT_DOUBLE_EQ(h[static_cast<std::size_t>(f)].time, 0.5 * f);
    ASSERT_TRUE(h[static_cast<std::size_t>(f)].has_value);
    EXPECT_NEAR(h[static_cast<std::size_t>(f)].value, 2165.5 + 10000 * f, 1e-3);
  }
  // With the time on X, the graph is that history.
  XyAxisRanges time;
  time.Set(kXyTime, 0, 0);
  plot->plot->SetAxisScale(time, 0);
  const auto curve = plot->plot->Curve();
  ASSERT_EQ(curve.size(), 1u);
  ASSERT_EQ(curve[0].size(), 3u);
  EXPECT_NEAR(curve[0][2].y, 22165.5, 1e-3);
}

}  // namespace
}  // namespace viewer
