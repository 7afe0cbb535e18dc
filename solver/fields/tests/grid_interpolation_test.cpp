#include "fields/grid_interpolation.hpp"

#include <gtest/gtest.h>

#include "numkit_testing/temp_folder.hpp"
#include <optional>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/run_module.hpp"
#include "errors/console.hpp"
#include "fields/tests/diagnostic_text.hpp"
#include "marking/diagnostic_file.hpp"

namespace solver {
namespace {

using testing::diagnostics;

// A block grid with its own storage.
struct TestGrid {
  std::vector<double> x, y, z;
  BlockGridAxes axes() const {
    return {static_cast<std::int32_t>(x.size()) - 1, static_cast<std::int32_t>(y.size()) - 1,
            static_cast<std::int32_t>(z.size()) - 1, x, y, z};
  }
  std::size_t cells() const { return (x.size() + 1) * (y.size() + 1) * (z.size() + 1); }
  std::size_t at(int i, int j, int k) const {
    return static_cast<std::size_t>(i) + (x.size() + 1) * (static_cast<std::size_t>(j) + (y.size() + 1) * k);
  }
};

std::vector<double> faces(double from, std::vector<double> widths) {
  std::vector<double> c{from};
  for (double w : widths) c.push_back(c.back() + w);
  return c;
}

// The point of value index i along an axis: face i or centre of cell i.
double point_of(const std::vector<double>& c, int i, bool face) { return face ? c[i] : 0.5 * (c[i - 1] + c[i]); }

double linear(double x, double y, double z) { return 1.5 + 2.0 * x - 3.0 * y + 0.5 * z; }

// Fills every value the interpolation may read with the linear field at that value's point.
std::vector<double> linear_field(const TestGrid& g, int placement) {
  std::vector<double> f(g.cells(), -999.0);
  const int ni = static_cast<int>(g.x.size()) - 1, nj = static_cast<int>(g.y.size()) - 1,
            nk = static_cast<int>(g.z.size()) - 1;
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = placement == kFaceX ? 0 : 1; i <= ni; ++i) {
        if (placement == kFaceY && j == 1) f[g.at(i, 0, k)] = linear(point_of(g.x, i, false), g.y[0], point_of(g.z, k, false));
        if (placement == kFaceZ && k == 1) f[g.at(i, j, 0)] = linear(point_of(g.x, i, false), point_of(g.y, j, false), g.z[0]);
        f[g.at(i, j, k)] = linear(point_of(g.x, i, placement == kFaceX), point_of(g.y, j, placement == kFaceY),
                                  point_of(g.z, k, placement == kFaceZ));
      }
  return f;
}

class GridInterpolationTest : public ::testing::Test {
 protected:
  // The diagnostic file lives in the working folder (a fresh run names no grid file to put it
  // beside): each test works in a folder of its own.
  void SetUp() override {
    Renew_RunModules();
    Diag_Close();
    folder_.emplace("grid-interpolation");
  }
  void TearDown() override {
    Diag_Close();
    folder_.reset();
  }
  static void restart_diagnostics() {
    Diag_Close();
    std::filesystem::remove("fort.555");
  }
  std::optional<numkit::testing::WorkingFolder> folder_;
};

TEST_F(GridInterpolationTest, SameGridReproducesEveryVisitedValue) {
  TestGrid g{faces(0, {0.1, 0.2, 0.15}), faces(1, {0.3, 0.1}), faces(-1, {0.05, 0.05, 0.2})};
  for (int placement : {kCellCentred, kFaceX, kFaceY, kFaceZ}) {
    std::vector<double> src(g.cells());
    for (std::size_t n = 0; n < src.size(); ++n) src[n] = std::sin(0.7 * static_cast<double>(n)) * 10.0;
    std::vector<double> dst(g.cells(), 42.0);
    Interp_Field3d(g.axes(), src, g.axes(), dst, placement);
    for (int k = placement == kFaceZ ? 0 : 1; k <= 3; ++k)
      for (int j = placement == kFaceY ? 0 : 1; j <= 2; ++j)
        for (int i = placement == kFaceX ? 0 : 1; i <= 3; ++i)
          EXPECT_NEAR(dst[g.at(i, j, k)], src[g.at(i, j, k)], 1e-12) << placement << ' ' << i << j << k;
    EXPECT_EQ(dst[g.at(4, 3, 4)], 42.0) << "the halo is never written";
  }
}

// A refined target grid inside the source: every target point between source value points
// carries the linear field exactly; points between a boundary face and the first centre take
// the end cell's value (no extrapolation).
TEST_F(GridInterpolationTest, LinearFieldIsExactBetweenSourcePointsOnRefinedGrid) {
  TestGrid src{faces(0, {0.2, 0.3, 0.1, 0.4}), faces(0, {0.5, 0.25, 0.25}), faces(0, {0.3, 0.3, 0.4})};
  TestGrid dst{faces(0, std::vector<double>(10, 0.1)), faces(0, std::vector<double>(8, 0.125)),
               faces(0, std::vector<double>(5, 0.2))};
  for (int placement : {kCellCentred, kFaceX, kFaceY, kFaceZ}) {
    const std::vector<double> f = linear_field(src, placement);
    std::vector<double> out(dst.cells(), 0.0);
    Interp_Field3d(src.axes(), f, dst.axes(), out, placement);
    int exact = 0;
    for (int k = placement == kFaceZ ? 0 : 1; k <= 5; ++k)
      for (int j = placement == kFaceY ? 0 : 1; j <= 8; ++j)
        for (int i = placement == kFaceX ? 0 : 1; i <= 10; ++i) {
          const double px = point_of(dst.x, i, placement == kFaceX), py = point_of(dst.y, j, placement == kFaceY),
                       pz = point_of(dst.z, k, placement == kFaceZ);
          // Between the first and last source value points along every centre axis.
          auto inner = [](double p, const std::vector<double>& c, bool face) {
            return face || (p >= 0.5 * (c[0] + c[1]) && p <= 0.5 * (c[c.size() - 2] + c.back()));
          };
          if (!inner(px, src.x, placement == kFaceX) || !inner(py, src.y, placement == kFaceY) ||
              !inner(pz, src.z, placement == kFaceZ))
            continue;
          EXPECT_NEAR(out[dst.at(i, j, k)], linear(px, py, pz), 1e-12) << placement << ' ' << i << j << k;
          ++exact;
        }
    EXPECT_GT(exact, 50) << placement;
  }
  // Cell-centred: the point at x = 0.05 lies between face 0 and the first centre (0.1):
  // it takes cell 1's value along x, not an extrapolation.
  const std::vector<double> f = linear_field(src, kCellCentred);
  std::vector<double> out(dst.cells(), 0.0);
  Interp_Field3d(src.axes(), f, dst.axes(), out, kCellCentred);
  const double y = point_of(dst.y, 4, false), z = point_of(dst.z, 3, false);
  EXPECT_NEAR(out[dst.at(1, 4, 3)], linear(0.1, y, z), 1e-12);
}

TEST_F(GridInterpolationTest, FaceAxisPointHalfwayTakesTheMean) {
  TestGrid src{faces(0, {1.0, 1.0}), faces(0, {1.0}), faces(0, {1.0})};
  TestGrid dst{faces(0, {0.5, 0.5, 0.5, 0.5}), faces(0, {1.0}), faces(0, {1.0})};
  std::vector<double> f(src.cells(), 0.0);
  f[src.at(0, 1, 1)] = 2.0;
  f[src.at(1, 1, 1)] = 6.0;
  f[src.at(2, 1, 1)] = 10.0;
  std::vector<double> out(dst.cells(), 0.0);
  Interp_Field3d(src.axes(), f, dst.axes(), out, kFaceX);
  EXPECT_DOUBLE_EQ(out[dst.at(1, 1, 1)], 4.0);
  EXPECT_DOUBLE_EQ(out[dst.at(3, 1, 1)], 8.0);
  EXPECT_DOUBLE_EQ(out[dst.at(4, 1, 1)], 10.0);
}

TEST_F(GridInterpolationTest, PointsOutsideTheSourceKeepTheirValuesAndAreReported) {
  TestGrid src{faces(0, {1.0, 1.0}), faces(0, {1.0}), faces(0, {1.0})};
  TestGrid dst{faces(0, {1.0, 1.0, 1.0}), faces(0, {1.0}), faces(0, {1.0})};  // cell 3 centre at 2.5
  std::vector<double> f(src.cells(), 3.0);
  std::vector<double> out(dst.cells(), -7.0);
  restart_diagnostics();
  Interp_Field3d(src.axes(), f, dst.axes(), out, kCellCentred);
  EXPECT_DOUBLE_EQ(out[dst.at(1, 1, 1)], 3.0);
  EXPECT_DOUBLE_EQ(out[dst.at(2, 1, 1)], 3.0);
  EXPECT_DOUBLE_EQ(out[dst.at(3, 1, 1)], -7.0);
  const std::string text = diagnostics();
  EXPECT_EQ(text.rfind("Error: The grid does not contain a point.\n    3    1    1\n", 0), 0u) << text;
  int lines = 0;
  for (char ch : text) lines += ch == '\n';
  EXPECT_EQ(lines, 5);
}

TEST_F(GridInterpolationTest, PointJustBeyondTheEndFaceIsLocatedAtThatEnd) {
  const std::vector<double> c = faces(0, {1.0, 2.0});
  const double beyond = 3.0 + 1e-7;  // more than the tolerance, less than the containment margin
  const AxisLocation centre = Locate_OnAxis(beyond, c, 2, false);
  EXPECT_TRUE(centre.found);
  EXPECT_EQ(centre.index, 2);
  EXPECT_EQ(centre.step, 0);
  const AxisLocation face = Locate_OnAxis(beyond, c, 2, true);
  EXPECT_EQ(face.index, 2);
  EXPECT_EQ(face.step, 1);
  EXPECT_DOUBLE_EQ(face.a, 3.0);
  EXPECT_DOUBLE_EQ(face.b, 4.0);
  const AxisLocation low = Locate_OnAxis(-1e-7, c, 2, true);
  EXPECT_EQ(low.index, 0);
  EXPECT_EQ(low.step, 0) << "below face 0: face 0's value, never a value past the field";
  const AxisLocation shared = Locate_OnAxis(1.0, c, 2, true);
  EXPECT_EQ(shared.index, 0) << "a shared node falls into the lower interval";
}

TEST_F(GridInterpolationTest, PointFarOutsideWarnsAndReadsNothingOutsideTheField) {
  TestGrid g{faces(0, {1.0, 1.0}), faces(0, {1.0}), faces(0, {1.0})};
  std::vector<double> f(g.cells(), 0.0);
  f[g.at(2, 1, 1)] = 5.0;
  std::ostringstream out;
  double value = 0;
  {
    ConsoleRedirect redirect(out);
    value = Interp_PointValue(f, kCellCentred, 50.0, 0.5, 0.5, g.axes());
  }
  EXPECT_EQ(out.str(), " Warning! x interpolation problem.\n");
  EXPECT_DOUBLE_EQ(value, 5.0);
  EXPECT_NEAR(Interp_PointValue(linear_field(g, kCellCentred), kCellCentred, 1.2, 0.5, 0.5, g.axes()),
              linear(1.2, 0.5, 0.5), 1e-12);
}

}  // namespace
}  // namespace solver
