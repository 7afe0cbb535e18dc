#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "xyplots/xy_line_cells.hpp"

namespace viewer {
namespace {

std::unique_ptr<CGrid> CellBox(std::vector<double> x, std::vector<double> y, std::vector<double> z) {
  auto g = std::make_unique<CGrid>();
  g->SetAxis(0, std::move(x));
  g->SetAxis(1, std::move(y));
  g->SetAxis(2, std::move(z));
  return g;
}

// Evenly spaced points at that count leave no step longer than the smallest cell crossed: one
// lands in every cell, the finer cells of a block inside and the slanted line's too.
TEST(XyLineCells, TheCountPutsAPointInEverySmallestCellTheLineCrosses) {
  // 0.24 m along x in cells of 10 mm, and one of 2 mm from 0.1 to 0.102.
  std::vector<double> x;
  for (int i = 0; i <= 10; ++i) x.push_back(0.01 * i);
  x.push_back(0.102);
  for (int i = 11; i <= 24; ++i) x.push_back(0.01 * i);
  auto main = CellBox(x, {0, 0.05, 0.1}, {0, 0.05, 0.1});
  struct Case {
    const char* what;
    Point3 a, b;
    int count;
  } cases[] = {
      {"along x: 0.24 m over the 2 mm cell", {0, 0.05, 0.05}, {0.24, 0.05, 0.05}, 119},
      {"along x past the small cell only", {0.12, 0.05, 0.05}, {0.24, 0.05, 0.05}, 11},
      {"across y: 0.1 m in 50 mm cells", {0.05, 0, 0.05}, {0.05, 0.1, 0.05}, 1},
      {"no length", {0.05, 0.05, 0.05}, {0.05, 0.05, 0.05}, 0},
      {"outside the block", {0.3, 0.05, 0.05}, {0.5, 0.05, 0.05}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(IntermediateCountForCells(*main, c.a, c.b), c.count) << c.what;

  // A block of 1 mm cells inside, over x 0.03 to 0.05: its cells count along the line too.
  std::vector<double> fine;
  for (int i = 0; i <= 20; ++i) fine.push_back(0.03 + 0.001 * i);
  auto child = CellBox(fine, {0, 0.05}, {0, 0.05});
  ASSERT_TRUE(main->AttachChild(child));
  EXPECT_EQ(IntermediateCountForCells(*main, {0, 0.02, 0.02}, {0.24, 0.02, 0.02}), 239);
  // A line above it (y beyond the child's box) meets only the main block's cells.
  EXPECT_EQ(IntermediateCountForCells(*main, {0, 0.08, 0.08}, {0.24, 0.08, 0.08}), 119);
}

}  // namespace
}  // namespace viewer
