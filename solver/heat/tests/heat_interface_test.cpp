// Heat across the interfaces of a nested grid block: the flows the interfaces carry after the
// solve, a layered bar and a plate lying on an interface against their series resistances, and
// the energy balance of a model of several blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "codes/code_word.hpp"
#include "elements/arb_props.hpp"
#include "elements/solids.hpp"
#include "heat/heat_block.hpp"
#include "heat/heat_state.hpp"
#include "marking/wall_table.hpp"
#include "media/moist_air.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "testing/element_records.hpp"
#include "testing/heat_case.hpp"
#include "testing/program_run.hpp"
#include "testing/test_model.hpp"

namespace solver::testing {
namespace {

constexpr double kAirLam = 0.026, kAlLam = 200.0;

// A bar of 6 x 6 x 6 cells of 0.25 m along x between walls at x = 0 (wall 1) and x = 1.5
// (wall 2), its four long sides insulated: its outer thirds along x are aluminium, its middle
// third air at rest. A nested block takes the middle of the air (parent cells 3..4, 3..4,
// 3..4) with one overlap cell on each side, its cells half as wide across the bar and as long
// as the parent's along it (so the cells it pairs across its long sides share their centres
// along the bar, and the linear profile is the discrete answer).
CaseSpec layered_bar(double source_watts) {
  CaseSpec desc = minimal_case();
  desc.task.Only_Heat = true;
  desc.grid.blocks = {uniform_block(1, {0, 0, 0}, {1.5, 1.5, 1.5}, {6, 6, 6})};
  GridBlockSpec nested;
  nested.number = 2;
  nested.x = {0.25, 0.5, 0.75, 1.0, 1.25};
  nested.y = nested.z = {0.25, 0.5, 0.625, 0.75, 0.875, 1.0, 1.25};
  desc.grid.blocks.push_back(nested);
  ElementBlockSpec parent;
  int id = 0;
  append(parent.records, wall_record(++id, "cold", {1, 0, 1, 6, 1, 6}));
  append(parent.records, wall_record(++id, "hot", {1, 6, 1, 6, 1, 6}));
  // The long sides, on the planes 0 and 6 of y and of z.
  for (int plane : {0, 6}) append(parent.records, symm_record(++id, "side", {2, plane, 1, 6, 1, 6}));
  for (int plane : {0, 6}) append(parent.records, symm_record(++id, "side", {3, plane, 1, 6, 1, 6}));
  append(parent.records, solid_record(++id, "left", {1, 2, 1, 6, 1, 6}));
  append(parent.records, solid_record(++id, "right", {5, 6, 1, 6, 1, 6}));
  append(parent.records, grdblk_record(2, 1, {3, 4, 3, 4, 3, 4}));
  parent.counts.wall = 2;
  parent.counts.symm = 4;
  parent.counts.solid = 2;
  parent.counts.grdblk = 1;
  parent.counts.max_table_size = 5;
  ElementBlockSpec child;
  child.number = 2;
  child.counts.max_table_size = 5;
  if (source_watts > 0.0) {
    append(child.records, hsrc_record(1, "heater", {1, 3, 1, 5, 1, 5}, source_watts));
    child.counts.hsrc = 1;
  }
  desc.elements.blocks = {parent, child};
  return desc;
}

// The same bar all of aluminium, the nested block's cells too, with (or without) a plate of
// resistance h / lam = 0.002 / 4 across the bar at x = 0.5, against the nested block.
CaseSpec plated_bar(bool with_plate = true) {
  CaseSpec desc = layered_bar(0.0);
  ElementBlockSpec& parent = desc.elements.blocks[0];
  ElementBlockSpec& child = desc.elements.blocks[1];
  parent.records = {};
  int id = 0;
  append(parent.records, wall_record(++id, "cold", {1, 0, 1, 6, 1, 6}));
  append(parent.records, wall_record(++id, "hot", {1, 6, 1, 6, 1, 6}));
  for (int plane : {0, 6}) append(parent.records, symm_record(++id, "side", {2, plane, 1, 6, 1, 6}));
  for (int plane : {0, 6}) append(parent.records, symm_record(++id, "side", {3, plane, 1, 6, 1, 6}));
  // The bar around the nested block's place, in six boxes.
  for (const Box6& b : {Box6{1, 2, 1, 6, 1, 6}, Box6{5, 6, 1, 6, 1, 6}, Box6{3, 4, 1, 2, 1, 6}, Box6{3, 4, 5, 6, 1, 6},
                        Box6{3, 4, 3, 4, 1, 2}, Box6{3, 4, 3, 4, 5, 6}})
    append(parent.records, solid_record(++id, "bar", b));
  if (with_plate) append(parent.records, plate_record(++id, "sheet", {1, 2, 1, 6, 1, 6}, 2));
  append(parent.records, grdblk_record(2, 1, {3, 4, 3, 4, 3, 4}));
  parent.counts.solid = 6;
  parent.counts.plate = with_plate ? 1 : 0;
  append(child.records, solid_record(1, "core", {1, 4, 1, 6, 1, 6}));
  child.counts.solid = 1;
  return desc;
}

void start(const RunFolder& folder, const CaseSpec& desc, double cold, double hot) {
  const Captured started = start_up(folder, desc);
  ASSERT_FALSE(started.stopped) << started.out;
  set_wall(1, 1, cold);
  set_wall(2, 1, hot);
  for (std::int32_t ib = 1; ib <= 2; ++ib)
    for (auto [a, v] : {std::pair{DoubleArray::rho, 1.2}, std::pair{DoubleArray::lam_GAS, kAirLam}}) {
      const PoolView f = Field(a, ib);
      std::fill_n(f.data(), f.size(), static_cast<PoolReal>(v));
    }
  moist_air().Cp_ref = 1005.0;
}

// Heat flow (W) along +x through the x faces of index `face` of block ib, over the cells
// j0..j1, k0..k1.
double flow_x(std::int32_t ib, int face, int j0, int j1, int k0, int k1) {
  const ConstPoolView q = Field(DoubleArray::cond_X, ib);
  const BlockMetrics& m = grid().metrics[ib];
  double sum = 0.0;
  for (int k = k0; k <= k1; ++k)
    for (int j = j0; j <= j1; ++j) sum += double(q(face, j, k)) * m.dy[j] * m.dz[k];
  return sum;
}
double parent_flow(int face) { return flow_x(1, face, 1, 6, 1, 6); }

// Aluminium, air, aluminium in series: the flow is dT A / (sum of L / k) through every plane of
// the parent, the one against the nested block included, and a ninth of it through each of
// the nested block's two interfaces across the flow.
TEST(NestedInterface, LayeredBarCarriesTheSeriesResistanceFlow) {
  RunFolder folder;
  ASSERT_NO_FATAL_FAILURE(start(folder, layered_bar(0.0), 0.0, 10.0));
  const Captured run = capture([] { run_heat(4); });
  ASSERT_FALSE(run.stopped) << run.out;
  const double Q = -10.0 * 1.5 * 1.5 / (1.0 / kAlLam + 0.5 / kAirLam);  // along +x: from the hot end down
  for (int face : {1, 2, 4, 5}) EXPECT_NEAR(parent_flow(face), Q, 0.005 * std::abs(Q)) << "parent face " << face;
  for (int face : {1, 3}) EXPECT_NEAR(flow_x(2, face, 2, 5, 2, 5), Q / 9.0, 0.005 * std::abs(Q) / 9.0) << "nested face " << face;
}

// A heater of Q inside the nested block, both walls at T_level: at convergence the balance of
// the two blocks shows the load Q and an imbalance eQ far below the convergence precision.
// A model-wide heat record (the elements file's last section) enters the balance once per
// iteration: P more of it (which also enters the load, Q + P) raises eQ by P / (10 (Q + P)),
// not by twice that.
TEST(NestedInterface, BalanceOfTwoBlocksClosesAndCountsModelRecordsOnce) {
  const double watts = 2.0;
  RunFolder folder;
  ASSERT_NO_FATAL_FAILURE(start(folder, layered_bar(watts), 0.0, 0.0));
  const Captured run = capture([] { run_heat(6); });
  ASSERT_FALSE(run.stopped) << run.out;
  const heat::HeatState& st = heat::heat_state();
  EXPECT_NEAR(st.last_Q, watts, 1e-9 * watts);
  EXPECT_LT(st.last_eQ, 0.1 * task().ConvergPrec);
  EXPECT_NEAR(parent_flow(0) - parent_flow(6), -watts, 0.005 * watts);  // out through both walls

  const double P = 0.1 * watts;
  ArbPropRecord record;
  record.Power = P;
  arb_props().push_back(record);
  const double before = st.last_eQ;
  const Captured again = capture([] { run_heat(1); });
  arb_props().clear();
  ASSERT_FALSE(again.stopped) << again.out;
  const double once = P / (10.0 * (watts + P));
  EXPECT_NEAR(st.last_eQ - before, once, 0.02 * once);
}

// A plate across the whole bar at x = 0.5: beside the nested block it lies on the interface,
// elsewhere inside the parent's aluminium. Either way it adds its resistance in series, so the
// bar stays one-dimensional: dT A / (L / k + h / lam) through every plane, and the aluminium's
// face on the plate is at q x / k.
TEST(NestedInterface, PlateOnTheInterfaceAddsItsResistance) {
  RunFolder folder;
  ASSERT_NO_FATAL_FAILURE(start(folder, plated_bar(), 0.0, 10.0));
  const Captured run = capture([] { run_heat(4); });
  ASSERT_FALSE(run.stopped) << run.out;
  const double Q = -10.0 * 1.5 * 1.5 / (1.5 / kAlLam + 0.002 / 4.0);
  for (int face : {1, 2, 4, 5}) EXPECT_NEAR(parent_flow(face), Q, 0.005 * std::abs(Q)) << "parent face " << face;
  for (int face : {1, 3}) EXPECT_NEAR(flow_x(2, face, 2, 5, 2, 5), Q / 9.0, 0.005 * std::abs(Q) / 9.0) << "nested face " << face;
  // The aluminium's face on the plate, beside the nested block as elsewhere: q x / k.
  Select_Block(1);
  grid().CurBlock = 1;
  const double Tf = std::abs(Q) / (1.5 * 1.5) * 0.5 / kAlLam;
  for (int j : {1, 3, 4})
    for (int k : {2, 3}) EXPECT_NEAR(Get_Tw(2, j, k, 1), Tf, 0.005 * Tf) << j << "," << k;
}

// The nested block's cells form a body held at its own temperature (5 K above T_level), the
// parent's aluminium around it ends at walls held at T_level: the heat the body gives off
// through the interfaces is charged to the body, so the balance closes with the walls.
TEST(NestedInterface, HeldBodyBehindAnInterfaceIsChargedWithItsHeat) {
  CaseSpec desc = plated_bar(false);
  desc.elements.blocks[1].records = solid_record(1, "held core", {1, 4, 1, 6, 1, 6}, 1);
  RunFolder folder;
  ASSERT_NO_FATAL_FAILURE(start(folder, desc, 0.0, 0.0));
  const Captured run = capture([] { run_heat(4); });
  ASSERT_FALSE(run.stopped) << run.out;
  const double walls = parent_flow(6) - parent_flow(0);  // leaving through both ends
  EXPECT_GT(walls, 0.0);
  EXPECT_NEAR(solids().qFlow_SOLID(1, 2), walls, 0.005 * walls);
  EXPECT_LT(heat::heat_state().last_eQ, 0.1 * task().ConvergPrec);
}

// A thin heater of Q across the whole aluminium bar at x = 0.5, both walls at T_level: beside the
// nested block it lies on the interface (from the parent's elements, or from the nested block's
// over the nested part), elsewhere between two parent cells. Either way all of Q enters the bar,
// and the two ends share it by their conductances: 2/3 through the near wall, 1/3 through the far.
class PlaneHeaterOnInterface : public ::testing::TestWithParam<bool> {};

TEST_P(PlaneHeaterOnInterface, AllItsHeatEntersTheBar) {
  const bool from_nested = GetParam();
  const double watts = 9.0;
  CaseSpec desc = plated_bar(false);
  ElementBlockSpec& parent = desc.elements.blocks[0];
  ElementBlockSpec& child = desc.elements.blocks[1];
  // A plane source's box is in face indices; each part takes its share of Q by area.
  const double q = watts / (1.5 * 1.5);
  if (from_nested) {
    // The parent's part around the nested block, the nested block's part on its interface.
    for (const Box6& b : {Box6{2, 2, 0, 6, 0, 2}, Box6{2, 2, 0, 6, 4, 6}, Box6{2, 2, 0, 2, 2, 4}, Box6{2, 2, 4, 6, 2, 4}}) {
      const double area = (b[3] - b[2]) * 0.25 * (b[5] - b[4]) * 0.25;
      append(parent.records, hsrc_record(100 + static_cast<int>(parent.counts.hsrc++), "sheet", b, q * area));
    }
    append(child.records, hsrc_record(1, "sheet", {1, 1, 1, 5, 1, 5}, q * 0.5 * 0.5));
    child.counts.hsrc = 1;
  } else {
    append(parent.records, hsrc_record(100, "sheet", {2, 2, 0, 6, 0, 6}, watts));
    parent.counts.hsrc = 1;
  }
  RunFolder folder;
  ASSERT_NO_FATAL_FAILURE(start(folder, desc, 0.0, 0.0));
  const Captured run = capture([] { run_heat(4); });
  ASSERT_FALSE(run.stopped) << run.out;
  EXPECT_NEAR(-parent_flow(0), 2.0 * watts / 3.0, 0.005 * watts) << run.out;
  EXPECT_NEAR(parent_flow(6), watts / 3.0, 0.005 * watts);
  EXPECT_LT(heat::heat_state().last_eQ, 0.1 * task().ConvergPrec);
}

INSTANTIATE_TEST_SUITE_P(NestedInterface, PlaneHeaterOnInterface, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "NestedPartFromTheNestedBlock" : "FromTheParent");
                         });

// The same thin heater in the air of the layered bar, across y on the nested block's low side
// (y = 0.5, x from 0.5 to 1): beside the nested block it lies on an interface between two air
// cells. All of Q leaves through the two walls, and the balance line closes.
TEST(NestedInterface, PlaneHeaterBetweenTwoFluidCellsReleasesAllItsHeat) {
  const double watts = 0.5;
  CaseSpec desc = layered_bar(0.0);
  ElementBlockSpec& parent = desc.elements.blocks[0];
  append(parent.records, hsrc_record(100, "sheet", {2, 4, 2, 2, 0, 6}, watts));  // x 2..4, y 2, z 0..6
  parent.counts.hsrc = 1;
  RunFolder folder;
  ASSERT_NO_FATAL_FAILURE(start(folder, desc, 0.0, 0.0));
  const Captured run = capture([] { run_heat(6); });
  ASSERT_FALSE(run.stopped) << run.out;
  EXPECT_NEAR(parent_flow(6) - parent_flow(0), watts, 0.005 * watts) << run.out;
  EXPECT_LT(heat::heat_state().last_eQ, 0.1 * task().ConvergPrec);
}

// The guard beside a nested block's outer faces looks at the faces on either side of face f of
// a line, but never past the line's ends: here the face array holds exactly the line's faces
// 0..n, so a read of face -1 or n + 1 would leave it (the sanitizer build checks that).
TEST(NestedInterface, GuardBesideTheOuterFacesStaysOnTheLine) {
  const int n = 4;
  const CodeWord outer = kBlockInterfaceWord;
  for (int end : {0, n}) {
    std::vector<std::int32_t> faces(static_cast<std::size_t>(n + 1), 0);
    faces[static_cast<std::size_t>(end == 0 ? 1 : n - 1)] = outer;
    heat::AxisArrays x;
    x.n = n;
    x.stride = 1;
    x.face = faces.data();
    EXPECT_TRUE(heat::Beside_Interface(x, 0, end)) << "end " << end;
    EXPECT_FALSE(heat::Beside_Interface(x, 0, n - end)) << "end " << end;
  }
}

// The fluid lines ask the guard face by face only when one scan of their cells c0..c1 finds an
// interface face: that scan must say yes whenever the guard would be true for any inner face
// c0 .. c1 - 1, for an interface face just outside the cells or among them, on lines of either
// stride, with either end on the parent's boundary.
TEST(NestedInterface, LineScanFindsEveryFaceTheGuardWouldSkip) {
  const int n = 6;
  for (int stride : {1, 3})
    for (int at = -1; at <= n; ++at)  // -1: no interface face
      for (int parent = 0; parent < 4; ++parent) {
        std::vector<std::int32_t> faces(static_cast<std::size_t>((n + 1) * stride), 0);
        if (at >= 0) faces[static_cast<std::size_t>(at * stride)] = kBlockInterfaceWord;
        heat::AxisArrays x;
        x.n = n;
        x.stride = stride;
        x.face = faces.data();
        x.on_parent_lo = (parent & 1) != 0;
        x.on_parent_hi = (parent & 2) != 0;
        int lines_skipping = 0;
        for (int c0 = 1; c0 <= n; ++c0)
          for (int c1 = c0; c1 <= n; ++c1) {
            bool guarded = false;
            for (int m = c0; m < c1; ++m) guarded = guarded || heat::Beside_Interface(x, 0, m);
            const bool scanned = heat::Line_HasInterface(x, 0, c0, c1);
            if (guarded) {
              ++lines_skipping;
              EXPECT_TRUE(scanned) << "stride " << stride << " face " << at << " cells " << c0 << ".." << c1;
            }
            // The scan looks at the line's own faces and no further.
            EXPECT_EQ(scanned, at >= c0 - 1 && at <= c1) << "stride " << stride << " face " << at << " cells " << c0
                                                         << ".." << c1;
          }
        // Every interface face the guard counts leaves some line whose guard skips a face (an end
        // face on the parent's boundary counts for none).
        const bool counted = at >= 0 && !(at == 0 && x.on_parent_lo) && !(at == n && x.on_parent_hi);
        EXPECT_EQ(lines_skipping > 0, counted) << "face " << at << " parent " << parent;
      }
}

}  // namespace
}  // namespace solver::testing
