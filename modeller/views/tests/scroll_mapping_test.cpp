#include <gtest/gtest.h>

#include "modeller/views/scroll_mapping.hpp"

namespace modeller {
namespace {

TEST(ScrollMapping, PositionsAndPagesAsBarValues) {
  struct Case {
    int axis;
    double position, page;
    std::int32_t bar_page, bar_position;
  } cases[] = {
      {0, 0, 1, 5000000, 2500000},  {1, 0, 1, 5000000, 2500000},
      {0, -1, 0.5, 2500000, 0},     {0, 1, 0.5, 2500000, 7500000},
      {1, 1, 0.5, 2500000, 0},      {1, -1, 0.5, 2500000, 7500000},  // +1 is the vertical bar's top
      {0, 0, 0, 1, 5000000},  // the page is never below one unit
  };
  for (const Case& c : cases) {
    const ScrollBarValues bar = BarValues(c.axis, c.position, c.page, true);
    EXPECT_EQ(bar.page, c.bar_page);
    EXPECT_EQ(bar.position, c.bar_position);
  }
  const ScrollBarValues hidden = BarValues(0, 0.5, 0.5, false);
  EXPECT_EQ(hidden.max, 0);
  EXPECT_EQ(hidden.page, 0);
}

TEST(ScrollMapping, CodesMoveByLinesAndPagesWithinTheRange) {
  const double page = 0.5;  // bar page 2,500,000: half 1,250,000, line 62,500
  const double line = 62500.0 * 2 / (kScrollRange - 2500000 - 1);
  const double half = 1250000.0 * 2 / (kScrollRange - 2500000 - 1);
  EXPECT_NEAR(ApplyScrollCode(0, ScrollCode::kLineDown, 0, page), line, 1e-6);
  EXPECT_NEAR(ApplyScrollCode(0, ScrollCode::kPageUp, 0, page), -half, 1e-6);
  // Down on the vertical bar moves the view's position down.
  EXPECT_NEAR(ApplyScrollCode(1, ScrollCode::kLineDown, 0, page), -line, 1e-6);
  EXPECT_NEAR(ApplyScrollCode(0, ScrollCode::kThumbPosition, 0.3, page), 0.3, 1e-6);
  EXPECT_DOUBLE_EQ(ApplyScrollCode(0, ScrollCode::kBottom, 0, page), 1.0);
  EXPECT_DOUBLE_EQ(ApplyScrollCode(1, ScrollCode::kBottom, 0, page), -1.0);
  EXPECT_DOUBLE_EQ(ApplyScrollCode(0, ScrollCode::kTop, 0.5, page), -1.0);
  EXPECT_DOUBLE_EQ(ApplyScrollCode(0, ScrollCode::kPageDown, 0.99, page), 1.0);  // clamped
  // Many line steps from the left edge walk across, never past the right one.
  double p = -1;
  for (int i = 0; i < 200; ++i) p = ApplyScrollCode(0, ScrollCode::kLineDown, p, page);
  EXPECT_DOUBLE_EQ(p, 1.0);
  EXPECT_NEAR(ScrollByBarUnits(0, 0, page, 1250000), half, 1e-6);
}

}  // namespace
}  // namespace modeller
