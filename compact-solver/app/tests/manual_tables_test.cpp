// The user's manual against tessar's own tables: the error codes in docs/error-codes.md and the
// options with their defaults in the README.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "core/tessar_error.hpp"
#include "numkit_testing/markdown_table.hpp"
#include "compact-solver/app/tests/test_paths.hpp"

using numkit::testing::markdown_table;

TEST(ManualTables, ErrorCodeTableIsTessarsOwn) {
  const auto rows = markdown_table(std::string(SUITE_SOURCE_DIR) + "/docs/error-codes.md", "### Tessar error codes");
  ASSERT_EQ(rows.size(), tessar::kErrorCodes.size());
  for (std::size_t n = 0; n < rows.size(); ++n) {
    ASSERT_EQ(rows[n].size(), 2u) << n;
    EXPECT_EQ(rows[n][0], std::to_string(tessar::kErrorCodes[n].code)) << n;
    EXPECT_EQ(rows[n][1], tessar::kErrorCodes[n].meaning) << n;
    EXPECT_EQ(tessar::kErrorCodes[n].code, static_cast<int>(n) + 1);  // every code, in order
  }
}

// Every option the README lists is one the program takes, with the default it states.
TEST(ManualTables, ReadmeOptionsAndDefaultsAreTessarsOwn) {
  const auto rows = markdown_table(std::string(SUITE_SOURCE_DIR) + "/docs/programs.md", "### tessar options");
  const tessar::Options defaults;
  auto f1 = [](float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
    return std::string(text);
  };
  const std::vector<std::pair<std::string, std::string>> expected{
      {"`-inp:<file>`", "none (the run stops with error 1)"},
      {"`-out:<file>`", "`" + defaults.OutputName + "`"},
      {"`-rx:<r>`, `-ry:<r>`, `-rz:<r>`",
       f1(defaults.RefineFactor[0]) + ", " + f1(defaults.RefineFactor[1]) + ", " + f1(defaults.RefineFactor[2])},
      {"`-qtop:<p>`", "the two fixed cases"},
      {"`-qbot:<p>`", "the two fixed cases"},
      {"`-sr`", "adiabatic sides"},
      {"`-v`", "quiet"},
      {"`-va`", "quiet"},
      {"`-iccg`", "ICCG"},
  };
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t n = 0; n < rows.size(); ++n) {
    ASSERT_EQ(rows[n].size(), 3u) << n;
    EXPECT_EQ(rows[n][0], expected[n].first) << n;
    EXPECT_EQ(rows[n][2], expected[n].second) << n;
  }
  EXPECT_TRUE(defaults.FixedCases);
  EXPECT_FALSE(defaults.SideFilm);
  EXPECT_EQ(defaults.Verbosity, 0);
}
