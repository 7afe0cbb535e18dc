// The user's manual against the solver's own tables: the closing lines in the README and the
// error codes in docs/error-codes.md say what the program does, row for row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors/error_codes.hpp"
#include "numkit_testing/markdown_table.hpp"
#include "run/termination.hpp"

using numkit::testing::markdown_table;

TEST(ManualTables, ReadmeClosingLinesAreTheSolversOwn) {
  const auto rows = markdown_table(SUITE_SOURCE_DIR "/README.md", "### Closing lines of the solver");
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
  const auto rows = markdown_table(SUITE_SOURCE_DIR "/docs/error-codes.md", "### Solver error codes");
  ASSERT_EQ(rows.size(), solver::kErrorCodes.size());
  for (std::size_t n = 0; n < rows.size(); ++n) {
    ASSERT_EQ(rows[n].size(), 2u) << n;
    EXPECT_EQ(rows[n][0], std::to_string(solver::kErrorCodes[n].code)) << n;
    EXPECT_EQ(rows[n][1], solver::kErrorCodes[n].meaning) << n;
  }
}

// The exit status the tables promise: the code, at most 255.
TEST(ManualTables, ExitStatusIsTheCode) {
  for (const auto& entry : solver::kErrorCodes)
    EXPECT_EQ(solver::Exit_Status_For(entry.code), entry.code > 255 ? 255 : entry.code) << entry.code;
}
