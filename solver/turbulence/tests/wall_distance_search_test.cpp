// The wall-distance stage against the plain search over every counted surface, cell by cell and
// bit for bit, on two blocks crowded with bodies, patches and sources: the stage passes over
// most candidates, and must still find the same one with the same arithmetic. Block 2 lies
// farther from block 1 than block 1's largest edge, so its cells take block 1's surfaces as
// clipped at that edge, and which candidate offers first there follows the search's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>

#include "turbulence/tests/turb_model.hpp"
#include "turbulence/wall_distance.hpp"

namespace solver {
namespace {

using testing::Build_TurbModel;
using testing::TurbBlock;
using testing::TurbBody;
using testing::TurbFace;

// Uneven faces of n cells from x0, so that centres do not sit on a symmetric pattern.
std::vector<double> uneven_from(double x0, int n, double length) {
  std::vector<double> f;
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    f.push_back(x0 + length * (t + 0.05 * (static_cast<double>((i * 7) % 5) / 4.0 - 0.5) / n));
  }
  f.front() = x0;
  f.back() = x0 + length;
  return f;
}

// Bodies of one or two cells a side on a scattered pattern, every fifth porous; some touch.
std::vector<TurbBody> scattered_bodies(int ni, int nj, int nk, int count, std::uint32_t seed) {
  std::vector<TurbBody> bodies;
  auto next = [&seed](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
  };
  for (int n = 0; n < count; ++n) {
    const int i = 2 + next(ni - 3), j = 2 + next(nj - 3), k = 2 + next(nk - 3);
    const std::int32_t kind = n % 5 == 4 ? kCellPorous : kCellSolid;
    bodies.push_back({kind, i, i + next(2), j, j + next(2), k, k + next(2)});
  }
  return bodies;
}

struct Layout {
  const char* name;
  bool walls;  // the six walls of block 1 (without them, far cells see bodies first)
  friend void PrintTo(const Layout& l, std::ostream* os) { *os << l.name; }
};

class WallDistanceSearch : public ::testing::TestWithParam<Layout> {};

TEST_P(WallDistanceSearch, StageGivesThePlainSearchesDistances) {
  TurbBlock a{uneven_from(0.0, 16, 1.6), uneven_from(0.0, 12, 1.0), uneven_from(0.0, 10, 0.9), {}, {}};
  a.bodies = scattered_bodies(16, 12, 10, 40, 12345u);
  if (GetParam().walls)
    a.faces = {{kFaceWall, 1, 0, 1, 12, 1, 10},  {kFaceWall, 1, 16, 1, 12, 1, 10}, {kFaceWall, 2, 0, 1, 10, 1, 16},
               {kFaceWall, 2, 12, 1, 10, 1, 16}, {kFaceWall, 3, 0, 1, 16, 1, 12},  {kFaceWall, 3, 10, 1, 16, 1, 12}};
  // Free patches in the flow: a plate, a filtering and a plain perforated plate, sources blowing
  // each way.
  a.faces.push_back({kFacePlate, 1, 9, 2, 5, 3, 4});
  a.faces.push_back({kFacePerf, 2, 7, 6, 8, 10, 12, 0, 0, true});
  a.faces.push_back({kFacePerf, 3, 5, 3, 4, 9, 11, 0, 0, false});
  a.faces.push_back({kFaceMsrc, 3, 8, 12, 13, 2, 3, 0, 0, false, +1});
  a.faces.push_back({kFaceMsrc, 1, 4, 8, 9, 6, 7, 0, 0, false, -1});
  TurbBlock b{uneven_from(6.0, 8, 0.8), uneven_from(0.2, 7, 0.7), uneven_from(0.1, 6, 0.6), {}, {}};
  b.bodies = scattered_bodies(8, 7, 6, 9, 777u);
  b.faces = {{kFaceWall, 1, 8, 1, 7, 1, 6}};
  Build_TurbModel({a, b}, 3);

  GridBlock& g = grid();
  const double bound = std::max({1.6, 1.0, 0.9});
  int compared = 0, bodies_nearest = 0;  // cells nearer to a surface inside than to the sides
  for (std::int32_t ib = 1; ib <= 2; ++ib) {
    g.CurBlock = ib;
    Select_Block(ib);
    CALCDISTANCE();
  }
  for (std::int32_t ib = 1; ib <= 2; ++ib) {
    g.CurBlock = ib;
    Select_Block(ib);
    const auto d = Field(DoubleArray::distance);
    const auto cell = IntField(IntArray::idCell);
    const BlockMetrics& m = g.metrics[ib];
    for (int k = 1; k <= g.Nk[ib]; ++k)
      for (int j = 1; j <= g.Nj[ib]; ++j)
        for (int i = 1; i <= g.Ni[ib]; ++i) {
          if (Code_Kind(cell(i, j, k)) != kCellFluid) continue;
          const double plain = Calc_WallDistance({m.xc[i], m.yc[j], m.zc[k]}, bound);
          ASSERT_EQ(d(i, j, k), static_cast<PoolReal>(plain))
              << "block " << ib << " cell " << i << " " << j << " " << k;
          ++compared;
          const double to_sides = std::min({m.xc[i] - m.x[0], m.x[g.Ni[ib]] - m.xc[i], m.yc[j] - m.y[0],
                                            m.y[g.Nj[ib]] - m.yc[j], m.zc[k] - m.z[0], m.z[g.Nk[ib]] - m.zc[k]});
          bodies_nearest += plain < to_sides - 1e-9;
        }
  }
  // The model is what the comparison needs: most cells fluid, many nearest to a surface inside.
  EXPECT_GT(compared, 16 * 12 * 10 / 2);
  EXPECT_GT(bodies_nearest, 100);
}

// A block crowded with 500 scattered bodies inside six walls: every cell still gets the plain
// search's distance, bit for bit, while looking at a few candidates, not at each of them (the
// plain search's cost, cells times candidates, made the stage the whole of a big board's set-up).
TEST(WallDistanceSearchCost, CellsLookAtAFewOfManyCandidates) {
  TurbBlock a{uneven_from(0.0, 32, 3.2), uneven_from(0.0, 24, 2.4), uneven_from(0.0, 16, 1.6), {}, {}};
  a.bodies = scattered_bodies(32, 24, 16, 500, 4242u);
  a.faces = {{kFaceWall, 1, 0, 1, 24, 1, 16},  {kFaceWall, 1, 32, 1, 24, 1, 16}, {kFaceWall, 2, 0, 1, 16, 1, 32},
             {kFaceWall, 2, 24, 1, 16, 1, 32}, {kFaceWall, 3, 0, 1, 32, 1, 24},  {kFaceWall, 3, 16, 1, 32, 1, 24}};
  Build_TurbModel({a}, 3);
  GridBlock& g = grid();
  g.CurBlock = 1;
  Select_Block(1);
  CALCDISTANCE();
  const WallDistanceCounts counts = Last_WallDistanceCounts();
  const auto d = Field(DoubleArray::distance);
  const auto cell = IntField(IntArray::idCell);
  const BlockMetrics& m = g.metrics[1];
  std::int64_t fluid = 0;
  for (int k = 1; k <= g.Nk[1]; ++k)
    for (int j = 1; j <= g.Nj[1]; ++j)
      for (int i = 1; i <= g.Ni[1]; ++i) {
        if (Code_Kind(cell(i, j, k)) != kCellFluid) continue;
        ASSERT_EQ(d(i, j, k), static_cast<PoolReal>(Calc_WallDistance({m.xc[i], m.yc[j], m.zc[k]}, 3.2)))
            << "cell " << i << " " << j << " " << k;
        ++fluid;
      }
  EXPECT_EQ(counts.cells, fluid);
  ASSERT_GT(counts.candidates, 500);
  // The plain search looks at every candidate for every cell.
  EXPECT_LT(counts.scanned, fluid * 40) << counts.scanned / std::max<std::int64_t>(fluid, 1) << " a cell";
}

INSTANTIATE_TEST_SUITE_P(Crowded, WallDistanceSearch, ::testing::Values(Layout{"Walled", true}, Layout{"Open", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace solver
