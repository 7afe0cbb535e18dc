// Which ends of a run count as a batch item's success.
#include "modeller/app/batch_run.hpp"

#include <gtest/gtest.h>

namespace modeller {
namespace {

TEST(BatchRun, SuccessIsTheConvergedOutcomeOfEveryKindOfRun) {
  struct Case {
    const char* last_line;
    bool success;
  };
  const Case cases[] = {
      {">>>>>  Case converged", true},
      {">>>>>  Assigned time was reached", true},
      {">>>>>  Steady state was reached", true},          // a transient run's stop criterion
      {">>>>>  Maximum temperature was not reached", true}, // ran to its end time
      {">>>>>  Not converged: Max iterations reached", false},
      {">>>>>  Terminated by user", false},
      {" ERR 0003 (Sbr add_CYCLIC):", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BatchItemSucceeded(ClassifyRunEnd(false, 0, c.last_line, true, "")), c.success) << c.last_line;
  EXPECT_FALSE(BatchItemSucceeded(ClassifyRunEnd(false, 12, ">>>>>  Case converged", true, "")));  // a failed exit
  EXPECT_FALSE(BatchItemSucceeded(std::nullopt));  // no output to judge
}

TEST(BatchRun, TheServerListDropsTheExcludedNamesExactlyAndAddsTheUsersOwn) {
  EXPECT_EQ(SolverServerList({"\\\\A", "\\\\B", "\\\\a", "\\\\B"}, {"\\\\B"}, {"\\\\C", "\\\\B"}),
            (std::vector<std::string>{"\\\\A", "\\\\a", "\\\\C", "\\\\B"}));
  EXPECT_TRUE(SolverServerList({}, {"\\\\A"}, {}).empty());
}

}  // namespace
}  // namespace modeller
