// The box of a kind's cells: the smallest box over the block's cells, ghost cells included, and
// the same while the codes are held as when formed afresh, a new span finding codes changed
// between spans.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "codes/code_word.hpp"
#include "heat/cell_box.hpp"
#include "state/array_pools.hpp"
#include "state/fixed_codes.hpp"
#include "state/grid_block.hpp"
#include "testing/test_model.hpp"

namespace solver::heat {
namespace cell_box_test {
namespace {

// A block of 6 x 5 x 4 cells with solid cells at the given places.
HeatBlock block_with_solids(const std::vector<std::array<int, 3>>& solids) {
  testing::TestModel().box({6, 5, 4}).build();
  auto cell = IntField(IntArray::idCell);
  for (const auto& [i, j, k] : solids) cell(i, j, k) = Make_Code(kCellSolid, 1);
  return HeatBlock::current();
}

void expect_box(const CellBox& box, std::array<int, 3> lo, std::array<int, 3> hi) {
  EXPECT_EQ(box.lo, lo);
  EXPECT_EQ(box.hi, hi);
}

TEST(CellBox, HoldsEveryCellOfTheKindWhileTheCodesAreHeldAndAfterThem) {
  HeatBlock h = block_with_solids({{2, 3, 1}, {5, 1, 4}, {7, 2, 2}});
  expect_box(Solid_CellBox(h), {2, 1, 1}, {7, 3, 4});  // a ghost cell (i = 7) counts
  EXPECT_TRUE(Kind_CellBox(h, kCellPorous).empty());
  {
    const FixedCodes held;
    expect_box(Solid_CellBox(h), {2, 1, 1}, {7, 3, 4});
    expect_box(Solid_CellBox(h), {2, 1, 1}, {7, 3, 4});
    EXPECT_TRUE(Kind_CellBox(h, kCellPorous).empty());
  }
  // Codes changed between two spans of the same pools: the next span finds them.
  auto cell = IntField(IntArray::idCell);
  cell(7, 2, 2) = cell(5, 1, 4) = 0;
  cell(3, 4, 3) = Make_Code(kCellPorous, 1);
  const FixedCodes held;
  expect_box(Solid_CellBox(h), {2, 3, 1}, {2, 3, 1});
  expect_box(Kind_CellBox(h, kCellPorous), {3, 4, 3}, {3, 4, 3});
}

}  // namespace
}  // namespace cell_box_test
}  // namespace solver::heat
