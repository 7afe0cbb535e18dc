// The objective-function file: the request's lines, and the solver's answer read back with its
// count, line forms, values and case line checked.
#include <gtest/gtest.h>

#include <string>

#include "modeller/studies/objective_file.hpp"

namespace modeller::objective_file_test {

// Two objectives and one solver-evaluated constraint: N = 3, the objective lines, the
// constraint's solver code, then the case line.
TEST(ObjectiveFile, RequestLines) {
  const std::string request =
      FormatObjectiveRequest({{1, "/Interior/U1"}, {6, "/Interior/Fan"}, {1, "/Interior/U10"}}, 4);
  EXPECT_EQ(request,
            "    3                  Number OF\n1 /Interior/U1\n6 /Interior/Fan\n1 /Interior/U10\n"
            "    4                  Number Case\n");
}

TEST(ObjectiveFile, AnswersAreCheckedBeforeTheirValuesAreTaken) {
  const auto good = ParseObjectiveResults("    2\r\n    1  3.00120E+02\r\n    6 -1.50000E+01\r\n    4\r\n", 2, 4);
  ASSERT_TRUE(good.ok) << good.error;
  EXPECT_EQ(good.values, (std::vector<double>{static_cast<float>(300.12), -15.0}));

  struct Row {
    const char* text;
    const char* error;
  };
  const Row rows[] = {
      {"", "no count of values"},
      {"    3\n    1  1.0E+00\n    1  1.0E+00\n    1  1.0E+00\n    4\n", "the answer holds 3 values for 2 asked"},
      {"2147483647\n", "the answer holds 2147483647 values for 2 asked"},
      {"   -1\n", "the answer holds -1 values for 2 asked"},
      {"    2\n    1  1.0E+00\n", "value 2 is missing"},
      {"    2\n    1  1.0E+00\n    1\n    4\n", "line 3 is no id and value"},
      {"    2\n    1  1.0E+00\n    x  1.0E+00\n    4\n", "line 3 is no id and value"},
      {"    2\n    1  1.0E+00\n    1  nan\n    4\n", "value 2 is not a number the solver found"},
      // The solver's mark of an objective it found nothing for.
      {"    2\n    1  1.0E+00\n    1  1.79769+308\n    4\n", "value 2 is not a number the solver found"},
      {"    2\n    1  1.0E+00\n    1  1.0E+39\n    4\n", "value 2 is not a number the solver found"},
      {"    2\n    1  1.0E+00\n    1  2.0E+00\n", "no case line"},
      {"    2\n    1  1.0E+00\n    1  2.0E+00\n    5\n", "the answer is for case 5"},
  };
  for (const Row& row : rows) {
    const auto r = ParseObjectiveResults(row.text, 2, 4);
    EXPECT_FALSE(r.ok) << row.text;
    EXPECT_EQ(r.error, row.error) << row.text;
  }
  EXPECT_EQ(ParseObjectiveResults(std::string(kMaxObjectiveFileBytes + 1, ' '), 2, 4).error, "the answer is too large");
  EXPECT_FALSE(ReadObjectiveResults("/nonexistent/objfunc.dat", 2, 4).ok);
}

}  // namespace modeller::objective_file_test
