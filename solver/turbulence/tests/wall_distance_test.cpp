// Wall distances in a walled box that holds a solid body carrying a mass source and a free mass
// source, against the distances to every counted face patch; the stop request; a model without
// counted surfaces; thread-count independence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <omp.h>

#include "core/thread_count.hpp"
#include "state/run_state.hpp"
#include "turbulence/tests/turb_model.hpp"
#include "turbulence/wall_distance.hpp"

namespace solver {
namespace {

using testing::Build_TurbModel;
using testing::TurbBlock;

// Uneven faces so that centres are not symmetric.
std::vector<double> uneven(int n, double length) {
  std::vector<double> f;
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    f.push_back(length * (t + 0.08 * std::sin(3.0 * t) * t * (1 - t)));
  }
  return f;
}

struct Patch {
  int axis;
  double plane, lo1, hi1, lo2, hi2;  // extents along (axis+1)%3, (axis+2)%3
};

double patch_distance(const std::array<double, 3>& P, const Patch& q) {
  const int a = (q.axis + 1) % 3, b = (q.axis + 2) % 3;
  auto gap = [](double x, double l, double h) { return x < l ? l - x : x > h ? x - h : 0.0; };
  const double dn = P[static_cast<std::size_t>(q.axis)] - q.plane;
  const double d1 = gap(P[static_cast<std::size_t>(a)], q.lo1, q.hi1), d2 = gap(P[static_cast<std::size_t>(b)], q.lo2, q.hi2);
  return std::sqrt(dn * dn + d1 * d1 + d2 * d2);
}

class WallDistance : public ::testing::Test {
 protected:
  void SetUp() override {
    TurbBlock b{uneven(7, 1.4), uneven(6, 1.0), uneven(5, 0.8), {}, {}};
    // The six walls of the box (x faces: ranges j then k; y: k then i; z: i then j).
    b.faces = {{kFaceWall, 1, 0, 1, 6, 1, 5}, {kFaceWall, 1, 7, 1, 6, 1, 5}, {kFaceWall, 2, 0, 1, 5, 1, 7},
               {kFaceWall, 2, 6, 1, 5, 1, 7}, {kFaceWall, 3, 0, 1, 7, 1, 6}, {kFaceWall, 3, 5, 1, 7, 1, 6},
               // on the solid's high-x face, blowing along +x: the solid carries it
               {kFaceMsrc, 1, 3, 2, 3, 2, 3, 0, 0, false, +1},
               // a free source on y plane 4 over cell (5, *, 2), blowing down: a wall from above only
               {kFaceMsrc, 2, 4, 2, 2, 5, 5, 0, 0, false, -1}};
    b.bodies = {{kCellSolid, 2, 3, 2, 3, 2, 3}};
    Build_TurbModel({b}, 3);
    x_ = b.x, y_ = b.y, z_ = b.z;
    for (int side = 0; side < 2; ++side) {
      patches_.push_back({0, side ? x_.back() : x_.front(), y_.front(), y_.back(), z_.front(), z_.back()});
      patches_.push_back({1, side ? y_.back() : y_.front(), z_.front(), z_.back(), x_.front(), x_.back()});
      patches_.push_back({2, side ? z_.back() : z_.front(), x_.front(), x_.back(), y_.front(), y_.back()});
    }
    // The solid's faces but its high-x face, which the source covers.
    patches_.push_back({0, x_[1], y_[1], y_[3], z_[1], z_[3]});
    patches_.push_back({1, y_[1], z_[1], z_[3], x_[1], x_[3]});
    patches_.push_back({1, y_[3], z_[1], z_[3], x_[1], x_[3]});
    patches_.push_back({2, z_[1], x_[1], x_[3], y_[1], y_[3]});
    patches_.push_back({2, z_[3], x_[1], x_[3], y_[1], y_[3]});
  }
  double expected(int i, int j, int k) const {
    const std::array<double, 3> P{0.5 * (x_[i - 1] + x_[i]), 0.5 * (y_[j - 1] + y_[j]), 0.5 * (z_[k - 1] + z_[k])};
    double d = std::numeric_limits<double>::max();
    for (const Patch& q : patches_) d = std::min(d, patch_distance(P, q));
    // The sources count for the cells behind them only.
    if (P[0] <= x_[3]) d = std::min(d, patch_distance(P, {0, x_[3], y_[1], y_[3], z_[1], z_[3]}));
    if (P[1] > y_[4]) d = std::min(d, patch_distance(P, {1, y_[4], z_[1], z_[2], x_[4], x_[5]}));
    return d;
  }
  std::vector<double> x_, y_, z_;
  std::vector<Patch> patches_;
};

TEST_F(WallDistance, EveryFluidCellHasItsExactDistance) {
  CALCDISTANCE();
  EXPECT_EQ(run_state().WallDistStopped, 0);
  const auto d = Field(DoubleArray::distance);
  const auto cell = IntField(IntArray::idCell);
  int fluid = 0;
  for (int k = 1; k <= 5; ++k)
    for (int j = 1; j <= 6; ++j)
      for (int i = 1; i <= 7; ++i) {
        if (cell(i, j, k) != 0) continue;
        ++fluid;
        // 1e-12 m with 8-byte pool reals; the rounding of a 4-byte store otherwise.
        const double tol = sizeof(PoolReal) == 8 ? 1e-12 : 1e-7 * expected(i, j, k);
        EXPECT_NEAR(d(i, j, k), expected(i, j, k), tol) << i << " " << j << " " << k;
      }
  EXPECT_EQ(fluid, 7 * 6 * 5 - 8);
  // In front of the source-carrying face the cell sees the body's rim, not the source.
  const double in_front = d(4, 2, 2);
  EXPECT_GT(in_front, 0.5 * (x_[3] + x_[4]) - x_[3] + 1e-9);
}

TEST_F(WallDistance, SameDistancesWithEightThreads) {
  CALCDISTANCE();
  const auto d = Field(DoubleArray::distance);
  std::vector<PoolReal> one(d.data(), d.data() + d.size());
  const testing::ExactTeams exact;
  threads().NThreads = 8;
  omp_set_num_threads(8);
  testing::Set_Everywhere(DoubleArray::distance, 0.0);
  CALCDISTANCE();
  EXPECT_TRUE(std::equal(one.begin(), one.end(), d.data()));
}

bool always_stop() { return true; }

TEST_F(WallDistance, StopRequestLeavesTheRestUnwritten) {
  testing::Set_Everywhere(DoubleArray::distance, -1.0);
  CALCDISTANCE(always_stop);
  EXPECT_EQ(run_state().WallDistStopped, 1);
  const auto d = Field(DoubleArray::distance);
  int written = 0;
  for (int k = 1; k <= 5; ++k)
    for (int j = 1; j <= 6; ++j)
      for (int i = 1; i <= 7; ++i) written += d(i, j, k) != -1.0;
  EXPECT_LT(written, 7 * 6 * 5 / 2);
}

TEST(WallDistanceEmpty, NoCountedSurfaceGivesTenDiagonals) {
  Build_TurbModel({{testing::Faces(3, 0, 0.3), testing::Faces(2, 0, 0.4), testing::Faces(2, 0, 1.2), {}, {}}}, 5);
  CALCDISTANCE();
  const double diagonal = std::sqrt(0.09 + 0.16 + 1.44);
  EXPECT_NEAR(Field(DoubleArray::distance)(2, 1, 2), 10.0 * diagonal, 1e-6 * diagonal);
}

}  // namespace
}  // namespace solver
