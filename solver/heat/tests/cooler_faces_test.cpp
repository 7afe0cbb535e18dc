// A thermoelectric cooler whose face lies on a cyclic boundary or on a nested block's interface:
// the face keeps its Peltier heat, so at a fixed current the cold side gives up
// 2N(alpha Tc I - rho I^2/(2G) - lambda G dT), the hot side takes that plus the electric power,
// and the heat step's balance line closes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "elements/coolers.hpp"
#include "heat/heat_state.hpp"
#include "properties/thermal_elements.hpp"
#include "properties/thermoelectric_coolers.hpp"
#include "state/control_table.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "testing/element_records.hpp"
#include "testing/heat_case.hpp"
#include "testing/program_run.hpp"

namespace solver::testing {
namespace {

// The cooler record's constant tables (tec_record) and the current.
constexpr double kCouples = 127, kLegRatio = 0.0005, kLegLam = 1.5, kLegRho = 1e-5, kSeebeck = 2e-4, kCurrent = 2.0;
constexpr double kTcold = 290.0, kThot = 310.0;

struct Balance {
  double Tc, Th, drawn, rejected;
};

// The cold side's draw by the cooler's own temperatures, and the electric power.
double expected_draw(const Balance& b) {
  return 2 * kCouples *
         (kSeebeck * b.Tc * kCurrent - kLegRho * kCurrent * kCurrent / (2 * kLegRatio) -
          kLegLam * kLegRatio * (b.Th - b.Tc));
}
double electric_power(const Balance& b) {
  return 2 * kCouples * (kSeebeck * (b.Th - b.Tc) * kCurrent + kLegRho * kCurrent * kCurrent / kLegRatio);
}

void check(const Balance& b, const std::string& out) {
  const double draw = expected_draw(b), power = electric_power(b);
  ASSERT_GT(draw, 1.0);
  EXPECT_NEAR(b.drawn, draw, 0.01 * draw);
  EXPECT_NEAR(b.rejected - b.drawn, power, 0.01 * power);
  EXPECT_LT(heat::heat_state().last_eQ, 1e-3) << out;
}

// Passes of the cooler update and the heat step over every block.
Captured run_cooler(int passes) {
  return capture([&] {
    for (int pass = 0; pass < passes; ++pass) {
      for (std::int32_t ib = grid().NBlocks; ib >= 1; --ib) {
        grid().CurBlock = ib;
        Select_Block(ib);
        Calc_TEC();
      }
      run_heat(1);
    }
  });
}

// Heat flow (W) along +axis through face plane `face` of block ib over cells (a0..a1, b0..b1)
// of the two other axes in cyclic order.
double plane_flow(std::int32_t ib, int axis, int face, int a0, int a1, int b0, int b1) {
  const ConstPoolView q = Field(axis == 1 ? DoubleArray::cond_X : axis == 2 ? DoubleArray::cond_Y : DoubleArray::cond_Z, ib);
  const BlockMetrics& m = grid().metrics[ib];
  double sum = 0.0;
  for (int b = b0; b <= b1; ++b)
    for (int a = a0; a <= a1; ++a) {
      if (axis == 1) sum += q(face, a, b) * m.dy[a] * m.dz[b];
      else if (axis == 2) sum += q(b, face, a) * m.dz[a] * m.dx[b];
      else sum += q(a, b, face) * m.dx[a] * m.dy[b];
    }
  return sum;
}

// ---- a cooler face on a cyclic boundary ------------------------------------------------------

// A line of 8 cells along x, cyclic at both ends: the cooler fills four cells, an aluminium cell
// beside each of its faces carries a wall on both y sides (hot walls beside the hot face, cold
// walls beside the cold face), and air of no conductivity fills the rest, so the aluminium cells
// exchange heat only with their walls and the cooler. One face of the cooler lies on the cyclic
// boundary: its aluminium neighbour is the cell at the other end of the line. The other sides
// are adiabatic.
struct CyclicCooler {
  const char* name;
  int lo, hi;      // the cooler's cells
  int cold_face;   // +1 the high x face, -1 the low
  int hot_cell, cold_cell;
};

class CoolerOnCyclicFace : public ::testing::TestWithParam<CyclicCooler> {};

TEST_P(CoolerOnCyclicFace, ColdSideGivesUpThePeltierBalance) {
  const CyclicCooler& p = GetParam();
  const int n = 8;
  const double L = 0.016, side = 0.04;
  HeatCase c({n, 2, 2}, {L, side, side});
  c.description().task.Only_Heat = true;
  c.cyclic(1).cooler({p.lo, p.hi, 1, 2, 1, 2}, p.cold_face, kCurrent);
  c.solid({p.hot_cell, p.hot_cell, 1, 2, 1, 2}).solid({p.cold_cell, p.cold_cell, 1, 2, 1, 2});
  // Walls on both y sides of each aluminium cell (the rectangle's ranges: z, then x).
  for (int plane : {0, 2}) c.wall({2, plane, 1, 2, p.hot_cell, p.hot_cell}, 1, kThot);
  for (int plane : {0, 2}) c.wall({2, plane, 1, 2, p.cold_cell, p.cold_cell}, 1, kTcold);
  // The other cells' y sides: walls of no flux; the z sides symmetry planes.
  for (int i = 1; i <= n; ++i)
    if (i != p.hot_cell && i != p.cold_cell)
      for (int plane : {0, 2}) c.wall({2, plane, 1, 2, i, i}, 2, 0.0);
  c.symmetry(3, false).symmetry(3, true);
  RunFolder folder;
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  const PoolView air = Field(DoubleArray::lam_GAS, 1);
  std::fill_n(air.data(), air.size(), static_cast<PoolReal>(1e-9));
  const Captured ran = run_cooler(12);
  ASSERT_FALSE(ran.stopped) << ran.out;
  const CoolerStore& t = coolers();
  Balance b{t.Tcold_TEC(1, 1), t.Thot_TEC(1, 1), 0.0, 0.0};
  // What enters through the cold walls, what leaves through the hot ones (along +y at planes 0, 2).
  b.drawn = plane_flow(1, 2, 0, 1, 2, p.cold_cell, p.cold_cell) - plane_flow(1, 2, 2, 1, 2, p.cold_cell, p.cold_cell);
  b.rejected = plane_flow(1, 2, 2, 1, 2, p.hot_cell, p.hot_cell) - plane_flow(1, 2, 0, 1, 2, p.hot_cell, p.hot_cell);
  check(b, ran.out);
  // The cyclic boundary's two faces carry the heat that crosses it.
  const bool cold_on_cyclic = (p.cold_face > 0) == (p.hi == n);
  const double crossing = cold_on_cyclic ? b.drawn : b.rejected;
  const double along = (p.lo == 1) == cold_on_cyclic ? 1.0 : -1.0;  // direction of that heat along x
  for (int face : {0, n}) EXPECT_NEAR(along * plane_flow(1, 1, face, 1, 2, 1, 2), crossing, 0.01 * crossing) << face;
}

INSTANTIATE_TEST_SUITE_P(
    HeatStep, CoolerOnCyclicFace,
    ::testing::Values(CyclicCooler{"ColdFaceOnTheLowEnd", 1, 4, -1, 5, 8},
                      CyclicCooler{"HotFaceOnTheLowEnd", 1, 4, 1, 8, 5},
                      CyclicCooler{"ColdFaceOnTheHighEnd", 5, 8, 1, 4, 1}),
    [](const ::testing::TestParamInfo<CyclicCooler>& info) { return std::string(info.param.name); });

// ---- a cooler face on a nested block's interface ---------------------------------------------

// A bar of 6 cells of 1 mm along x, 2 x 2 cells of 20 mm across, between a hot wall at x = 0
// and a cold wall at x = 6 mm; its long sides are symmetry planes. A nested block, twice as fine
// along and across the bar, spans the whole section and lies on one of the walls. The cooler
// fills the half of the bar on the hot side, aluminium the other half, and the cooler's cold face
// is the nested block's interface with the parent: the cooler lies in the parent beside the
// nested aluminium, or in the nested block beside the parent's aluminium.
constexpr double kCell = 0.001, kSide = 0.04;

CaseSpec nested_cooler(bool cooler_nested) {
  CaseSpec desc = minimal_case();
  desc.task.Only_Heat = true;
  desc.task.MIter = 1000;
  desc.task.Prec_heat = 1e-6;
  desc.grid.blocks = {uniform_block(1, {0, 0, 0}, {6 * kCell, kSide, kSide}, {6, 2, 2})};
  GridBlockSpec nested;
  nested.number = 2;
  // Three parent cells refined twice, and the parent-size overlap cell on the inner side.
  if (cooler_nested) {
    nested.x = uniform_faces(0.0, 3 * kCell, 6);
    nested.x.push_back(4 * kCell);
  } else {
    nested.x = uniform_faces(3 * kCell, 6 * kCell, 6);
    nested.x.insert(nested.x.begin(), 2 * kCell);
  }
  nested.y = nested.z = uniform_faces(0.0, kSide, 4);
  desc.grid.blocks.push_back(nested);
  const int nx = static_cast<int>(nested.x.size()) - 1;
  ElementBlockSpec parent;
  int id = 0;
  append(parent.records, wall_record(++id, "hot", {1, 0, 1, 2, 1, 2}));
  append(parent.records, wall_record(++id, "cold", {1, 6, 1, 2, 1, 2}));
  parent.counts.wall = 2;
  // The long sides (rectangles over the two other axes in cyclic order: z, x for y; x, y for z).
  for (int plane : {0, 2}) append(parent.records, symm_record(++id, "side", {2, plane, 1, 2, 1, 6}));
  for (int plane : {0, 2}) append(parent.records, symm_record(++id, "side", {3, plane, 1, 6, 1, 2}));
  parent.counts.symm = 4;
  ElementBlockSpec child;
  child.number = 2;
  Lines cooler = tec_record(1, "Cooler", cooler_nested ? Box6{1, nx - 1, 1, 4, 1, 4} : Box6{1, 3, 1, 2, 1, 2});
  replace_item(cooler, "nrmCold_TEC", "1");
  replace_item(cooler, "I_TEC", std::to_string(kCurrent));
  if (cooler_nested) {
    append(child.records, cooler);
    child.counts.tec = 1;
    append(child.records, solid_record(2, "overlap", {nx, nx, 1, 4, 1, 4}));
    child.counts.solid = 1;
    append(parent.records, solid_record(++id, "spreader", {4, 6, 1, 2, 1, 2}));
    parent.counts.solid = 1;
  } else {
    append(parent.records, cooler);
    parent.counts.tec = 1;
    append(child.records, solid_record(1, "spreader", {1, nx, 1, 4, 1, 4}));
    child.counts.solid = 1;
  }
  append(parent.records, grdblk_record(2, 1, cooler_nested ? Box6{1, 3, 1, 2, 1, 2} : Box6{4, 6, 1, 2, 1, 2}));
  parent.counts.grdblk = 1;
  parent.counts.max_table_size = child.counts.max_table_size = 5;
  desc.elements.blocks = {parent, child};
  return desc;
}

class CoolerOnInterface : public ::testing::TestWithParam<bool> {};

TEST_P(CoolerOnInterface, ColdSideGivesUpThePeltierBalance) {
  const bool cooler_nested = GetParam();
  RunFolder folder;
  const Captured started = start_up(folder, nested_cooler(cooler_nested));
  ASSERT_FALSE(started.stopped) << started.out;
  const double Tref = task().T_level;
  set_wall(1, 1, kThot - Tref);
  set_wall(2, 1, kTcold - Tref);
  for (std::int32_t ib = 1; ib <= 2; ++ib)
    for (auto [a, v] : {std::pair{DoubleArray::rho, 1.2}, std::pair{DoubleArray::lam_GAS, 0.026}}) {
      const PoolView f = Field(a, ib);
      std::fill_n(f.data(), f.size(), static_cast<PoolReal>(v));
    }
  const Captured ran = run_cooler(12);
  ASSERT_FALSE(ran.stopped) << ran.out;
  const std::int32_t home = cooler_nested ? 2 : 1;
  const CoolerStore& t = coolers();
  Balance b{t.Tcold_TEC(1, home), t.Thot_TEC(1, home), 0.0, 0.0};
  EXPECT_NEAR(b.Th, kThot, 0.01) << "the hot face lies on the hot wall";
  // Heat enters at the cold wall and leaves at the hot wall, both against +x; the wall on the
  // nested block's side is the nested block's outer face.
  const int nx = grid().Ni[2];
  b.rejected = cooler_nested ? -plane_flow(2, 1, 0, 1, 4, 1, 4) : -plane_flow(1, 1, 0, 1, 2, 1, 2);
  b.drawn = cooler_nested ? -plane_flow(1, 1, 6, 1, 2, 1, 2) : -plane_flow(2, 1, nx, 1, 4, 1, 4);
  check(b, ran.out);
}

INSTANTIATE_TEST_SUITE_P(HeatStep, CoolerOnInterface, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "CoolerInTheNestedBlock" : "CoolerInTheParent");
                         });

// A cooler in target mode probes currents (0.2, 0.3, 0.4 A) before it steps toward its target;
// while it probes, its change measure (0.8, 0.6, ...) is printed after ", eTEC :" and holds the
// heat residual above it, so a steady run cannot converge in the middle of the probing.
TEST(CoolerTargetMode, ProbingHoldsTheHeatResidualOpen) {
  HeatCase c({8, 2, 2}, {0.016, 0.04, 0.04});
  c.description().task.Only_Heat = true;
  c.cooler({3, 6, 1, 2, 1, 2}, 1, kCurrent).solid({2, 2, 1, 2, 1, 2}).solid({7, 7, 1, 2, 1, 2});
  for (int plane : {0, 2}) c.wall({2, plane, 1, 2, 2, 2}, 1, kThot).wall({2, plane, 1, 2, 7, 7}, 1, kTcold);
  for (int i : {1, 3, 4, 5, 6, 8})
    for (int plane : {0, 2}) c.wall({2, plane, 1, 2, i, i}, 2, 0.0);
  for (int plane : {0, 8}) c.wall({1, plane, 1, 2, 1, 2}, 2, 0.0);
  c.symmetry(3, false).symmetry(3, true);
  RunFolder folder;
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  coolers().type_TEC(1, 1) = 1;
  coolers().TDesired_TEC(1, 1) = kTcold - 5.0;
  const Captured ran = run_cooler(3);
  ASSERT_FALSE(ran.stopped) << ran.out;
  const double change = cooler_pass().TecChange;
  EXPECT_GE(change, 0.2);
  EXPECT_GE(control().MaxRHS(5, 1, 1), change);
  const std::size_t line = ran.out.rfind(", eTEC :");
  ASSERT_NE(line, std::string::npos) << ran.out;
  EXPECT_NEAR(std::atof(ran.out.c_str() + line + 8), change, 0.01 * change) << ran.out.substr(line, 40);
}

}  // namespace
}  // namespace solver::testing
