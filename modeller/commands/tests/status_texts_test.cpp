#include <gtest/gtest.h>

#include "modeller/commands/status_texts.hpp"

namespace modeller {
namespace {

TEST(StatusTexts, AFrameOfAThousandPixelsGivesTheTextPanes228228And304) {
  EXPECT_EQ(StatusTextPaneWidths(1000), (std::array<int, 3>{228, 228, 304}));
  // The minimum frame width.
  EXPECT_EQ(StatusTextPaneWidths(600), (std::array<int, 3>{108, 108, 144}));
  // Wider fixed panes (a long check text) leave the text panes less, never a negative width.
  EXPECT_EQ(StatusTextPaneWidths(1000, 300), (std::array<int, 3>{210, 210, 280}));
  EXPECT_EQ(StatusTextPaneWidths(200, 300), (std::array<int, 3>{0, 0, 0}));
}

TEST(StatusTexts, CheckIndicatorCountsConflictsAndNamesWarnings) {
  using Icon = CheckIndicator::Icon;
  struct Case {
    int conflicts, warnings;
    Icon icon;
    const char* text;
  };
  for (const Case& c : {Case{1, 0, Icon::conflict, "1 conflict"}, Case{3, 7, Icon::conflict, "3 conflicts"},
                        Case{0, 1, Icon::warning, "warning"}, Case{0, 2, Icon::warning, "warnings"},
                        Case{0, 0, Icon::none, ""}}) {
    const CheckIndicator shown = CheckResultsIndicator(c.conflicts, c.warnings);
    EXPECT_EQ(shown.icon, c.icon) << c.conflicts << " " << c.warnings;
    EXPECT_EQ(shown.text, c.text);
  }
}

// The grouping an English locale has: a comma every three digits.
struct EnglishGrouping : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(StatusTexts, CellCountIsGroupedAsTheLocaleSaysWithTwoBlanksBeforeTheAxes) {
  const std::locale english(std::locale::classic(), new EnglishGrouping);
  EXPECT_EQ(CellCountText(6000000, 100, 200, 300, english), "Number of Cells: 6,000,000  (X:100; Y:200; Z:300)");
  EXPECT_EQ(CellCountText(6000000, 100, 200, 300, std::locale::classic()),
            "Number of Cells: 6000000  (X:100; Y:200; Z:300)");
}

}  // namespace
}  // namespace modeller
