// End-to-end: a run folder with a passive block over block 1 goes through the solver's
// start-up (input, marking, wall table); then block 1's solution is carried into the passive
// block.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "element-input/input_state.hpp"
#include "elements/twins.hpp"
#include "fields/tests/passive_model.hpp"
#include "heat/passive_blocks.hpp"
#include "heat/passive_transfer.hpp"
#include "marking/wall_table.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "run/solver_run.hpp"
#include "state/array_pools.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"
#include "testing/case_writer.hpp"
#include "testing/element_records.hpp"

namespace solver::testing {
namespace {

// Block 1: 8 x 6 x 6 unit cells, walls all round, solid 101 over cells 4..5, 3..4, 3..4.
// Block 2, passive, over x 2..6, y 1..5, z 1..5 with cells of 0.25 and 0.5, holding the same
// solid (id 101) over its cells 3..7 on every axis.
CaseSpec passive_case() {
  CaseSpec desc = minimal_case();
  desc.grid.blocks = {uniform_block(1, {0, 0, 0}, {8, 6, 6}, {8, 6, 6})};
  GridBlockSpec passive;
  passive.number = 2;
  passive.x = {2, 2.5, 3, 3.25, 3.75, 4.25, 4.75, 5, 5.5, 6};
  passive.y = passive.z = {1, 1.5, 2, 2.25, 2.75, 3.25, 3.75, 4, 4.5, 5};
  desc.grid.blocks.push_back(passive);

  ElementBlockSpec parent;
  parent.number = 1;
  const int extent[3] = {8, 6, 6};
  for (int side = 0; side < 6; ++side) {
    const int axis = side / 2;
    const int n1 = extent[(axis + 1) % 3], n2 = extent[(axis + 2) % 3];
    append(parent.records,
           wall_record(side + 1, "wall", {axis + 1, side % 2 == 0 ? 0 : extent[axis], 1, n1, 1, n2}));
  }
  append(parent.records, solid_record(101, "chip", {4, 5, 3, 4, 3, 4}));
  append(parent.records, grdblk_record(2, 2, {3, 6, 2, 5, 2, 5}));
  parent.counts.wall = 6;
  parent.counts.solid = 1;
  parent.counts.grdblk = 1;
  parent.counts.max_table_size = 5;
  ElementBlockSpec child;
  child.number = 2;
  append(child.records, solid_record(101, "chip", {3, 7, 3, 7, 3, 7}));
  child.counts.solid = 1;
  child.counts.max_table_size = 5;
  desc.elements.blocks = {parent, child};
  return desc;
}

TEST(PassiveBlocksE2E, StartedModelCarriesBlock1IntoItsPassiveBlock) {
  numkit::testing::WorkingFolder work("passive-e2e");
  Reset_SolverState();
  element_input::reset_input_state();
  RunFolder folder;
  const auto batch = folder.write(passive_case());
  const std::string inp = "-inp:" + batch.string();
  const char* argv[] = {"solver", inp.c_str()};
  const Captured started = capture([&] { Run_StartUp(2, argv); });
  ASSERT_FALSE(started.stopped) << started.out;
  ASSERT_EQ(grid().NBlocks, 2);
  ASSERT_EQ(zonal().GrdBlk[2].gType, 2) << "block 2 is passive";

  const Linear p{1.0, 2.0, -3.0, 0.5}, th{20.0, 1.5, -0.5, 2.0};
  Fill_Linear(DoubleArray::p, 1, 0, p);
  Fill_Linear(DoubleArray::th, 1, 0, th);
  // Wall temperatures of the solid's -x face in block 1: linear in y and z.
  grid().CurBlock = 1;
  task().HeatOnlyNow = true;
  const BlockMetrics& m1 = grid().metrics[1];
  for (int k = 3; k <= 4; ++k)
    for (int j = 3; j <= 4; ++j) Set_Tw(4, j, k, kFaceMinusX, 50.0 + 4.0 * m1.yc[j] - 2.0 * m1.zc[k]);

  const Captured run = capture([] { Solv_PassiveBlocks(); });
  ASSERT_FALSE(run.stopped) << run.out;
  EXPECT_EQ(twins().N_Twin, 1);
  EXPECT_EQ(SolidTwin(1, 1), 1);
  EXPECT_EQ(SolidTwin(1, 2), 1);

  const BlockMetrics& m2 = grid().metrics[2];
  const PoolView p2 = Field(DoubleArray::p, 2), th2 = Field(DoubleArray::th, 2);
  for (int k = 1; k <= 9; ++k)
    for (int j = 1; j <= 9; ++j)
      for (int i = 1; i <= 9; ++i) {
        EXPECT_NEAR(p2(i, j, k), p(m2.xc[i], m2.yc[j], m2.zc[k]), 1e-12);
        EXPECT_NEAR(th2(i, j, k), th(m2.xc[i], m2.yc[j], m2.zc[k]), 1e-12);
      }
  // The passive solid's -x face and the fluid cell before it: Tw held inside the twin's centres.
  grid().CurBlock = 2;
  for (int k = 3; k <= 7; ++k)
    for (int j = 3; j <= 7; ++j) {
      const double y = std::clamp(m2.yc[j], 2.5, 3.5), z = std::clamp(m2.zc[k], 2.5, 3.5);
      const double expected = 50.0 + 4.0 * y - 2.0 * z;
      EXPECT_NEAR(Get_Tw(3, j, k, kFaceMinusX), expected, 1e-12) << j << ' ' << k;
      EXPECT_NEAR(Get_Tw(2, j, k, kFacePlusX), expected, 1e-12) << j << ' ' << k;
    }
}

}  // namespace
}  // namespace solver::testing
