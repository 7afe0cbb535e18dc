#include <gtest/gtest.h>

#include <sstream>

#include "core/tessar_console.hpp"
#include "core/tessar_error.hpp"
#include "grid/package_grid.hpp"

using namespace tessar;

namespace {

SolidRecord block(std::array<float, 3> lo, std::array<float, 3> hi) {
  SolidRecord s;
  s.Shape = kBlock;
  s.Origin = lo;
  s.Corner = hi;
  s.Cond = {1, 1, 1};
  return s;
}

int build(Package& package, std::array<float, 3> refine, PackageGrid* grid, std::string* console_text = nullptr) {
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  int code = 0;
  try {
    *grid = Build_Grid(package, refine);
  } catch (const TessarExit& stop) {
    code = stop.code;
  }
  if (console_text) *console_text = out.str();
  return code;
}

}  // namespace

TEST(PackageGrid, SingleBlockWithDefaultFactors) {
  Package package;
  package.Solids = {block({0, 0, 0}, {0.01f, 0.01f, 0.001f})};
  PackageGrid grid;
  std::string text;
  ASSERT_EQ(build(package, {2, 2, 10}, &grid, &text), 0);
  EXPECT_EQ(text, " Refine factor:  2.0  2.0 10.0\n Grid:  2 x   2 x  10\n Number cells:      40\n");
  EXPECT_EQ(grid.CellCount, (std::array<std::int32_t, 3>{2, 2, 10}));
  EXPECT_EQ(grid.LineCount, (std::array<std::int32_t, 3>{3, 3, 11}));
  EXPECT_EQ(grid.TotalCells, 40);
  EXPECT_FLOAT_EQ(grid.line(0, 1), 0.005f);
  EXPECT_EQ(grid.line(2, 10), 0.001f);  // the solid's face exactly
  for (int k = 1; k <= 10; ++k) EXPECT_NEAR(grid.width(2, k), 1e-4f, 1e-9f);
  EXPECT_EQ(package.Solids[0].LoLine, (std::array<std::int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(package.Solids[0].HiLine, (std::array<std::int32_t, 3>{2, 2, 10}));
}

TEST(PackageGrid, IntervalCellCountsAndMergedFaces) {
  // x intervals of 1.5, 2.5 and 0.2 (mean 1.4; the factor 1.4 makes h = 1): 1, 2 and 1 cells.
  Package package;
  package.Solids = {block({0, 0, 0}, {1.5f, 1, 1}), block({1.5f, 0, 0}, {4.0f, 1, 1}),
                    block({4.0000005f, 0, 0}, {4.2f, 1, 1})};  // 5e-7 from the line 4: merged
  PackageGrid grid;
  ASSERT_EQ(build(package, {1.4f, 1, 1}, &grid), 0);
  ASSERT_EQ(grid.N(0), 4);
  EXPECT_FLOAT_EQ(grid.line(0, 1), 1.5f);
  EXPECT_FLOAT_EQ(grid.line(0, 2), 2.75f);
  EXPECT_FLOAT_EQ(grid.line(0, 3), 4.0f);
  EXPECT_EQ(package.Solids[2].LoLine[0], 3);
  EXPECT_EQ(grid.N(1), 1);
}

TEST(PackageGrid, PlateAddsOnlyItsOwnLine) {
  Package package;
  SolidRecord plate = block({0, 0, 0.0004f}, {0.01f, 0.01f, 0.0001f});  // z corner: thickness
  plate.Shape = kPlateZ;
  package.Solids = {block({0, 0, 0}, {0.01f, 0.01f, 0.001f}), plate};
  PackageGrid grid;
  ASSERT_EQ(build(package, {1, 1, 2}, &grid), 0);
  EXPECT_EQ(grid.N(2), 3);  // lines 0, 0.4, 1 mm: intervals 0.4 and 0.6 with h = 0.25 -> 1 + 2 cells
  EXPECT_EQ(package.Solids[1].LoLine[2], 1);
  EXPECT_EQ(package.Solids[1].HiLine[2], 1);
}

// Counts and factors too wide for their columns show in full, never as asterisks.
TEST(PackageGrid, WideCountsShowInFull) {
  Package package;
  package.Solids = {block({0, 0, 0}, {1, 1, 1})};
  PackageGrid grid;
  std::string text;
  ASSERT_EQ(build(package, {1500, 1, 1}, &grid, &text), 0);
  EXPECT_EQ(text, " Refine factor: 1.500E+03  1.0  1.0\n Grid: 1500 x   1 x   1\n Number cells:    1500\n");
  EXPECT_EQ(grid.N(0), 1500);
}

TEST(PackageGrid, DegenerateOrHugeGridsStop) {
  Package flat;
  flat.Solids = {block({0, 0, 0}, {1, 1, 5e-7f})};
  PackageGrid grid;
  EXPECT_EQ(build(flat, {2, 2, 10}, &grid), kErrDegenerateAxis);
  Package cube;
  cube.Solids = {block({0, 0, 0}, {1, 1, 1})};
  EXPECT_EQ(build(cube, {1e6f, 1e6f, 1e6f}, &grid), kErrAllocate);
}

// The bound is checked on the counted cells, after the three grid lines and before the grid's
// arrays exist; a grid at the bound is built.
TEST(PackageGrid, GridsAboveTheBoundStopBeforeAllocating) {
  Package cube;
  cube.Solids = {block({0, 0, 0}, {1, 1, 1})};
  PackageGrid grid;
  std::string text;
  ASSERT_EQ(build(cube, {200, 200, 100}, &grid, &text), 0);
  EXPECT_EQ(grid.TotalCells, kMaxGridCells);
  text.clear();
  PackageGrid refused;
  EXPECT_EQ(build(cube, {200, 200, 101}, &refused, &text), kErrAllocate);
  EXPECT_EQ(text, " Refine factor:200.0200.0101.0\n Grid:200 x 200 x 101\n Number cells: 4040000\n"
                  " Grid too large: more than 4000000 cells; lower the refine factors.\n Internal error # 7\n");
  text.clear();
  EXPECT_EQ(build(cube, {5, 5, 1e9f}, &refused, &text), kErrAllocate);  // no overflow on the way
  EXPECT_NE(text.find(" Grid too large"), std::string::npos) << text;
}

// An interval far shorter than the target cell size (beside a long one, or with a tiny refine
// factor) still gets one cell; it used to get none and the filling pass wrote past its lines.
TEST(PackageGrid, ShortIntervalBesideALongOneKeepsItsCell) {
  Package package;
  package.Solids = {block({0, 0, 0}, {1, 1, 1}), block({1, 0, 0}, {1.00001f, 1, 1})};
  PackageGrid grid;
  ASSERT_EQ(build(package, {1e-4f, 1, 1}, &grid), 0);
  ASSERT_EQ(grid.N(0), 2);
  ASSERT_EQ(grid.GridLine[0].size(), 3u);
  EXPECT_EQ(grid.line(0, 1), 1.0f);
  EXPECT_EQ(grid.line(0, 2), 1.00001f);
  EXPECT_EQ(package.Solids[1].LoLine[0], 1);
  EXPECT_EQ(package.Solids[1].HiLine[0], 2);
}
