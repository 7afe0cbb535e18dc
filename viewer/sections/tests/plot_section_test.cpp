#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "sections/plot_section.hpp"
#include "sections/tests/section_fixture.hpp"

namespace viewer {
namespace {

using testing::SectionWorld;

double Linear(const Point3& p) { return 1 + 2 * p.x - 3 * p.y + 0.5 * p.z; }

CPlotSection MakeSection(const SectionWorld& w, int normal, double position) {
  CPlotSection s;
  s.SetNormal(normal, false);
  s.SetPosition(position, false);
  s.SetScalarVariable(&w.s, false);
  s.SetVectorVariable(&w.vec, false);
  s.UpdateFields(w.fields.get());
  return s;
}

TEST(PlotSection, ALinearFieldIsSampledExactlyOnEveryNormalAndAcrossNestedBorders) {
  SectionWorld w;
  w.Fill(Linear, [](const Point3&) { return Point3{}; });
  struct Case {
    int normal;
    double position;
    std::size_t pieces;
  } cases[] = {{0, 0.5, 2}, {0, 0.8, 2}, {0, 0.2, 1}, {0, 1.5, 2}, {1, 0.0, 2}, {1, 0.37, 2},
               {1, -0.5, 1}, {2, 0.5, 2}, {2, 1.0, 2}, {2, 1.25, 1}, {2, 1.9, 1}};
  for (const Case& c : cases) {
    const CPlotSection s = MakeSection(w, c.normal, c.position);
    EXPECT_EQ(s.pieces().size(), c.pieces) << c.normal << " " << c.position;
    double u0, v0, u1, v1;
    ASSERT_TRUE(s.Extent(u0, v0, u1, v1));
    const int N1 = 37, N2 = 29;
    std::vector<float> out;
    s.Sample(u0, u1, v0, v1, N1, N2, out);
    for (int r = 0; r < N2; ++r)
      for (int q = 0; q < N1; ++q) {
        const double u = u0 + (u1 - u0) * q / (N1 - 1), v = v0 + (v1 - v0) * r / (N2 - 1);
        const double expect = Linear(s.ToModelPoint(u, v));
        ASSERT_NEAR(out[static_cast<std::size_t>(r * N1 + q)], expect, 2e-6 * (1 + std::fabs(expect)))
            << c.normal << " " << c.position << " at " << u << ", " << v;
        double value;
        Point3 vec;
        ASSERT_TRUE(s.ProbeValue(u, v, value, vec));
        ASSERT_NEAR(value, expect, 2e-6 * (1 + std::fabs(expect)));
      }
    // The extremes of a linear field lie at corners of the plane.
    EXPECT_TRUE(s.extremes().valid);
    EXPECT_NEAR(s.extremes().max, Linear(s.extremes().max_at), 1e-5);
    EXPECT_NEAR(s.extremes().min, Linear(s.extremes().min_at), 1e-5);
  }
}

TEST(PlotSection, AQuadraticStaysWithinTheBilinearBound) {
  SectionWorld w(false);
  w.Fill([](const Point3& p) { return p.x * p.x + p.y * p.y; }, [](const Point3&) { return Point3{}; });
  const CPlotSection s = MakeSection(w, 0, 0.5);  // z on a node layer: the error is in-plane only
  std::vector<float> out;
  const int N = 101;
  s.Sample(0, 2, -1, 1, N, N, out);
  double worst = 0;
  for (int r = 0; r < N; ++r)
    for (int q = 0; q < N; ++q) {
      const double x = 2.0 * q / (N - 1), y = -1 + 2.0 * r / (N - 1);
      worst = std::max(worst, std::fabs(out[static_cast<std::size_t>(r * N + q)] - (x * x + y * y)));
    }
  // h^2 / 8 * |f''| per axis: the widest x cell is 0.75, every y cell 1.
  EXPECT_LE(worst, 0.75 * 0.75 / 4 + 1.0 / 4 + 1e-5);
  EXPECT_GT(worst, 0.2);
}

TEST(PlotSection, TheRectangleGivesAreaAverageAndFluxes) {
  SectionWorld w;
  const Point3 V{0.3, -2.0, 4.0};
  w.Fill(Linear, [&](const Point3&) { return V; });
  for (int normal = 0; normal < 3; ++normal) {
    CPlotSection s = MakeSection(w, normal, normal == 2 ? 0.9 : normal == 1 ? 0.25 : 0.75);
    // A rectangle over the nested border, through parts of cells.
    const auto ax = PlaneAxes(normal);
    const double lo[3] = {0.3, -0.6, 0.2}, hi[3] = {1.7, 0.8, 1.3};
    s.SetClipRect(hi[ax[0]], lo[ax[1]], lo[ax[0]], hi[ax[1]]);  // corners in any order
    const double area = (hi[ax[0]] - lo[ax[0]]) * (hi[ax[1]] - lo[ax[1]]);
    EXPECT_NEAR(s.rect.area, area, 1e-12) << normal;
    EXPECT_NEAR(s.rect.flux, V[NormalAxis(normal)] * area, 1e-6) << normal;
    EXPECT_NEAR(s.rect.full_flux, std::fabs(V[NormalAxis(normal)]) * area, 1e-6) << normal;
  }
  // The average is the cells' area-weighted mean: over whole cells (the rectangle on node lines
  // of both blocks, across the nested border; the plane on a node layer or through the middles of
  // the cells it cuts) that of a linear field is its value at the rectangle's centre. (The main
  // block is two cells across in y, one node between its boundaries: both cells take that node's
  // value, so only planes normal to y see linear values cell by cell.)
  for (const auto& [normal, position] : {std::pair{1, 0.0}, std::pair{1, 0.5}}) {
    CPlotSection s = MakeSection(w, normal, position);
    const auto ax = PlaneAxes(normal);
    const double lo[3] = {0.5, -1, 0.5}, hi[3] = {2, 1, 1.5};
    s.SetClipRect(lo[ax[0]], lo[ax[1]], hi[ax[0]], hi[ax[1]]);
    EXPECT_EQ(s.pieces().size(), 2u) << normal;
    const Point3 centre = s.ToModelPoint((lo[ax[0]] + hi[ax[0]]) / 2, (lo[ax[1]] + hi[ax[1]]) / 2);
    EXPECT_NEAR(s.rect.average, Linear(centre), 2e-6) << normal;
  }
  // A flow along the plane carries nothing through it.
  w.Fill(Linear, [](const Point3&) { return Point3{1.5, -0.5, 0}; });
  CPlotSection s = MakeSection(w, 0, 0.75);
  s.SetClipRect(0, -1, 2, 1);
  EXPECT_EQ(s.rect.flux, 0.0);
  EXPECT_EQ(s.rect.full_flux, 0.0);
}

TEST(PlotSection, NotANumberNodesStayOutOfSamplesAveragesAndRasters) {
  SectionWorld w(false);
  w.Fill([](const Point3& p) { return p.x == 0.5 && p.y == 0 && p.z == 0.5 ? NAN : 5.0; },
         [](const Point3&) { return Point3{}; });
  CPlotSection s = MakeSection(w, 0, 0.5);
  s.SetClipRect(0, -1, 2, 1);
  // The four cells around the node (x 0..1.25, y -1..1) are out.
  EXPECT_NEAR(s.rect.area, 4.0 - 1.25 * 2, 1e-12);
  EXPECT_EQ(s.rect.average, 5.0);
  double value;
  Point3 vec;
  ASSERT_TRUE(s.ProbeValue(0.5, 0.0, value, vec) == nullptr);
  ASSERT_TRUE(s.ProbeValue(0.4, 0.1, value, vec));
  EXPECT_EQ(value, 5.0);  // the valid corners only
  const int N1 = 9, N2 = 5;
  std::vector<std::uint8_t> raster(static_cast<std::size_t>(N1 * N2), 7);
  s.Rasterize(0, 2, -1, 1, N1, N2, 0, 10, 0, raster.data());
  for (int r = 0; r < N2; ++r)
    for (int q = 0; q < N1; ++q) {
      const double x = 0.25 * q;
      const std::uint8_t b = raster[static_cast<std::size_t>(r * N1 + q)];
      if (x <= 1.25)  // a sample on the node belongs to the cell below it
        EXPECT_EQ(b, 7) << q << " " << r;
      else
        EXPECT_EQ(b, 127) << q << " " << r;
    }
}

// The drawn marks are exactly the samples a raster writes (those that differ between two rasters
// over different fills), through a nested block and masked cells, with the row gaps left alone.
TEST(PlotSection, ARastersDrawnMarksAreTheSamplesItWrites) {
  SectionWorld w;  // a nested block over x 0.5..1.25, y 0..1, z 0.5..1.5
  w.Fill([](const Point3& p) { return p.x > 1.5 && p.y < -0.5 ? NAN : Linear(p); },
         [](const Point3&) { return Point3{}; });
  const CPlotSection s = MakeSection(w, 2, 0.75);  // u = x, v = y
  const int N1 = 37, N2 = 23, gap = 3;
  const std::size_t n = static_cast<std::size_t>((N1 + gap) * N2);
  std::vector<std::uint8_t> low(n, 0), high(n, 255), index(n, 0), drawn(n, 9);
  // A little outside the plane on every side: samples there are not drawn.
  const double u0 = -0.1, u1 = 2.1, v0 = -1.1, v1 = 1.1;
  s.Rasterize(u0, u1, v0, v1, N1, N2, 0, 6, gap, low.data());
  s.Rasterize(u0, u1, v0, v1, N1, N2, 0, 6, gap, high.data());
  std::fill(drawn.begin(), drawn.end(), 0);
  for (std::size_t r = 0; r < static_cast<std::size_t>(N2); ++r)
    for (std::size_t g = 0; g < static_cast<std::size_t>(gap); ++g) drawn[r * (N1 + gap) + N1 + g] = 9;
  s.Rasterize(u0, u1, v0, v1, N1, N2, 0, 6, gap, index.data(), drawn.data());
  int written = 0, left = 0;
  for (int r = 0; r < N2; ++r) {
    for (int q = 0; q < N1; ++q) {
      const std::size_t i = static_cast<std::size_t>(r * (N1 + gap) + q);
      if (low[i] == high[i]) {
        ++written;
        EXPECT_EQ(drawn[i], 1) << q << " " << r;
        EXPECT_EQ(index[i], low[i]) << q << " " << r;
      } else {
        ++left;
        EXPECT_EQ(drawn[i], 0) << q << " " << r;
      }
    }
    for (int g = 0; g < gap; ++g) EXPECT_EQ(drawn[static_cast<std::size_t>(r * (N1 + gap) + N1 + g)], 9);
  }
  EXPECT_GT(written, 0);
  EXPECT_GT(left, N1 + N2);  // more than the border: the masked corner too
}

TEST(PlotSection, AUniformFieldRastersToTheMiddleIndexAndEmptyRangesWriteNothing) {
  SectionWorld w;
  w.Fill([](const Point3&) { return 3.0; }, [](const Point3&) { return Point3{}; });
  const CPlotSection s = MakeSection(w, 1, 0.5);  // u = z, v = x
  std::vector<std::uint8_t> raster(20 * 10, 0);
  s.Rasterize(0, 1.5, 0, 2, 20, 10, 3.0, 3.0, 0, raster.data());
  for (std::uint8_t b : raster) EXPECT_EQ(b, SectionSampler::kMiddleIndex);
  std::vector<std::uint8_t> untouched(20, 9);
  s.Rasterize(1, 1, 0, 1.5, 4, 5, 0, 5, 0, untouched.data());
  for (std::uint8_t b : untouched) EXPECT_EQ(b, 9);
}

TEST(PlotSection, PlanePointsAndSetters) {
  SectionWorld w;
  w.Fill(Linear, [](const Point3&) { return Point3{}; });
  CPlotSection s = MakeSection(w, 2, 1.0);  // normal x: u = y, v = z
  double u, v;
  EXPECT_TRUE(s.PointOnPlane({1.000001, 0.2, 0.7}, u, v));
  EXPECT_EQ(u, 0.2);
  EXPECT_EQ(v, 0.7);
  EXPECT_FALSE(s.PointOnPlane({1.0001, 0.2, 0.7}, u, v));
  EXPECT_EQ(s.ToModelPoint(0.2, 0.7), (Point3{1.0, 0.2, 0.7}));
  EXPECT_FALSE(s.SetNormal(2, true));
  EXPECT_FALSE(s.SetScalarVariable(&w.s, true));
  EXPECT_TRUE(s.SetNormal(0, true));
  EXPECT_FALSE(s.SetPosition(1.0, true));  // unchanged, but sampled again
  EXPECT_EQ(s.pieces().size(), 2u);
  EXPECT_TRUE(s.SetPosition(9.0, true));  // off the domain: nothing cut
  EXPECT_TRUE(s.pieces().empty());
}

}  // namespace
}  // namespace viewer
