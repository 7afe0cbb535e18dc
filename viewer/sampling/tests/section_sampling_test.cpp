#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>

#include "sampling/section_sampling.hpp"

namespace viewer {
namespace {

const std::vector<double> kX{0.0, 0.5, 1.25, 2.0, 4.0};
const std::vector<double> kY{-1.0, 0.0, 0.3, 2.0};

AxisCoords Axis(const std::vector<double>& c) { return {c.data(), static_cast<int>(c.size()), 1}; }

// Node values of f over kX x kY, first axis fastest.
std::vector<double> SampledNodeValues(const std::function<double(double, double)>& f) {
  std::vector<double> v;
  for (double y : kY)
    for (double x : kX) v.push_back(f(x, y));
  return v;
}

StridedView<const double> View(const std::vector<double>& v) {
  return {v.data(), static_cast<int>(kX.size()), 1, static_cast<int>(kY.size()), static_cast<int>(kX.size())};
}

TEST(IntervalSearch, NodesAndEndsGoWhereTheRoutinesSay) {
  const AxisCoords a = Axis(kX);
  struct Case {
    double x;
    int binary, upper, lower;
    double lower_weight;
  } cases[] = {{0.5, 1, 1, 0, 1.0}, {1.0, 1, 1, 1, 1.0 / 1.5}, {0.0, 0, 0, 0, 0.0}, {4.0, 3, 3, 3, 1.0}, {-1.0, 0, 0, 0, -2.0}};
  for (const Case& c : cases) {
    EXPECT_EQ(FindIntervalBinary(c.x, a.n, a.c), c.binary) << c.x;
    int index = -1;
    double w = -9;
    FindValueInterval(c.x, a, true, index, nullptr);
    EXPECT_EQ(index, c.upper) << c.x;
    FindValueInterval(c.x, a, false, index, &w);
    EXPECT_EQ(index, c.lower) << c.x;
    EXPECT_DOUBLE_EQ(w, c.lower_weight) << c.x;
  }
  double w0, w1;
  EXPECT_EQ(FindCoordinateInterval(1.25, a, w0, w1), 2);
  EXPECT_EQ(w0, 1.0);
  EXPECT_EQ(w1, 0.0);
  // Outside the coordinates the weights extrapolate.
  EXPECT_EQ(FindCoordinateInterval(5.0, a, w0, w1), 3);
  EXPECT_DOUBLE_EQ(w1, 1.5);
  EXPECT_EQ(FindIntervalFrom(-0.1, 2, a.n, a.c), -1);
  EXPECT_EQ(FindIntervalFrom(2.0, 2, a.n, a.c), 2);
  EXPECT_EQ(FindIntervalFrom(3.0, 0, a.n, a.c), 3);
  EXPECT_EQ(FindIntervalFrom(9.0, 0, a.n, a.c), 4);

  // A nested block's end node moved onto its inner one: the cell of no width takes its lower
  // node whole (it gave 0 / 0 before, and every sample there was NaN).
  const std::vector<double> pinched{0.0, 0.25, 0.5, 0.5};
  const AxisCoords p{pinched.data(), static_cast<int>(pinched.size())};
  EXPECT_EQ(FindCoordinateInterval(0.5, p, w0, w1), 2);
  EXPECT_EQ(w0, 1.0);
  EXPECT_EQ(w1, 0.0);
}

TEST(IntervalSearch, TrilinearReproducesALinearFunction) {
  const auto f = [](double x, double y, double z) { return 1 + 2 * x - 3 * y + 0.5 * z; };
  double corners[8];
  for (int k = 0; k < 8; ++k) corners[k] = f(k & 1, (k >> 1) & 1, (k >> 2) & 1);
  const double w[6] = {0.75, 0.25, 0.4, 0.6, 0.1, 0.9};
  EXPECT_NEAR(InterpolateTrilinear(corners, w), f(0.25, 0.6, 0.9), 1e-14);
  EXPECT_NEAR(InterpolateBilinear(1, 2, 3, 5, 0.5, 0.5, 0.5, 0.5), 2.75, 1e-15);
}

TEST(SampleRuns, SamplesOnNodesCountBelowAndRunsCoverEverySample) {
  std::vector<SampleRun> runs;
  // Samples at 0, 0.5, ..., 4: those on nodes 0.5 and 2 close the interval below.
  ASSERT_EQ(BuildSampleRuns(0.0, 4.0, 5, kX.data(), 9, runs), 4);
  EXPECT_EQ(runs[0].interval, 0);
  EXPECT_EQ(runs[0].count, 2);
  EXPECT_EQ(runs[1].interval, 1);
  EXPECT_EQ(runs[1].count, 1);
  EXPECT_DOUBLE_EQ(runs[1].offset, 0.5);
  EXPECT_EQ(runs[2].interval, 2);
  EXPECT_EQ(runs[2].count, 2);
  EXPECT_EQ(runs[3].interval, 3);
  EXPECT_EQ(runs[3].count, 4);
  EXPECT_DOUBLE_EQ(runs[3].offset, 0.5);
  // One sample: at a, step 0.
  ASSERT_EQ(BuildSampleRuns(1.0, 3.0, 5, kX.data(), 1, runs), 1);
  EXPECT_EQ(runs[0].interval, 1);
  EXPECT_DOUBLE_EQ(runs[0].offset, 0.5);
  // Outside the contract: nothing written.
  EXPECT_EQ(BuildSampleRuns(1.0, 1.0, 5, kX.data(), 4, runs), 0);
  EXPECT_EQ(BuildSampleRuns(0.0, 1.0, 1, kX.data(), 4, runs), 0);
  // Many samples over a sub-range: counts add up and every sample lies in its run's interval.
  for (int N : {2, 3, 7, 100, 1001}) {
    const double a = 0.2, b = 3.7, step = (b - a) / (N - 1);
    const int n = BuildSampleRuns(a, b, 5, kX.data(), N, runs);
    int placed = 0;
    for (int r = 0; r < n; ++r) {
      for (int q = 0; q < runs[r].count; ++q, ++placed) {
        const double x = a + placed * step;
        EXPECT_GE(x, kX[runs[r].interval] - 1e-12);
        EXPECT_LE(x, kX[runs[r].interval + 1] + 1e-12);
      }
      EXPECT_NEAR(runs[r].offset, a + (placed - runs[r].count) * step - kX[runs[r].interval], 1e-12);
    }
    EXPECT_EQ(placed, N);
  }
}

void Sample(const std::vector<double>& values, double a1, double b1, double a2, double b2, int N1, int N2,
            std::vector<float>& out) {
  out.assign(static_cast<std::size_t>(N1 * N2), -1.0f);
  SectionSampler::SampleBlockArray(Axis(kX), Axis(kY), View(values), a1, b1, a2, b2,
                                   StridedView<float>{out.data(), N1, 1, N2, N1});
}

TEST(SectionSampler, ALinearFieldIsReproducedAtNodesAndBetween) {
  const auto f = [](double x, double y) { return 3.0 + 2.0 * x - 1.5 * y; };
  const auto v = SampledNodeValues(f);
  std::vector<float> out;
  const int N1 = 41, N2 = 31;
  Sample(v, 0.0, 4.0, -1.0, 2.0, N1, N2, out);
  for (int r = 0; r < N2; ++r)
    for (int c = 0; c < N1; ++c)
      EXPECT_NEAR(out[r * N1 + c], f(c * 0.1, -1.0 + r * 0.1), 1e-5) << c << " " << r;
}

TEST(SectionSampler, AQuadraticStaysWithinTheBilinearBound) {
  // f = x^2 + y^2: the bilinear error is at most h^2/8 |f''| per axis.
  const auto f = [](double x, double y) { return x * x + y * y; };
  const auto v = SampledNodeValues(f);
  std::vector<float> out;
  const int N1 = 81, N2 = 61;
  Sample(v, 0.0, 4.0, -1.0, 2.0, N1, N2, out);
  double worst = 0;
  for (int r = 0; r < N2; ++r)
    for (int c = 0; c < N1; ++c) {
      const double x = c * 0.05, y = -1.0 + r * 0.05;
      const double e = out[r * N1 + c] - f(x, y);
      EXPECT_GE(e, -1e-5);  // a convex function is over-estimated
      worst = std::max(worst, e);
    }
  const double bound = 2.0 * 2.0 / 8 * 2 + 1.7 * 1.7 / 8 * 2;
  EXPECT_LE(worst, bound + 1e-5);  // reached at the centre of the largest cell
  EXPECT_GT(worst, 0.1 * bound);  // the test samples where the error is
}

TEST(SectionSampler, ComponentsFollowTheirList) {
  std::vector<double> both;
  const auto v0 = SampledNodeValues([](double x, double) { return x; });
  const auto v1 = SampledNodeValues([](double, double y) { return y; });
  for (std::size_t n = 0; n < v0.size(); ++n) {
    both.push_back(v0[n]);
    both.push_back(v1[n]);
  }
  StridedView<const double> src{both.data(), 5, 2, 4, 10, 2, 1};
  std::vector<float> out(3 * 2 * 2);
  const int list[2] = {1, 0};
  SectionSampler::SampleBlockComponents(Axis(kX), Axis(kY), src, 1.0, 3.0, 0.0, 1.0, list,
                                        StridedView<float>{out.data(), 3, 1, 2, 3, 2, 6});
  EXPECT_FLOAT_EQ(out[2], 0.0f);   // component 0 is y
  EXPECT_FLOAT_EQ(out[3], 1.0f);   // second row
  EXPECT_FLOAT_EQ(out[6 + 1], 2.0f);  // component 1 is x
}

struct Raster {
  std::vector<std::uint8_t> bytes;
  std::vector<SampleRun> r1, r2;
  int N1, N2, gap;
  Raster(int n1, int n2, int g) : bytes(static_cast<std::size_t>((n1 + g) * n2), 77), N1(n1), N2(n2), gap(g) {}
  std::uint8_t At(int c, int r) const { return bytes[static_cast<std::size_t>(r * (N1 + gap) + c)]; }
};

TEST(SectionSampler, RasterMapsValuesToIndicesAndSkipsMaskedCells) {
  const auto f = [](double x, double) { return x; };  // 0 .. 4
  const auto v = SampledNodeValues(f);
  Raster ras(41, 7, 3);
  std::vector<std::uint8_t> mask(4 * 3, 1);
  mask[1 + 4 * 1] = 0;  // cell x 0.5..1.25, y 0..0.3
  SectionSampler::RasterizeBlock(Axis(kX), Axis(kY), View(v), nullptr, mask.data(), 0.0, 4.0, -1.0, 2.0, 1.0, 3.0,
                                 ras.N1, ras.N2, ras.gap, ras.bytes.data(), ras.r1, ras.r2);
  for (int r = 0; r < ras.N2; ++r) {
    const double y = -1.0 + r * 0.5;
    for (int c = 0; c < ras.N1; ++c) {
      const double x = c * 0.1;
      const bool masked = x > 0.5 + 1e-9 && x <= 1.25 && y > 0.0 && y <= 0.3 + 1e-9;
      if (masked) {
        EXPECT_EQ(ras.At(c, r), 77) << c << " " << r;
        continue;
      }
      const double expect = std::clamp((x - 1.0) / 2.0 * 255.0, 0.0, 255.0);
      EXPECT_NEAR(ras.At(c, r), expect, 1.0) << c << " " << r;
    }
    for (int g = 0; g < ras.gap; ++g) EXPECT_EQ(ras.At(ras.N1 + g, r), 77);  // the row gap is kept
  }
  EXPECT_EQ(ras.At(0, 0), 0);
  EXPECT_EQ(ras.At(40, 0), 255);
}

TEST(SectionSampler, ACellCentreValueShowsAtTheCentreAndCornersAtCorners) {
  // One cell 0..2 x 0..2 with corners 0 and a centre of 200 (index = value with vmax 255).
  const std::vector<double> c{0.0, 2.0};
  const std::vector<double> nodes{0, 100, 20, 60};
  const std::vector<double> centre{200};
  const AxisCoords a{c.data(), 2, 1};
  StridedView<const double> nodal{nodes.data(), 2, 1, 2, 2};
  StridedView<const double> centres{centre.data(), 1, 1, 1, 1};
  Raster ras(5, 5, 0);
  SectionSampler::RasterizeBlock(a, a, nodal, &centres, nullptr, 0.0, 2.0, 0.0, 2.0, 0.0, 255.0, 5, 5, 0,
                                 ras.bytes.data(), ras.r1, ras.r2);
  EXPECT_NEAR(ras.At(2, 2), 200, 1);
  EXPECT_NEAR(ras.At(0, 0), 0, 1);
  EXPECT_NEAR(ras.At(4, 0), 100, 1);
  EXPECT_NEAR(ras.At(0, 4), 20, 1);
  EXPECT_NEAR(ras.At(4, 4), 60, 1);
  // Linear along the diagonals.
  EXPECT_NEAR(ras.At(1, 1), 100, 1);
  EXPECT_NEAR(ras.At(3, 3), 130, 1);
  EXPECT_NEAR(ras.At(3, 1), 150, 1);
}

TEST(SectionSampler, AZeroWidthRangeGivesTheMiddleIndex) {
  const auto v = SampledNodeValues([](double x, double y) { return x * y; });
  Raster ras(9, 4, 0);
  SectionSampler::RasterizeBlock(Axis(kX), Axis(kY), View(v), nullptr, nullptr, 0.0, 4.0, -1.0, 2.0, 5.0, 5.0,
                                 ras.N1, ras.N2, 0, ras.bytes.data(), ras.r1, ras.r2);
  for (std::uint8_t b : ras.bytes) EXPECT_EQ(b, SectionSampler::kMiddleIndex);
}

}  // namespace
}  // namespace viewer
