#include "common/ui/rulers.hpp"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <functional>

#include "tests/ui_support.hpp"

namespace {

using common::testing::UiFixture;

const wxColour kLine(255, 0, 0), kText(0, 0, 255);

// A ruler drawn on white; the picture read back.
wxImage Draw(const std::function<void(wxDC&)>& paint, int w = 200, int h = 200) {
  wxBitmap bitmap(w, h, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    paint(dc);
  }
  return bitmap.ConvertToImage();
}

bool Is(const wxImage& image, int x, int y, const wxColour& c) {
  return image.GetRed(x, y) == c.Red() && image.GetGreen(x, y) == c.Green() && image.GetBlue(x, y) == c.Blue();
}

// Pixels of a colour in the box [x0, x1] x [y0, y1].
int Count(const wxImage& image, int x0, int y0, int x1, int y1, const wxColour& c) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += Is(image, x, y, c);
  return n;
}

common::RulerStyle Style(int flags) {
  common::RulerStyle s;
  s.flags = flags;
  s.line = kLine;
  s.text = kText;
  return s;
}

// 0 to 10 over x = 10..110 along y = 50, a tick a unit (10 pixels), every fifth major.
TEST_F(UiFixture, AHorizontalRulerTicksEveryStepAndLabelsEveryFifthInsideItsSpan) {
  const wxImage image = Draw([](wxDC& dc) {
    common::DrawHorzRuler(dc, 10, 110, 50, 0, 10, 1, 5,
                          Style(common::kRulerTicksB | common::kRulerLabels | common::kRulerLabelsCentred));
  });
  // The axis line from end to end.
  for (int x : {10, 37, 110}) EXPECT_TRUE(Is(image, x, 50, kLine)) << x;
  EXPECT_FALSE(Is(image, 111, 50, kLine));
  // Ticks reach down only: the major one at 5 (x = 60) 7 pixels, the minor one at 1 (x = 20) 3.
  EXPECT_TRUE(Is(image, 60, 56, kLine));
  EXPECT_FALSE(Is(image, 60, 58, kLine));
  EXPECT_TRUE(Is(image, 20, 52, kLine));
  EXPECT_FALSE(Is(image, 20, 54, kLine));
  EXPECT_FALSE(Is(image, 60, 45, kLine));
  // "5" hangs centred below the major tick; the labels of 0 and 10 would cross the span's ends.
  EXPECT_GT(Count(image, 54, 57, 66, 75, kText), 0);
  EXPECT_EQ(Count(image, 0, 51, 20, 80, kText), 0);
  EXPECT_EQ(Count(image, 100, 51, 130, 80, kText), 0);
  EXPECT_EQ(Count(image, 0, 0, 199, 49, kText), 0);
}

TEST_F(UiFixture, EndMarksCarryTheEndValuesAndTickLabelsKeepClearOfThem) {
  // 0 to 1.2 over 40 pixels, a tick every 0.1 (major at 0.5 and 1.0); the end labels inside the
  // span leave no room for "1" at x = 43 beside "1.2" ending at x = 50.
  const int flags = common::kRulerTicksB | common::kRulerEndMarksB | common::kRulerLabels |
                    common::kRulerLabelsCentred | common::kRulerEndsInside;
  const wxImage image = Draw([&](wxDC& dc) { common::DrawHorzRuler(dc, 10, 50, 50, 0, 1.2, 0.1, 5, Style(flags)); });
  // End marks of the major length at both ends.
  EXPECT_TRUE(Is(image, 10, 56, kLine));
  EXPECT_TRUE(Is(image, 50, 56, kLine));
  // "0" starts at the first end, "1.2" ends at the second.
  EXPECT_GT(Count(image, 10, 57, 18, 75, kText), 0);
  EXPECT_GT(Count(image, 35, 57, 50, 75, kText), 0);
  EXPECT_EQ(Count(image, 0, 57, 9, 75, kText), 0);
  EXPECT_EQ(Count(image, 51, 57, 70, 75, kText), 0);
  // Without the end labels (no end marks) "0.5" at x = 27 still stands and "1" at x = 43 too.
  const wxImage plain = Draw([&](wxDC& dc) {
    common::DrawHorzRuler(dc, 10, 50, 50, 0, 1.2, 0.1, 5,
                          Style(common::kRulerTicksB | common::kRulerLabels | common::kRulerLabelsCentred));
  });
  EXPECT_EQ(Count(plain, 10, 57, 15, 75, kText), 0);
  EXPECT_GT(Count(plain, 40, 57, 46, 75, kText), 0);
}

TEST_F(UiFixture, AVerticalRulerRunsUpFromItsStartWithTicksAndLabelsOnTheSidesAsked) {
  // 0 at y = 150 up to 10 at y = 50 along x = 100; ticks and labels to the right.
  const int flags =
      common::kRulerTicksA | common::kRulerLabels | common::kRulerLabelsCentred | common::kRulerLabelsOtherSide;
  const wxImage image = Draw([&](wxDC& dc) { common::DrawVertRuler(dc, 150, 50, 100, 0, 10, 1, 5, Style(flags)); });
  EXPECT_TRUE(Is(image, 100, 50, kLine));
  EXPECT_TRUE(Is(image, 100, 150, kLine));
  // The major tick at 5 (y = 100) to the right, none to the left; a minor one at 2 (y = 130).
  EXPECT_TRUE(Is(image, 106, 100, kLine));
  EXPECT_FALSE(Is(image, 94, 100, kLine));
  EXPECT_TRUE(Is(image, 102, 130, kLine));
  EXPECT_FALSE(Is(image, 104, 130, kLine));
  // "5" right of the major tick, level with it; nothing left of the line.
  EXPECT_GT(Count(image, 107, 92, 140, 108, kText), 0);
  EXPECT_EQ(Count(image, 0, 0, 99, 199, kText), 0);
}

TEST_F(UiFixture, ARulerWithoutItsAxisLineLeavesTheContextAsItFoundIt) {
  const wxPen pen(wxColour(0, 128, 0), 3);
  wxColour text_after, pen_after;
  int mode_after = -1;
  const wxImage image = Draw([&](wxDC& dc) {
    dc.SetPen(pen);
    dc.SetTextForeground(*wxGREEN);
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    common::DrawHorzRuler(
        dc, 10, 110, 50, 0, 10, 1, 5,
        Style(common::kRulerTicksA | common::kRulerTicksB | common::kRulerNoAxisLine | common::kRulerLabels));
    text_after = dc.GetTextForeground();
    pen_after = dc.GetPen().GetColour();
    mode_after = dc.GetBackgroundMode();
  });
  // No line between the ticks; the ticks cross it both ways.
  EXPECT_FALSE(Is(image, 15, 50, kLine));
  EXPECT_TRUE(Is(image, 60, 44, kLine));
  EXPECT_TRUE(Is(image, 60, 56, kLine));
  EXPECT_EQ(text_after, *wxGREEN);
  EXPECT_EQ(pen_after, pen.GetColour());
  EXPECT_EQ(mode_after, wxBRUSHSTYLE_SOLID);
}

}  // namespace
