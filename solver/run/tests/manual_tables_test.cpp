// The user's manual against the solver's own tables: the closing lines in the README and the
// error codes in docs/error-codes.md say what the program does, row for row.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "errors/error_codes.hpp"
#include "errors/error_stop.hpp"
#include "numkit_testing/markdown_table.hpp"
#include "run/command_line.hpp"
#include "run/termination.hpp"
#include "state/task_params.hpp"
#include "solver/run/tests/test_paths.hpp"

using numkit::testing::markdown_table;

TEST(ManualTables, ReadmeClosingLinesAreTheSolversOwn) {
  const auto rows = markdown_table(std::string(SUITE_SOURCE_DIR) + "/docs/programs.md", "### Closing lines of the solver");
  ASSERT_EQ(rows.size(), solver::kClosingLines.size() + 2);  // and the error and divergence stops
  for (std::size_t n = 0; n < solver::kClosingLines.size(); ++n) {
    ASSERT_EQ(rows[n].size(), 3u) << n;
    // Shown without the line's leading blank, which the README mentions once.
    EXPECT_EQ(rows[n][0], "`" + std::string(solver::kClosingLines[n].text.substr(1)) + "`") << n;
    EXPECT_EQ(rows[n][1], solver::kClosingLines[n].when) << n;
    EXPECT_EQ(rows[n][2], "0") << n;
  }
  const auto& error_row = rows[solver::kClosingLines.size()];
  EXPECT_EQ(error_row[0], "`" + solver::Error_Line(101).substr(1) + "` (any code)");
  EXPECT_EQ(error_row[2], "the code (255 above 255)");
}

TEST(ManualTables, ErrorCodeTableIsTheSolversOwn) {
  const auto rows = markdown_table(std::string(SUITE_SOURCE_DIR) + "/docs/error-codes.md", "### Solver error codes");
  ASSERT_EQ(rows.size(), solver::kErrorCodes.size());
  for (std::size_t n = 0; n < rows.size(); ++n) {
    ASSERT_EQ(rows[n].size(), 2u) << n;
    EXPECT_EQ(rows[n][0], std::to_string(solver::kErrorCodes[n].code)) << n;
    EXPECT_EQ(rows[n][1], solver::kErrorCodes[n].meaning) << n;
  }
}

TEST(ManualTables, StartExitStatusesAreTheSolversOwn) {
  const auto rows = markdown_table(std::string(SUITE_SOURCE_DIR) + "/docs/error-codes.md", "### Solver exit statuses without an error line");
  ASSERT_EQ(rows.size(), solver::kStartExitStatuses.size());
  for (std::size_t n = 0; n < rows.size(); ++n) {
    ASSERT_EQ(rows[n].size(), 2u) << n;
    EXPECT_EQ(rows[n][0], std::to_string(solver::kStartExitStatuses[n].code)) << n;
    EXPECT_EQ(rows[n][1], solver::kStartExitStatuses[n].meaning) << n;
    // Never the status of an error code: a launcher could not tell the two apart.
    if (solver::kStartExitStatuses[n].code == 0) continue;
    for (const auto& entry : solver::kErrorCodes)
      EXPECT_NE(solver::Exit_Status_For(entry.code), solver::kStartExitStatuses[n].code);
  }
}

// The exit status the tables promise: the code, at most 255.
TEST(ManualTables, ExitStatusIsTheCode) {
  for (const auto& entry : solver::kErrorCodes)
    EXPECT_EQ(solver::Exit_Status_For(entry.code), entry.code > 255 ? 255 : entry.code) << entry.code;
}

// Every option the README lists is one the command line takes, and it sets the switch the README
// describes; every switch of the program is listed.
TEST(ManualTables, ReadmeOptionsAreTheOnesTheSolverTakes) {
  using solver::CommandLineSwitches;
  const std::map<std::string, std::function<bool(const CommandLineSwitches&)>> sets = {
      {"-inp:<file>", [](const CommandLineSwitches& c) { return c.inp_file == "run list.dat"; }},
      {"-p<pid>", [](const CommandLineSwitches& c) { return c.watch_launcher && c.launcher_pid == 4711; }},
      {"-hist", [](const CommandLineSwitches& c) { return c.hist && c.hist_file == "hist.dat"; }},
      {"-hist:<file>", [](const CommandLineSwitches& c) { return c.hist && c.hist_file == "run list.dat"; }},
      {"-prof", [](const CommandLineSwitches& c) { return c.prof; }},
      {"-outgauge", [](const CommandLineSwitches& c) { return c.outgauge; }},
      {"-outprobe", [](const CommandLineSwitches& c) { return c.outprobe; }},
      {"-cputime", [](const CommandLineSwitches& c) { return c.cputime; }},
      {"-v", [](const CommandLineSwitches& c) { return c.verbose; }},
      {"-noressb", [](const CommandLineSwitches& c) { return c.noressb; }},
      {"-facespeeds", [](const CommandLineSwitches& c) { return c.face_speeds; }},
  };
  const auto rows = markdown_table(std::string(SUITE_SOURCE_DIR) + "/docs/programs.md", "### Command-line options");
  std::vector<std::string> listed;
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 3u);
    // The first cell names one or more forms, each in back quotes.
    for (std::size_t open = row[0].find('`'); open != std::string::npos; open = row[0].find('`', open)) {
      const std::size_t close = row[0].find('`', open + 1);
      ASSERT_NE(close, std::string::npos) << row[0];
      listed.push_back(row[0].substr(open + 1, close - open - 1));
      open = close + 1;
    }
  }
  std::vector<std::string> expected;
  for (const auto& [form, check] : sets) expected.push_back(form);
  std::sort(expected.begin(), expected.end());  // the table above is in no order
  std::vector<std::string> sorted = listed;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, expected);

  for (const std::string& form : listed) {
    const auto check = sets.find(form);
    if (check == sets.end()) continue;  // reported above
    std::string argument = form;
    if (const auto at = argument.find("<file>"); at != std::string::npos) argument.replace(at, 6, "run list.dat");
    if (const auto at = argument.find("<pid>"); at != std::string::npos) argument.replace(at, 5, "4711");
    solver::task().cmd = CommandLineSwitches{};
    solver::Parse_CmdLine(std::vector<std::string>{"solver"});
    EXPECT_FALSE(check->second(solver::task().cmd)) << form << " is on without being given";
    solver::Parse_CmdLine(std::vector<std::string>{"solver", argument});
    EXPECT_TRUE(check->second(solver::task().cmd)) << form;
  }
  solver::task().cmd = CommandLineSwitches{};
}
