#include "errors/error_stop.hpp"

#include <gtest/gtest.h>
#include <omp.h>

#include <string>
#include <utility>

#include "errors/console.hpp"
#include "testing/capture.hpp"

namespace solver {
namespace {

// Runs one call with the console captured; returns the text and the exit status (-1: no stop).
template <typename Call>
std::pair<std::string, int> text_and_status(Call call) {
  std::string text;
  const int status = testing::stop_status(call, &text);
  return {text, status};
}

class ErrorStopTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_error_context(); }
};

// A stop inside a parallel region ends the process with its status, also when the region has one
// thread (inactive, where omp_in_parallel() is false): an exception thrown there aborted it.
void stop_in_region(int threads) {
#pragma omp parallel num_threads(threads)
  if (omp_get_thread_num() == 0) End_Process(54);
}

TEST_F(ErrorStopTest, StopInsideAnyParallelRegionEndsTheProcessWithItsStatus) {
  // The OpenMP runtime's threads exist by now: the child re-runs the program instead of forking.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const int threads : {1, 2}) EXPECT_EXIT(stop_in_region(threads), ::testing::ExitedWithCode(54), "") << threads;
  EXPECT_THROW(End_Process(54), SolverExit);  // outside any region the stop unwinds to main
}

TEST_F(ErrorStopTest, LabelLineLayout) {
  Set_Label("Sbr get_TASK");
  EXPECT_EQ(Label_Line(7), " ERR 0007 (Sbr get_TASK):");
}

TEST_F(ErrorStopTest, CodesAndTheirTexts) {
  struct {
    int code;
    std::string expected;
  } cases[] = {
      {38, " >>>>> Internal solver error #  38\n"},
      {102, " >>>>> Internal solver error # 102\n"},
      {42, "\nIt is not enough available RAM to run the case.\n\n"},  // empty lines before and after
      {0, ""},
  };
  for (const auto& c : cases) {
    auto [text, status] = text_and_status([&] { Error_Stop(c.code); });
    EXPECT_EQ(text, c.expected) << c.code;
    EXPECT_NE(status, 0) << c.code;  // every error stop reports failure to the launcher
  }
}

TEST_F(ErrorStopTest, PlainStopAfterClosingLineExitsZero) {
  error_context().plain_stop_status = 0;
  auto [text, status] = text_and_status([] { Error_Stop(0); });
  EXPECT_EQ(text, "");
  EXPECT_EQ(status, 0);
}

TEST_F(ErrorStopTest, DivergenceCodesWriteAdviceFirst) {
  auto [text70, status70] = text_and_status([] { Error_Stop(70); });
  EXPECT_EQ(text70.rfind("\nCase diverged.\n\n1. Review", 0), 0u);
  EXPECT_NE(text70.find(" for troubleshooting.\n\n >>>>> Internal solver error #  70\n"), std::string::npos);
  auto [text63, status63] = text_and_status([] { Error_Stop(63); });
  EXPECT_EQ(text63.substr(text63.find("\nDivergence")),
            "\nDivergence due to mass imbalance. Possible setup error: air is forced into sealed space(s).\n\n");
  EXPECT_EQ(text63.find("Internal solver error"), std::string::npos);
}

TEST_F(ErrorStopTest, CountedErrorsContinueUntilTheFiftyFirst) {
  for (int n = 0; n < 50; ++n) {
    auto [text, status] = text_and_status([] { Error_Stop(34); });
    ASSERT_EQ(status, -1);
    ASSERT_EQ(text, "");
  }
  EXPECT_EQ(error_context().input_error_count, 50);
  auto [text, status] = text_and_status([] { Error_Stop(34); });
  EXPECT_EQ(text, " >>>>> Internal solver error #  34\n");
  EXPECT_NE(status, 0);
}

TEST_F(ErrorStopTest, InputErrorShowsElementAndCounts) {
  Set_Label("Sbr get_FAN");
  auto& ctx = error_context();
  ctx.item_context = " FAN #";
  ctx.item_number = 3;
  ctx.item_name = "Fan one   ";
  auto [text, status] = text_and_status([] { Input_Error("Bad value"); });
  EXPECT_EQ(text, " ERR 0002 (Sbr get_FAN):\n FAN #       3  Fan one\nBad value\n");
  EXPECT_EQ(status, -1);
  EXPECT_EQ(ctx.input_error_count, 1);
  EXPECT_EQ(ctx.last_input_error_code, 39);
}

TEST_F(ErrorStopTest, GridBlockNumbersShowThreeDigits) {
  auto& ctx = error_context();
  ctx.item_context = " GRDBLK #";
  ctx.item_number = 7;
  ctx.item_number_as_3_digits = true;
  ctx.item_name = "inner";
  EXPECT_EQ(Item_Line(), " GRDBLK #007  inner");
}

TEST_F(ErrorStopTest, IoChecks) {
  Set_Label("Sbr get_Grid");
  auto [quiet, quiet_status] = text_and_status([] { Check_Status(0, 5); });
  EXPECT_EQ(quiet, "");
  EXPECT_EQ(quiet_status, -1);

  error_context().stop_on_io_error = false;
  auto [soft, soft_status] = text_and_status([] { Check_Status(-1, 5); });
  EXPECT_EQ(soft, " ERR 0005 (Sbr get_Grid):\n Error I/O: -1\n");
  EXPECT_EQ(soft_status, -1);

  error_context().stop_on_io_error = true;
  auto [hard, hard_status] = text_and_status([] { Check_Status(59, 2); });
  EXPECT_EQ(hard, " ERR 0002 (Sbr get_Grid):\n Error I/O: 59\n >>>>> Internal solver error # 102\n");
  EXPECT_EQ(hard_status, 102);
}

TEST_F(ErrorStopTest, CheckInputItemStopsWith38) {
  auto& ctx = error_context();
  ctx.item_context = " WALL #";
  ctx.item_number = 12;
  ctx.item_name = "left";
  ctx.io_status = 59;
  auto [text, status] = text_and_status([] { Check_InputItem("<Temperature>"); });
  EXPECT_EQ(text.substr(text.find('\n') + 1),
            " WALL #      12  left\n  Input error on item: <Temperature>\n >>>>> Internal solver error #  38\n");
  EXPECT_EQ(status, 38);
}

TEST_F(ErrorStopTest, VelocityDivergenceMessage) {
  auto [text, status] = text_and_status([] { Check_Velocity(1.2345, 0.0, -2.0, 150.0); });
  EXPECT_NE(text.find("Case diverged. Computed velocity =   1.50E+02 m/s at (X,Y,Z) = (  1.23E+00,  0.00E+00, -2.00E+00) m\n"),
            std::string::npos);
  EXPECT_NE(status, 0);
}

}  // namespace
}  // namespace solver
