#include <gtest/gtest.h>

#include <cmath>

#include "core/numeric_constants.hpp"
#include "state/grid_block.hpp"
#include "state/line_lock_table.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"

using namespace solver;

TEST(NumericConstants, HaveTheirDoubleLimits) {
  EXPECT_EQ(TinyReal, 2.2250738585072014e-308);
  EXPECT_EQ(HugeReal, 1.7976931348623157e308);
  EXPECT_EQ(CoordTol, 2e-14);
}

TEST(LineLockTable, IsSizedForTheLargestBlockAtStartUp) {
  reset_grid();
  grid().MaxNj1 = 21;  // blocks up to 20 cells in j
  grid().MaxNk1 = 31;
  Init_Locks();
  EXPECT_TRUE(line_locks().covers(20, 30));
  EXPECT_FALSE(line_locks().covers(21, 30));
  EXPECT_FALSE(line_locks().covers(20, 31));
  Free_Locks();
  EXPECT_FALSE(line_locks().covers(1, 1));
}

TEST(RunTrackers, MinimumKeepsTheFirstPlaceOfATie) {
  reset_trackers();
  trackers().minimum.value = HugeReal;
  Track_Min(1, 0, 0, 5);
  Track_Min(2, 0, 0, 3);
  Track_Min(3, 0, 0, 3);
  Track_Min(4, 0, 0, std::nan(""));
  EXPECT_EQ(trackers().minimum.value, 3);
  EXPECT_EQ(trackers().minimum.x, 2);
  trackers().maximum.value = -HugeReal;
  Track_Max(0, 1, 0, 2);
  Track_Max(0, 2, 0, std::nan(""));
  Track_Max(0, 3, 0, 2);
  EXPECT_EQ(trackers().maximum.y, 1);
}

TEST(RunTrackers, SumsSplitBySign) {
  reset_trackers();
  const double values[] = {2, -1, 0, 4};
  const double returned[] = {2, -1, -1, 6};
  for (int n = 0; n < 4; ++n) EXPECT_EQ(Sum_InOut(values[n]), returned[n]);
  EXPECT_EQ(trackers().SumIn, 6);
  EXPECT_EQ(trackers().SumOut, -1);
}

TEST(RunTrackers, MaxRunningRaisesToTheMinimumAllowed) {
  reset_task();
  task().MinAllowT_cur = 200;
  EXPECT_EQ(Max_Running(150), 200);
  EXPECT_EQ(Max_Running(300), 300);
}

TEST(RunTrackers, ClosedRegionArraysAreReplaced) {
  reset_trackers();
  trackers().NRegions = 3;
  Alloc_ClosedRegions();
  trackers().region_real[2] = 4.0;
  trackers().NRegions = 5;
  Alloc_ClosedRegions();
  ASSERT_EQ(trackers().region_real.size(), 5u);
  ASSERT_EQ(trackers().region_int.size(), 5u);
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(trackers().region_real[r], 0.0);
}

TEST(GridBlock, SelectBlockSetsTheCurrentSizes) {
  reset_grid();
  grid().NBlocks = 2;
  AllocateNumbers();
  grid().Ni[1] = 2;
  grid().Nj[1] = 3;
  grid().Nk[1] = 4;
  grid().Ni[2] = 5;
  grid().Nj[2] = 5;
  grid().Nk[2] = 5;
  Select_Block(2);
  Select_Block(1);
  EXPECT_EQ(grid().Ni1, 3);
  EXPECT_EQ(grid().Nj1, 4);
  EXPECT_EQ(grid().Nk1, 5);
  EXPECT_EQ(grid().NCells, 120);
}
