// What each way out of Stop's question does to the solver and to the batch.
#include "modeller/forms/batch/stop_batch_dlg_form.hpp"

#include <gtest/gtest.h>

#include <string>

namespace modeller {
namespace stop_batch_dlg_form_test {
namespace {

namespace s = stop_batch_ids;

TEST(StopBatchDlgForm, OnlySkipAndStopTouchTheRunAndOnlyStopEndsTheBatch) {
  struct Case {
    int ended_with;
    bool stop_solver, end_batch;
  };
  const Case cases[] = {{s::kContinue, false, false}, {s::kSkip, true, false}, {s::kStopBatch, true, true},
                        {2, false, false} /* closed by its box or Escape */, {0, false, false}};
  for (const Case& c : cases) {
    const StopBatchAction a = StopBatchActionFor(c.ended_with);
    EXPECT_EQ(a.stopSolver, c.stop_solver) << c.ended_with;
    EXPECT_EQ(a.endBatch, c.end_batch) << c.ended_with;
  }
}

TEST(StopBatchDlgForm, TheButtonsAreGoOnSkipAndStopInThatOrderWithDistinctIds) {
  ASSERT_EQ(std::size(kStopBatchChoices), 3u);
  EXPECT_EQ(kStopBatchChoices[0].id, s::kContinue);
  EXPECT_EQ(kStopBatchChoices[1].id, s::kSkip);
  EXPECT_EQ(kStopBatchChoices[2].id, s::kStopBatch);
  EXPECT_EQ(std::string(kStopBatchChoices[1].label), "&Skip to the next project");
}

}  // namespace
}  // namespace stop_batch_dlg_form_test
}  // namespace modeller
