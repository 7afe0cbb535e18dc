#include "marking/region_groups.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "marking/tests/synthetic_grid.hpp"

namespace solver {
namespace {

TEST(RegionGroups, TouchNeedsAFaceNotAnEdge) {
  struct {
    CellBox a, b;
    bool touch;
  } cases[] = {
      {{1, 2, 1, 5, 1, 3}, {3, 4, 5, 9, 1, 3}, true},   // side by side in x, sharing index 5 in y
      {{1, 2, 1, 5, 1, 3}, {3, 4, 6, 9, 1, 3}, false},  // edge contact only
      {{1, 2, 1, 2, 1, 2}, {3, 4, 3, 4, 3, 4}, false},  // corner contact only
      {{1, 2, 1, 2, 1, 2}, {4, 5, 1, 2, 1, 2}, false},  // a gap of one cell
      {{1, 2, 1, 2, 1, 2}, {1, 2, 1, 2, 3, 4}, true},   // stacked in z
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Regions_Touch(c.a, c.b), c.touch);
    EXPECT_EQ(Regions_Touch(c.b, c.a), c.touch);
  }
}

TEST(RegionGroups, GroupsAreDenseAfterAMergeIntoAnOlderGroup) {
  // A and C touch; B stands alone at first; D touches both B and C, so the group of A and C
  // moves into B's group and leaves its number empty before renumbering.
  const std::vector<CellBox> boxes = {
      {1, 2, 1, 2, 1, 2},    // A
      {10, 11, 1, 2, 1, 2},  // B
      {3, 4, 1, 2, 1, 2},    // C touches A
      {5, 9, 1, 2, 1, 2},    // D touches C and B
      {20, 21, 20, 21, 20, 21},  // E alone
  };
  const std::vector<std::int32_t> groups = Group_Regions(boxes);
  EXPECT_EQ(groups, (std::vector<std::int32_t>{1, 1, 1, 1, 2}));
}

TEST(RegionGroups, PairwiseTouchingRegionsMakeOneGroupAndEdgesTwo) {
  EXPECT_EQ(Group_Regions({{1, 2, 1, 2, 1, 2}, {3, 4, 1, 2, 1, 2}, {1, 4, 3, 4, 1, 2}}),
            (std::vector<std::int32_t>{1, 1, 1}));
  EXPECT_EQ(Group_Regions({{1, 2, 1, 2, 1, 2}, {3, 4, 3, 4, 1, 2}}), (std::vector<std::int32_t>{1, 2}));
  EXPECT_TRUE(Group_Regions({}).empty());
}

TEST(RegionGroups, BoxesScalesAndWorkArrays) {
  testing_grid::Start_Grid(1);
  testing_grid::Set_Block(1, testing_grid::Uniform(0, 1, 10), testing_grid::Uniform(0, 2, 10),
                          testing_grid::Uniform(0, 3, 10));
  Build_RegionGroups(1, {{2, 3, 1, 3, 1, 4}, {4, 4, 2, 2, 2, 2}, {8, 9, 8, 9, 8, 9}});
  const RegionGroups& rg = marking().groups[1];
  ASSERT_EQ(rg.nGroups, 2);
  EXPECT_EQ(rg.box[0], (CellBox{2, 4, 1, 3, 1, 4}));
  // Box of 3 x 3 x 4 cells of 0.1 x 0.2 x 0.3.
  EXPECT_NEAR(rg.cellVol[0], 0.1 * 0.2 * 0.3, 1e-15);
  EXPECT_NEAR(rg.diag[0], std::sqrt(0.3 * 0.3 + 0.6 * 0.6 + 1.2 * 1.2), 1e-14);
  const RegionGroupRec& rec = rg.rec[0];
  EXPECT_EQ(rec.arrays[0].size(), 5u * 5u * 6u);
  for (std::size_t a = 0; a < 17; ++a)
    for (double v : rec.arrays[a]) ASSERT_EQ(v, (a == 0 || a == 4) ? 1.0 : 0.0) << a;
  Build_RegionGroups(1, {});
  EXPECT_EQ(marking().groups[1].nGroups, 0);
  EXPECT_TRUE(marking().groups[1].rec.empty());
}

}  // namespace
}  // namespace solver
