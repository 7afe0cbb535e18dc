// Nested blocks flush with their parent's boundary: a refined block whose side lies on a wall,
// a symmetry plane or an opening of its parent starts up and runs, and the parent's element on
// that side acts on the nested block's cells there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "elements/zonal_lists.hpp"
#include "marking/interface_check.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "testing/element_records.hpp"
#include "testing/flow_case.hpp"
#include "testing/heat_case.hpp"
#include "testing/program_run.hpp"

namespace solver::testing {
namespace {

// A bar of aluminium, 6 x 6 x 6 cells of 0.25 m, between walls at x = 0 (cold) and x = 1.5
// (hot), its four long sides symmetry planes. A nested block of cells a third as wide across the
// bar spans the parent cells 3..4 along it and the whole section across it: its four long sides
// lie on the parent's symmetry planes, its two ends carry the overlap layer.
constexpr double kAl = 200.0, kSide = 1.5, kDT = 10.0;

CaseSpec flush_bar() {
  CaseSpec desc = minimal_case();
  desc.task.Only_Heat = true;
  desc.grid.blocks = {uniform_block(1, {0, 0, 0}, {kSide, kSide, kSide}, {6, 6, 6})};
  GridBlockSpec nested;
  nested.number = 2;
  nested.x = {0.25, 0.5, 0.75, 1.0, 1.25};
  nested.y = nested.z = uniform_faces(0.0, kSide, 18);
  desc.grid.blocks.push_back(nested);
  ElementBlockSpec parent;
  int id = 0;
  append(parent.records, wall_record(++id, "cold", {1, 0, 1, 6, 1, 6}));
  append(parent.records, wall_record(++id, "hot", {1, 6, 1, 6, 1, 6}));
  for (int plane : {0, 6}) append(parent.records, symm_record(++id, "side", {2, plane, 1, 6, 1, 6}));
  for (int plane : {0, 6}) append(parent.records, symm_record(++id, "side", {3, plane, 1, 6, 1, 6}));
  append(parent.records, solid_record(++id, "left", {1, 2, 1, 6, 1, 6}));
  append(parent.records, solid_record(++id, "right", {5, 6, 1, 6, 1, 6}));
  append(parent.records, grdblk_record(2, 1, {3, 4, 1, 6, 1, 6}));
  parent.counts.wall = 2;
  parent.counts.symm = 4;
  parent.counts.solid = 2;
  parent.counts.grdblk = 1;
  parent.counts.max_table_size = 5;
  ElementBlockSpec child;
  child.number = 2;
  child.counts.max_table_size = 5;
  append(child.records, solid_record(1, "core", {1, 4, 1, 18, 1, 18}));
  child.counts.solid = 1;
  desc.elements.blocks = {parent, child};
  return desc;
}

// Heat flow (W) along +x through the x faces of index `face` of block ib, over its whole section.
double flow_x(std::int32_t ib, int face) {
  const ConstPoolView q = Field(DoubleArray::cond_X, ib);
  const BlockMetrics& m = grid().metrics[ib];
  double sum = 0.0;
  for (int k = 1; k <= grid().Nk[ib]; ++k)
    for (int j = 1; j <= grid().Nj[ib]; ++j) sum += double(q(face, j, k)) * m.dy[j] * m.dz[k];
  return sum;
}

// The start-up accepts the flush sides (their faces meet the parent's boundary, not a block),
// and conduction along the bar through the nested block is k A dT / L on every plane.
TEST(NestedFlush, SlabThroughAFlushBlockCarriesTheConductionFlow) {
  RunFolder folder;
  const Captured started = start_up(folder, flush_bar());
  ASSERT_FALSE(started.stopped) << started.out;
  // The nested block's faces on the parent's symmetry planes reach the parent's ghost layer.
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
  const double Q = -kAl * kSide * kSide * kDT / kSide;  // along +x: from the hot end down
  for (int face : {1, 2, 4, 5}) EXPECT_NEAR(flow_x(1, face), Q, 0.005 * std::abs(Q)) << "parent face " << face;
  for (int face : {1, 2, 3}) EXPECT_NEAR(flow_x(2, face), Q, 0.005 * std::abs(Q)) << "nested face " << face;
}

}  // namespace
}  // namespace solver::testing
