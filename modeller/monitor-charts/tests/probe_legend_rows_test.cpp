#include "modeller/monitor-charts/probe_legend_rows.hpp"

#include <gtest/gtest.h>

using namespace modeller;

namespace {

struct Visible {
  int first, last;
  bool operator==(const Visible&) const = default;
};
Visible Of(const ProbeLegendRows& r) { return {r.First(), r.Last()}; }

}  // namespace

TEST(ProbeLegendRows, ScrollsOnlyWithMoreThanAPageAndBackToTheTopOnAReset) {
  ProbeLegendRows rows;
  rows.Reset(0);
  EXPECT_EQ(Of(rows), (Visible{0, -1}));
  rows.Reset(5);
  EXPECT_FALSE(rows.Scrolls());
  EXPECT_FALSE(rows.LineDown());
  rows.Reset(6);  // a sixth probe during the run
  EXPECT_TRUE(rows.Scrolls());
  EXPECT_TRUE(rows.LineDown());
  EXPECT_EQ(Of(rows), (Visible{1, 5}));
  rows.RemoveOne();
  EXPECT_EQ(Of(rows), (Visible{0, 4}));
  EXPECT_FALSE(rows.Scrolls());
}

TEST(ProbeLegendRows, MovesAsTheScrollBarSays) {
  struct Case {
    int count, first;
    bool (*move)(ProbeLegendRows&);
    bool moved;
    Visible after;
  };
  auto line_up = [](ProbeLegendRows& r) { return r.LineUp(); };
  auto line_down = [](ProbeLegendRows& r) { return r.LineDown(); };
  auto page_up = [](ProbeLegendRows& r) { return r.PageUp(); };
  auto page_down = [](ProbeLegendRows& r) { return r.PageDown(); };
  const Case cases[] = {
      {7, 0, page_down, false, {0, 4}},  // no whole page below
      {7, 0, line_down, true, {1, 5}},
      {7, 2, line_down, false, {2, 6}},  // the last row shown
      {7, 0, line_up, false, {0, 4}},
      {10, 0, page_down, true, {5, 9}},
      {10, 5, page_up, true, {0, 4}},
      {10, 4, page_up, false, {4, 8}},
  };
  for (const Case& c : cases) {
    ProbeLegendRows rows;
    rows.Reset(c.count);
    while (rows.First() < c.first) rows.LineDown();
    EXPECT_EQ(c.move(rows), c.moved) << c.count << " from " << c.first;
    EXPECT_EQ(Of(rows), c.after) << c.count << " from " << c.first;
  }
}

TEST(ProbeLegendRows, TheThumbAtTheBottomShowsTheLastPage) {
  ProbeLegendRows rows;
  rows.Reset(7);
  EXPECT_TRUE(rows.Thumb(2));  // the bar's bottom: maximum 6 less a page of 5, plus one
  EXPECT_EQ(Of(rows), (Visible{2, 6}));
  EXPECT_FALSE(rows.Thumb(3));
  EXPECT_TRUE(rows.Thumb(0));
  EXPECT_EQ(Of(rows), (Visible{0, 4}));
}

TEST(ProbeLegendRows, HitsTheBandTheEyesAndTheNamesOfVisibleRowsOnly) {
  ProbeLegendRows rows;
  rows.Reset(7);
  rows.LineDown();  // rows 1..5 shown
  struct Case {
    int x, y;
    ProbeLegendPart part;
    int row;
  };
  const Case cases[] = {
      {100, 0, ProbeLegendPart::kHeader, -1},
      {100, 12, ProbeLegendPart::kHeader, -1},  // the band's bottom line
      {100, 13, ProbeLegendPart::kNone, -1},    // just below it
      {100, 40, ProbeLegendPart::kNone, -1},    // the caption lines
      {27, 57, ProbeLegendPart::kEye, 1},
      {28, 57, ProbeLegendPart::kName, 1},
      {200, 57 + 19 * 4 + 18, ProbeLegendPart::kName, 5},
      {100, 57 + 19 * 5, ProbeLegendPart::kNone, -1},  // below the fifth row: no hidden row is hit
      {240, 60, ProbeLegendPart::kNone, -1},
  };
  for (const Case& c : cases) {
    const ProbeLegendHit hit = rows.HitAt(c.x, c.y);
    EXPECT_EQ(hit.part, c.part) << c.x << "," << c.y;
    EXPECT_EQ(hit.row, c.row) << c.x << "," << c.y;
  }
  EXPECT_EQ(rows.TipRowAt(28, 57), 1);
  EXPECT_EQ(rows.TipRowAt(114, 57 + 19 * 2), 3);
  EXPECT_EQ(rows.TipRowAt(115, 57), -1);  // past the name column
  EXPECT_EQ(rows.TipRowAt(27, 57), -1);   // the eye
  ProbeLegendRows two;
  two.Reset(2);
  EXPECT_EQ(two.TipRowAt(50, 57 + 19 * 2), -1);
  EXPECT_EQ(two.HitAt(50, 57 + 19 * 2).part, ProbeLegendPart::kNone);
}
