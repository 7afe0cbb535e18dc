// A nested block flush with its parent's boundary: it starts up, the parent's symmetry planes
// on its sides leave the conduction along a bar one-dimensional through it, and the parent's
// wall where it lies on one holds its end cells.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "elements/zonal_lists.hpp"
#include "marking/interface_check.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "testing/element_records.hpp"
#include "testing/heat_case.hpp"
#include "testing/program_run.hpp"

namespace solver::testing {
namespace {

// A bar of aluminium, 6 x 6 x 6 cells of 0.25 m, between walls at x = 0 (cold) and x = 1.5
// (hot), its four long sides symmetry planes. A nested block of cells a third as wide across the
// bar spans the parent cells lo..hi along it (as long as the parent's) and the whole section
// across it: its four long sides lie on the parent's symmetry planes; along the bar it carries
// an overlap layer inside the parent, or lies on the parent's wall.
constexpr double kAl = 200.0, kBarSide = 1.5, kDT = 10.0, kBarCell = 0.25;

CaseSpec flush_bar(int lo, int hi) {
  CaseSpec desc = minimal_case();
  desc.task.Only_Heat = true;
  desc.grid.blocks = {uniform_block(1, {0, 0, 0}, {kBarSide, kBarSide, kBarSide}, {6, 6, 6})};
  GridBlockSpec nested;
  nested.number = 2;
  nested.x = uniform_faces(lo > 1 ? (lo - 2) * kBarCell : 0.0, hi < 6 ? (hi + 1) * kBarCell : kBarSide,
                           hi - lo + 1 + (lo > 1 ? 1 : 0) + (hi < 6 ? 1 : 0));
  nested.y = nested.z = uniform_faces(0.0, kBarSide, 18);
  desc.grid.blocks.push_back(nested);
  ElementBlockSpec parent;
  int id = 0;
  append(parent.records, wall_record(++id, "cold", {1, 0, 1, 6, 1, 6}));
  append(parent.records, wall_record(++id, "hot", {1, 6, 1, 6, 1, 6}));
  for (int plane : {0, 6}) append(parent.records, symm_record(++id, "side", {2, plane, 1, 6, 1, 6}));
  for (int plane : {0, 6}) append(parent.records, symm_record(++id, "side", {3, plane, 1, 6, 1, 6}));
  if (lo > 1) {
    append(parent.records, solid_record(++id, "left", {1, lo - 1, 1, 6, 1, 6}));
    ++parent.counts.solid;
  }
  if (hi < 6) {
    append(parent.records, solid_record(++id, "right", {hi + 1, 6, 1, 6, 1, 6}));
    ++parent.counts.solid;
  }
  append(parent.records, grdblk_record(2, 1, {lo, hi, 1, 6, 1, 6}));
  parent.counts.wall = 2;
  parent.counts.symm = 4;
  parent.counts.grdblk = 1;
  parent.counts.max_table_size = 5;
  ElementBlockSpec child;
  child.number = 2;
  child.counts.max_table_size = 5;
  append(child.records, solid_record(1, "core", {1, static_cast<int>(nested.x.size()) - 1, 1, 18, 1, 18}));
  child.counts.solid = 1;
  desc.elements.blocks = {parent, child};
  return desc;
}

// Heat flow (W) along +x through the x faces of index `face` of block ib, over its whole section.
double bar_flow_x(std::int32_t ib, int face) {
  const ConstPoolView q = Field(DoubleArray::cond_X, ib);
  const BlockMetrics& m = grid().metrics[ib];
  double sum = 0.0;
  for (int k = 1; k <= grid().Nk[ib]; ++k)
    for (int j = 1; j <= grid().Nj[ib]; ++j) sum += double(q(face, j, k)) * m.dy[j] * m.dz[k];
  return sum;
}

struct BarCase {
  const char* name;
  int lo, hi;
};

class FlushBar : public ::testing::TestWithParam<BarCase> {};

// The start-up accepts the flush sides (their faces meet the parent's boundary, not a block),
// and conduction along the bar is k A dT / L on every plane of both blocks: the symmetry planes
// on the nested block's sides keep it one-dimensional, and the parent's cold wall, where the
// block lies on it, holds the block's end cells as it holds the parent's.
TEST_P(FlushBar, CarriesTheConductionFlow) {
  const BarCase& bar = GetParam();
  RunFolder folder;
  const Captured started = start_up(folder, flush_bar(bar.lo, bar.hi));
  ASSERT_FALSE(started.stopped) << started.out;
  // The nested block's faces on the parent's boundary reach the parent's ghost layer.
  std::int32_t boundary = 0;
  const ZonalIfaceList& list = zonal().ZonalIfaces[2];
  for (std::int32_t c = 1; c <= list.nConn; ++c) {
    const ZonalConn& conn = list.conn(c);
    if (Is_GhostCell(conn.nb, conn.i, conn.j, conn.k)) ++boundary;
  }
  EXPECT_GT(boundary, 0);
  set_wall(1, 1, 0.0);
  set_wall(2, 1, kDT);
  for (std::int32_t ib = 1; ib <= 2; ++ib)
    for (auto [a, v] : {std::pair{DoubleArray::rho, 1.2}, std::pair{DoubleArray::lam_GAS, 0.026}}) {
      const PoolView f = Field(a, ib);
      std::fill_n(f.data(), f.size(), static_cast<PoolReal>(v));
    }
  const Captured run = capture([] { run_heat(20); });
  ASSERT_FALSE(run.stopped) << run.out;
  const double Q = -kAl * kBarSide * kBarSide * kDT / kBarSide;  // along +x: from the hot end down
  for (int face = 1; face <= 5; ++face) {
    if (face >= bar.lo && face < bar.hi) continue;  // between two covered cells
    EXPECT_NEAR(bar_flow_x(1, face), Q, 0.005 * std::abs(Q)) << "parent face " << face;
  }
  // The nested block's inner faces along the bar, its interfaces with the parent among them.
  for (int face = 1; face < grid().Ni[2]; ++face)
    EXPECT_NEAR(bar_flow_x(2, face), Q, 0.005 * std::abs(Q)) << "nested face " << face;
}

INSTANTIATE_TEST_SUITE_P(Boxes, FlushBar,
                         ::testing::Values(BarCase{"AcrossTheMiddle", 3, 4}, BarCase{"OnTheColdWall", 1, 2},
                                           BarCase{"OnTheHotWall", 5, 6}),
                         [](const ::testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace solver::testing
