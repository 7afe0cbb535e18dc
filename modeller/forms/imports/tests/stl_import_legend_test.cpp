// The STL progress window's lines and bars as the reader reports to it, and the cancel request
// answered No (going on, asking again at the next request) or Yes (stopping).
#include <gtest/gtest.h>

#include "common/text/user_prompt.hpp"
#include "modeller/forms/imports/stl_import_legend.hpp"

namespace modeller {
namespace stl_import_legend_test {

TEST(StlImportLegend, BarsAreTheShareOfTheirCountsOnAHundred) {
  common::ScriptedPrompt prompt;
  CStlImportLegendState legend(prompt);
  EXPECT_EQ(legend.StageBar(), 0);  // no count yet
  legend.SetStage(3);
  EXPECT_EQ(legend.StageBar(), 0);
  struct Case {
    std::int32_t value, count;
    int bar;
  };
  for (const Case& c : {Case{4, 9, 44}, Case{150, 100, 100}, Case{1, 3, 33}, Case{-2, 10, 0}}) {
    legend.SetStageCount(c.count);
    legend.SetStage(c.value);
    EXPECT_EQ(legend.StageBar(), c.bar) << c.value << "/" << c.count;
    legend.SetStepCount(c.count);
    EXPECT_EQ(legend.StepBar(), 0);  // a new count starts the step bar again
    legend.SetStep(c.value);
    EXPECT_EQ(legend.StepBar(), c.bar) << c.value << "/" << c.count;
  }
  legend.SetStage(2);
  legend.SetStageText("Reading");
  legend.SetObjectName("box");
  legend.SetDetailText("12 facets");
  EXPECT_EQ(legend.StageLine(), "Stage 2 : Reading");
  EXPECT_EQ(legend.ObjectLine(), "Object : box");
  legend.Reset();
  EXPECT_EQ(legend.DetailLine(), "");
  EXPECT_EQ(legend.StageBar(), 0);
  EXPECT_EQ(legend.ObjectLine(), "Object : box");
}

TEST(StlImportLegend, ACancelRequestAsksAndNoGoesOn) {
  common::ScriptedPrompt prompt;
  CStlImportLegendState legend(prompt);
  EXPECT_TRUE(legend.QueryContinue());
  EXPECT_TRUE(prompt.shown().empty());  // nothing asked without a request
  prompt.Then(common::PromptAnswer::No).Then(common::PromptAnswer::Yes);
  legend.RequestCancel();
  EXPECT_TRUE(legend.QueryContinue());
  EXPECT_EQ(prompt.last(), "Are you sure?");
  EXPECT_FALSE(legend.CancelRequested());
  EXPECT_TRUE(legend.QueryContinue());  // the request was cleared: no second question
  EXPECT_EQ(prompt.shown().size(), 1u);
  legend.RequestCancel();
  EXPECT_FALSE(legend.QueryContinue());
  EXPECT_EQ(prompt.shown().size(), 2u);
}

}  // namespace stl_import_legend_test
}  // namespace modeller
