#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/controls/ruler_ticks.hpp"

using namespace common;

TEST(RulerTicks, NiceSteps) {
  struct Case {
    double start, end, span, min_px, step;
  };
  const double inf = std::numeric_limits<double>::infinity();
  for (const Case& c : {Case{0, 1, 500, 10, 0.025},  // raw 0.02: p/5 is not above it
                        Case{0, 1, 100, 10, 0.1}, Case{0, 1000, 300, 40, 200}, Case{5, -5, 100, 10, 1}, Case{0, 1, 130, 10, 0.1},
                        Case{0, 0.9, 100, 10, 0.1},   // raw 0.09 -> p = 0.1, halves all below
                        Case{3, 3, 100, 10, 0},       // zero range
                        Case{0, 1, 0, 10, 0}, Case{0, 1, 100, 0, 0}, Case{0, inf, 100, 10, 0}})
    EXPECT_DOUBLE_EQ(NiceTickStep(c.start, c.end, c.span, c.min_px), c.step)
        << c.start << ".." << c.end << " over " << c.span;
}

TEST(RulerTicks, TickPlacesInValuesAndPixels) {
  const TickLayout up = ComputeTicks(0, 100, -0.5, 2, 1, 5);
  EXPECT_EQ(up.count, 3);
  EXPECT_DOUBLE_EQ(up.first_value, 0);
  EXPECT_DOUBLE_EQ(up.first_pixel, 20);
  EXPECT_DOUBLE_EQ(up.pixel_step, 40);
  EXPECT_EQ(up.phase, 5);
  EXPECT_TRUE(IsMajorTick(up, 0)) << "the tick at 0 is a multiple of 5 steps";
  EXPECT_FALSE(IsMajorTick(up, 1));

  const TickLayout down = ComputeTicks(0, 100, 10, 0, 1, 5);
  EXPECT_EQ(down.count, 11);
  EXPECT_DOUBLE_EQ(down.first_value, 10);
  EXPECT_DOUBLE_EQ(down.value_step, -1);
  EXPECT_DOUBLE_EQ(down.first_pixel, 0);
  EXPECT_DOUBLE_EQ(down.pixel_step, 10);
  // Every tick lies at its value's pixel, and majors fall on the multiples of 5.
  for (long k = 0; k < down.count; ++k) {
    const double value = down.first_value + k * down.value_step;
    EXPECT_DOUBLE_EQ(down.first_pixel + k * down.pixel_step, (10 - value) * 10);
    EXPECT_EQ(IsMajorTick(down, k), std::fmod(value, 5) == 0) << value;
  }
  const TickLayout shifted = ComputeTicks(0, 70, 3, 10, 1, 5);
  for (long k = 0; k < shifted.count; ++k)
    EXPECT_EQ(IsMajorTick(shifted, k), static_cast<long>(shifted.first_value) + k == 5 ||
                                           static_cast<long>(shifted.first_value) + k == 10);
}

TEST(RulerTicks, DegenerateAxesGiveNoTicks) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double start_value, end_value, step;
  };
  for (const Case& c : {Case{2, 2, 1}, Case{0, 10, 0}, Case{0, 10, nan}, Case{0, 1e12, 1e-3}, Case{0.2, 0.8, 1}})
    EXPECT_EQ(ComputeTicks(0, 100, c.start_value, c.end_value, c.step, 5).count, 0)
        << c.start_value << ".." << c.end_value << " step " << c.step;
  EXPECT_EQ(ComputeTicks(0, 100, 0, 2, 1, 0).major_every, 1);
}
