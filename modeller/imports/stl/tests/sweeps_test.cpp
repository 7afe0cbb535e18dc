#include <gtest/gtest.h>

#include "modeller/imports/stl/facet_tree.hpp"
#include "modeller/imports/stl/mesh.hpp"
#include "modeller/imports/stl/stl_import_data.hpp"
#include "modeller/imports/stl/sweeps.hpp"
#include "modeller/imports/stl/tests/stl_fixtures.hpp"

namespace modeller::stl_sweep_tests {

using namespace stl_testing;

// A grid of unit cells (lines 0..n on each axis) over a box body, with the given cells inside.
struct Pass {
  Pass(StlPoint lo, StlPoint hi, int n, const std::vector<std::array<int, 3>>& inside, double step = 1e-8)
      : mesh(BuildMeshFromFacets(Box(lo, hi))), tree(*mesh) {
    for (int a = 0; a < 3; ++a) {
      lines[a] = GridLineList(1e-6, step);
      for (int i = 0; i <= n; ++i) lines[a].Insert(i, false);
      grid.lines[a] = &lines[a];
      grid.n[a] = n;
    }
    cells.assign(static_cast<std::size_t>(n * n * n), 0);
    grid.cells = &cells;
    grid.tree = tree.root();
    for (const auto& c : inside) cells[grid.Cell(c[0], c[1], c[2])] = 1;
  }
  SweepResult Run(int d) {
    SweepResult r;
    SweepDirection(grid, d, nullptr, r);
    return r;
  }
  std::unique_ptr<CMeshFaceSet> mesh;
  CFacetTree tree;
  GridLineList lines[3];
  std::vector<std::uint8_t> cells;
  PassGrid grid{};
};

std::vector<CellBox> Kept(const SweepResult& r) {
  std::vector<CellBox> out;
  for (const CellBox& b : r.boxes)
    if (!b.merged) out.push_back(b);
  return out;
}

TEST(StlSweeps, ABlockOfCellsMergesIntoOneBoxInEveryDirection) {
  // Cells x 0..1, y 1..2, z 0..1 of a 4-cell grid, exactly the body.
  std::vector<std::array<int, 3>> inside;
  for (int i = 0; i < 2; ++i)
    for (int j = 1; j < 3; ++j)
      for (int k = 0; k < 2; ++k) inside.push_back({i, j, k});
  Pass pass({0, 1, 0}, {2, 3, 2}, 4, inside);
  for (int d = 0; d < 3; ++d) {
    const SweepResult r = pass.Run(d);
    const auto kept = Kept(r);
    ASSERT_EQ(kept.size(), 1u) << d;
    EXPECT_EQ(kept[0].first[0], 0);
    EXPECT_EQ(kept[0].last[0], 1);
    EXPECT_EQ(kept[0].first[1], 1);
    EXPECT_EQ(kept[0].last[1], 2);
    EXPECT_EQ(kept[0].last[2], 1);
    EXPECT_DOUBLE_EQ(r.volume, 8.0) << d;
    EXPECT_FALSE(r.changed) << d;
    EXPECT_TRUE(r.requests.empty()) << d;
  }
}

TEST(StlSweeps, RunsOfOneRowNeverJoinAndRunVolumesSampleTheEnds) {
  // Row y = 0, z = 0: cells 0 and 2 inside, 1 outside; the body is the union of cells 0..2, so
  // the outside cell's samples are inside: both runs are one cell and count 1 each.
  Pass pass({0, 0, 0}, {3, 1, 1}, 4, {{0, 0, 0}, {2, 0, 0}});
  const SweepResult r = pass.Run(0);
  EXPECT_EQ(Kept(r).size(), 2u);
  EXPECT_DOUBLE_EQ(r.volume, 2.0);
  // A run of three cells over a body of half their length: the ends are sampled (half of the
  // first, nothing of the last) and the middle cell counts whole although the body ends in it.
  Pass three({0, 0, 0}, {1.5, 1, 1}, 4, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  const SweepResult s = three.Run(0);
  EXPECT_DOUBLE_EQ(s.volume, 2.0);
}

TEST(StlSweeps, AHalfCutSlabAsksForItsMiddleLine) {
  Pass pass({0, 0, 0}, {0.5, 1, 1}, 1, {{0, 0, 0}});
  SweepResult r = pass.Run(0);
  EXPECT_DOUBLE_EQ(r.volume, 0.5);
  ASSERT_EQ(r.requests.size(), 1u);
  EXPECT_EQ(r.requests[0].axis, 0);
  EXPECT_DOUBLE_EQ(r.requests[0].coordinate, 0.5);
  EXPECT_TRUE(r.changed);
  // With a step of half the cell the cell's own lines lie within the step of the middle: the
  // line is asked for, but the grid does not change.
  Pass within({0, 0, 0}, {0.5, 1, 1}, 1, {{0, 0, 0}}, 0.5);
  r = within.Run(0);
  EXPECT_EQ(r.requests.size(), 1u);
  EXPECT_FALSE(r.changed);
}

TEST(StlSweeps, NoCellsAcrossAnAxisGiveNothing) {
  Pass pass({0, 0, 0}, {1, 1, 1}, 1, {{0, 0, 0}});
  pass.grid.n[0] = 0;
  for (int d = 0; d < 3; ++d) {
    const SweepResult r = pass.Run(d);
    EXPECT_TRUE(r.boxes.empty());
    EXPECT_EQ(r.volume, 0.0);
  }
}

TEST(StlSweeps, MergeJoinsChainsOnOneCrossSectionOnly) {
  std::vector<CellBox> boxes(4);
  auto set = [](CellBox& b, int x0, int x1, int y) {
    b.first[0] = x0, b.last[0] = x1, b.first[1] = b.last[1] = y;
  };
  set(boxes[0], 4, 5, 0);
  set(boxes[1], 0, 1, 0);
  set(boxes[2], 2, 3, 0);
  set(boxes[3], 2, 3, 1);
  MergeAdjacentBoxes(0, boxes);
  std::vector<CellBox> kept;
  for (const CellBox& b : boxes)
    if (!b.merged) kept.push_back(b);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].first[0], 0);
  EXPECT_EQ(kept[0].last[0], 5);
  EXPECT_EQ(kept[1].first[1], 1);
}

}  // namespace modeller::stl_sweep_tests
