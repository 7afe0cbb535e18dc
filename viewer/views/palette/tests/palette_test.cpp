#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "sampling/section_sampling.hpp"
#include "views/palette/palette.hpp"

namespace viewer {
namespace {

TEST(Palette, RunsFromBlueAtTheMinimumThroughGreenToRedAtTheMaximum) {
  const CPalette& p = CPalette::BuiltIn(0);
  EXPECT_EQ(p[0], (PaletteColour{0, 0, 255}));
  EXPECT_EQ(p[255], (PaletteColour{255, 0, 0}));
  // The middle lies on the green leg; every entry is a full-saturation hue (one channel at 255).
  EXPECT_EQ(p[128].g, 255);
  for (int i = 0; i < CPalette::kSize; ++i)
    EXPECT_TRUE(p[i].r == 255 || p[i].g == 255 || p[i].b == 255) << i;
  const CPalette& grey = CPalette::BuiltIn(1);
  EXPECT_EQ(grey[0], (PaletteColour{0, 0, 0}));
  EXPECT_EQ(grey[255], (PaletteColour{255, 255, 255}));
  EXPECT_EQ(&CPalette::BuiltIn(7), &p);
}

TEST(Palette, TheIndexOfAValueMatchesTheRasterizerAndAZeroWidthRangeTakesTheMiddle) {
  struct Case {
    double value, min, max;
    int index;
  } cases[] = {{0, 0, 1, 0},       {1, 0, 1, 255},     {0.5, 0, 1, 127},  {-5, 0, 1, 0},     {9, 0, 1, 255},
               {3, 2, 6, 63},      {300, 300, 300, 128}, {1, 300, 300, 128}, {2, 5, 1, 128},
               {std::numeric_limits<double>::quiet_NaN(), 0, 1, 0}};
  for (const Case& c : cases) EXPECT_EQ(CPalette::Index(c.value, c.min, c.max), c.index) << c.value;

  // The rasterizer colours a linear row by the same rule (within one step where floor meets
  // its fixed point).
  const double x[] = {0.0, 1.0}, vals[] = {-0.3, 1.7, -0.3, 1.7};
  AxisCoords cu{x, 2, 1}, cv{x, 2, 1};
  StridedView<const double> nodal{vals, 2, 1, 2, 2};
  const std::uint8_t mask = 1;
  const int N = 97;
  std::vector<std::uint8_t> out(N * 2, 0);
  std::vector<SampleRun> r1, r2;
  SectionSampler::RasterizeBlock(cu, cv, nodal, nullptr, &mask, 0, 1, 0, 1, -0.3, 1.7, N, 2, 0, out.data(), r1, r2);
  for (int q = 0; q < N; ++q) {
    const double v = -0.3 + 2.0 * q / (N - 1);
    EXPECT_NEAR(out[q], CPalette::Index(v, -0.3, 1.7), 1) << q;
  }
}

}  // namespace
}  // namespace viewer

namespace viewer {
namespace {

TEST(RulerLabels, FiveSignificantDigitsAndMoreWhereNeighboursWouldReadAlike) {
  struct Case {
    std::vector<double> values;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {{0, 0.5, 1}, {"0", "0.5", "1"}},
      {{12345.678, 23456.789}, {"12346", "23457"}},
      {{-1e-301, 2e-3}, {"0", "0.002"}},
      // A 0.013 K spread at 313 K: five digits would read "313.15" at every tick.
      {{313.142, 313.144, 313.146, 313.148, 313.15, 313.152, 313.154},
       {"313.142", "313.144", "313.146", "313.148", "313.15", "313.152", "313.154"}},
      {{1.0000001, 1.0000002}, {"1.0000001", "1.0000002"}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RulerLabels(c.values), c.labels);
}

}  // namespace
}  // namespace viewer
