#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "modeller/grid/elements-file/surface_refine.hpp"

namespace modeller {
namespace {

double TriangleArea(const SurfacePolygon& t) {
  double u[3], w[3];
  for (int k = 0; k < 3; ++k) {
    u[k] = t.v[1][k] - t.v[0][k];
    w[k] = t.v[2][k] - t.v[0][k];
  }
  const double c[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
  return 0.5 * std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
}

SurfacePolygon Slanted() {
  SurfacePolygon t;
  const double v[3][3] = {{0, 0, 0}, {1, 0, 0.5}, {0, 0.8, 1}};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) t.v[i][k] = v[i][k];
  t.normal[2] = 1.0;
  return t;
}

TEST(SurfaceRefine, PiecesCoverTheTriangleAndFitTheLimit) {
  for (double limit : {0.3, 0.1, 0.02}) {
    std::vector<SurfacePolygon> pieces;
    SubdivideTriangle(Slanted(), limit, pieces);
    double area = 0.0;
    for (const SurfacePolygon& p : pieces) {
      area += TriangleArea(p);
      EXPECT_EQ(p.normal[2], 1.0);
      for (int e = 0; e < 3; ++e)
        for (int k = 0; k < 3; ++k) EXPECT_LE(std::fabs(p.v[(e + 1) % 3][k] - p.v[e][k]), limit + 1e-15);
    }
    EXPECT_GT(pieces.size(), 1u);
    EXPECT_NEAR(area, TriangleArea(Slanted()), 1e-12) << limit;
  }
}

TEST(SurfaceRefine, ALimitThatIsNotPositiveAndFiniteLeavesTheTriangleWhole) {
  // A surface spanning no cell has a limit of 0; it must not split without end.
  for (double limit : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    std::vector<SurfacePolygon> pieces;
    SubdivideTriangle(Slanted(), limit, pieces);
    ASSERT_EQ(pieces.size(), 1u) << limit;
    EXPECT_EQ(pieces[0].v[1][0], 1.0);
  }
  // A tiny positive limit stops at the depth bound.
  std::vector<SurfacePolygon> pieces;
  SubdivideTriangle(Slanted(), 1e-300, pieces, 10);
  EXPECT_EQ(pieces.size(), 1024u);
}

}  // namespace
}  // namespace modeller
