// The shared triangulation against geometry: the triangles cover the polygon less its holes
// exactly, lie inside it, use only the given points, and inputs that are not one polygon with
// holes inside it are refused with no triangles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <vector>

#include "modeller/objects/parametric/polygon_triangles.hpp"

namespace modeller {
namespace {

struct Shape {
  std::vector<double> xy;
  std::vector<std::int32_t> sizes;
  void Add(std::initializer_list<double> points) {
    xy.insert(xy.end(), points);
    sizes.push_back(static_cast<std::int32_t>(points.size() / 2));
  }
  // A regular polygon of `n` corners around (cx, cy), clockwise when `cw`.
  void Circle(double cx, double cy, double r, int n, bool cw = false) {
    for (int i = 0; i < n; ++i) {
      const double a = (cw ? -1 : 1) * 2 * std::numbers::pi * i / n;
      xy.push_back(cx + r * std::cos(a));
      xy.push_back(cy + r * std::sin(a));
    }
    sizes.push_back(n);
  }
  PolygonTriangles Triangulate() const { return TriangulatePolygon(xy, sizes); }
};

double Cross(const double* a, const double* b, const double* c) {
  return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

// Whether p lies inside the contours by the even-odd rule (a triangle's centroid never lies on one).
bool Inside(const Shape& s, const double p[2]) {
  bool in = false;
  std::size_t first = 0;
  for (std::int32_t size : s.sizes) {
    for (std::int32_t i = 0; i < size; ++i) {
      const double* a = &s.xy[2 * (first + i)];
      const double* b = &s.xy[2 * (first + (i + 1) % size)];
      if ((a[1] > p[1]) != (b[1] > p[1]) && p[0] < a[0] + (p[1] - a[1]) * (b[0] - a[0]) / (b[1] - a[1])) in = !in;
    }
    first += static_cast<std::size_t>(size);
  }
  return in;
}

// Sum of the triangles' areas; each triangle is counter-clockwise, its centre inside the shape.
double CheckedArea(const Shape& s, const PolygonTriangles& t) {
  EXPECT_EQ(t.corners.size() % 3, 0u);
  const std::size_t n = s.xy.size() / 2;
  double sum = 0.0;
  for (std::size_t i = 0; i + 2 < t.corners.size(); i += 3) {
    for (int k = 0; k < 3; ++k) EXPECT_LT(t.corners[i + k], n);
    const double *a = &s.xy[2 * t.corners[i]], *b = &s.xy[2 * t.corners[i + 1]], *c = &s.xy[2 * t.corners[i + 2]];
    const double twice = Cross(a, b, c);
    EXPECT_GT(twice, 0.0) << "triangle " << i / 3;
    const double centre[2] = {(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3};
    EXPECT_TRUE(Inside(s, centre)) << "triangle " << i / 3;
    sum += twice / 2;
  }
  return sum;
}

TEST(PolygonTriangles, CoverTheOutlineLessItsHolesWithTheGivenPointsOnly) {
  // A square with a square hole: 8 points and no Steiner point make exactly 8 triangles.
  Shape frame;
  frame.Add({0, 0, 4, 0, 4, 4, 0, 4});
  frame.Add({1, 1, 1, 3, 3, 3, 3, 1});  // clockwise, as holes often are
  PolygonTriangles t = frame.Triangulate();
  ASSERT_TRUE(t.ok()) << t.refusal;
  EXPECT_EQ(t.corners.size(), 8u * 3);
  EXPECT_NEAR(CheckedArea(frame, t), 16.0 - 4.0, 1e-12);

  // A clockwise 64-gon with two 20-gon holes: area of each polygon by its own formula, and
  // every point used (none lies strictly inside a triangle's area without being a corner).
  Shape disc;
  disc.Circle(0, 0, 1.0, 64, true);
  disc.Circle(-0.4, 0, 0.25, 20);
  disc.Circle(0.45, 0.1, 0.3, 20, true);
  auto regular = [](double r, int n) { return 0.5 * n * r * r * std::sin(2 * std::numbers::pi / n); };
  t = disc.Triangulate();
  ASSERT_TRUE(t.ok()) << t.refusal;
  EXPECT_NEAR(CheckedArea(disc, t), regular(1.0, 64) - regular(0.25, 20) - regular(0.3, 20), 1e-12);
  const std::set<std::uint32_t> used(t.corners.begin(), t.corners.end());
  EXPECT_EQ(used.size(), 104u);
  // Triangles of a simple polygon of n points with h holes of m points: n + m + 2h - 2.
  EXPECT_EQ(t.corners.size() / 3, 64u + 40 + 2 * 2 - 2);

  // A concave outline (an L) keeps its notch empty; collinear points stay corners.
  Shape ell;
  ell.Add({0, 0, 1, 0, 2, 0, 2, 1, 1, 1, 1, 2, 0, 2, 0, 1});
  t = ell.Triangulate();
  ASSERT_TRUE(t.ok()) << t.refusal;
  EXPECT_NEAR(CheckedArea(ell, t), 3.0, 1e-12);
  EXPECT_EQ(t.corners.size() / 3, 6u);
}

TEST(PolygonTriangles, InputsThatAreNotOnePolygonWithInnerHolesAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    Shape shape;
  };
  auto shape = [](std::initializer_list<std::initializer_list<double>> contours) {
    Shape s;
    for (auto c : contours) s.Add(c);
    return s;
  };
  std::vector<Case> cases = {
      {"a bow tie", shape({{0, 0, 2, 2, 2, 0, 0, 2}})},
      {"a hole crossing the outline", shape({{0, 0, 4, 0, 4, 4, 0, 4}, {3, 1, 5, 1, 5, 3, 3, 3}})},
      {"a hole outside the outline", shape({{0, 0, 4, 0, 4, 4, 0, 4}, {5, 1, 6, 1, 6, 2, 5, 2}})},
      {"a hole inside a hole", shape({{0, 0, 8, 0, 8, 8, 0, 8}, {1, 1, 7, 1, 7, 7, 1, 7}, {3, 3, 5, 3, 5, 5, 3, 5}})},
      {"a hole touching the outline at a corner", shape({{0, 0, 4, 0, 4, 4, 0, 4}, {0, 0, 1, 2, 2, 1}})},
      {"a hole touching a side", shape({{0, 0, 4, 0, 4, 4, 0, 4}, {2, 0, 3, 1, 1, 1}})},
      {"an outline touching itself", shape({{0, 0, 4, 0, 4, 4, 2, 0, 0, 4}})},
      {"a point given twice", shape({{0, 0, 4, 0, 4, 0, 4, 4, 0, 4}})},
      {"all points on a line", shape({{0, 0, 1, 1, 2, 2}})},
      {"a point that is not a number", shape({{0, 0, 4, nan, 4, 4}})},
      {"an infinite point", shape({{0, 0, 4, 0, std::numeric_limits<double>::infinity(), 4}})},
  };
  // Sizes as a file may give them.
  Shape square = shape({{0, 0, 1, 0, 1, 1, 0, 1}});
  Shape too_small = square, short_sizes = square, long_sizes = square, odd = square, none = square, negative = square;
  too_small.sizes = {2, 2};
  short_sizes.sizes = {3};
  long_sizes.sizes = {5};
  odd.xy.push_back(0.5);
  none.sizes.clear();
  negative.sizes = {-4, 8};
  for (auto [what, s] : {std::pair{"a contour of two points", too_small}, {"sizes short of the points", short_sizes},
                         {"sizes past the points", long_sizes}, {"an odd coordinate count", odd},
                         {"no contour", none}, {"a negative size", negative}})
    cases.push_back({what, s});
  for (const Case& c : cases) {
    const PolygonTriangles t = c.shape.Triangulate();
    EXPECT_FALSE(t.ok()) << c.what;
    EXPECT_TRUE(t.corners.empty()) << c.what;
  }
}

}  // namespace
}  // namespace modeller
