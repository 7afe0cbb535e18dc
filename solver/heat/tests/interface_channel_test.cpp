// A heated wall beside a nested block in a channel of given flow: the heat the wall gives to the
// nested block's fluid crosses the interface through the fluid side's half cell (laminar) or its
// wall law (turbulent), leaves through the parent's opening on the nested block's outlet face,
// and the balance line closes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "elements/medium_density.hpp"
#include "elements/openings.hpp"
#include "heat/heat_state.hpp"
#include "marking/wall_table.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "testing/element_records.hpp"
#include "testing/heat_case.hpp"
#include "testing/program_run.hpp"

namespace solver::testing {
namespace {

// A channel 0.1 m long (8 cells), 20 mm high (4 cells) and 10 mm deep (two cells): its bottom row
// is an aluminium slab that releases Q, the three rows above carry air at U from an opening at
// x = 0 to an opening at x = L (both over the air rows; the slab's ends, the top, the bottom
// and the two z sides are symmetry planes). A nested block twice as fine along and across the
// channel covers the downstream half of the air: it lies on the outlet, the top and the z sides,
// and meets the slab across its bottom interface.
constexpr double kLen = 0.1, kHigh = 0.02, kDeep = 0.01, kRow = 0.005, kAirU = 0.5, kQ = 0.5, kTau = 0.02;

CaseSpec heated_channel() {
  CaseSpec desc = minimal_case();
  desc.task.ConvergPrec = 1e-6;
  desc.task.Prec_heat = 1e-6;
  desc.grid.blocks = {uniform_block(1, {0, 0, 0}, {kLen, kHigh, kDeep}, {8, 4, 2})};
  GridBlockSpec nested;
  nested.number = 2;
  nested.x = uniform_faces(kLen / 2, kLen, 8);
  nested.x.insert(nested.x.begin(), 3 * kLen / 8);  // the overlap cell over parent cell 4
  nested.y = uniform_faces(kRow, kHigh, 6);
  nested.y.insert(nested.y.begin(), 0.0);  // the overlap cell over the slab
  nested.z = uniform_faces(0.0, kDeep, 2);
  desc.grid.blocks.push_back(nested);
  ElementBlockSpec parent;
  int id = 0;
  append(parent.records, open_record(++id, "inlet", {1, 0, 2, 4, 1, 2}));
  append(parent.records, open_record(++id, "outlet", {1, 8, 2, 4, 1, 2}));
  for (int plane : {0, 8}) append(parent.records, symm_record(++id, "slab end", {1, plane, 1, 1, 1, 2}));
  for (int plane : {0, 4}) append(parent.records, symm_record(++id, "floor", {2, plane, 1, 2, 1, 8}));
  for (int plane : {0, 2}) append(parent.records, symm_record(++id, "side", {3, plane, 1, 8, 1, 4}));
  append(parent.records, solid_record(++id, "slab", {1, 8, 1, 1, 1, 2}));
  append(parent.records, hsrc_record(++id, "heater", {0, 8, 0, 1, 0, 2}, kQ));
  append(parent.records, grdblk_record(2, 1, {5, 8, 2, 4, 1, 2}));
  parent.counts.open = 2;
  parent.counts.symm = 6;
  parent.counts.solid = 1;
  parent.counts.hsrc = 1;
  parent.counts.grdblk = 1;
  parent.counts.max_table_size = 5;
  ElementBlockSpec child;
  child.number = 2;
  child.counts.max_table_size = 5;
  desc.elements.blocks = {parent, child};
  return desc;
}

class HeatedWallBesideInterface : public ::testing::TestWithParam<bool> {};

TEST_P(HeatedWallBesideInterface, HeatLeavesWithTheFlowAndTheWallLawHolds) {
  const bool turbulent = GetParam();
  RunFolder folder;
  const Captured started = start_up(folder, heated_channel());
  ASSERT_FALSE(started.stopped) << started.out;
  for (std::int32_t ib = 1; ib <= 2; ++ib) {
    for (auto [a, v] : {std::pair{DoubleArray::rho, 1.2}, std::pair{DoubleArray::lam_GAS, 0.026},
                        std::pair{DoubleArray::lam, 0.026}, std::pair{DoubleArray::mu_GAS, 1.8e-5},
                        std::pair{DoubleArray::mu, 1.8e-5}, std::pair{DoubleArray::u, kAirU},
                        std::pair{DoubleArray::stressX, kTau}, std::pair{DoubleArray::stressY, kTau},
                        std::pair{DoubleArray::stressZ, kTau}}) {
      const PoolView f = Field(a, ib);
      std::fill_n(f.data(), f.size(), static_cast<PoolReal>(v));
    }
  }
  opens().thOut_OPEN(1, 1) = opens().thOut_OPEN(2, 1) = 0.0;
  task().turbul = task().WallFunctions = turbulent;
  const Captured run = capture([] { run_heat(200); });
  ASSERT_FALSE(run.stopped) << run.out;

  // All of Q leaves with the air through the nested block's outlet face.
  const double cp = Medium_CpMain(), mdot = 1.2 * kAirU * (kHigh - kRow) * kDeep;
  const GridBlock& g = grid();
  const int nx = g.Ni[2], ny = g.Nj[2];
  const BlockMetrics& m = g.metrics[2];
  const ConstPoolView conv = Field(DoubleArray::conv_X, 2);
  double out = 0.0;
  for (int k = 1; k <= 2; ++k)
    for (int j = 2; j <= ny; ++j) out += double(conv(nx, j, k)) * m.dy[j] * m.dz[k];
  EXPECT_NEAR(out / (mdot * cp), kQ / (mdot * cp), 0.01 * kQ / (mdot * cp));
  EXPECT_NEAR(heat::heat_state().last_Q, kQ, 1e-9);
  EXPECT_LT(heat::heat_state().last_eQ, 1e-3) << run.out;

  // Across the slab's face under the nested block: both blocks see one face temperature, and
  // the air cell above it is colder by the flux times the fluid side's resistance, the half
  // cell's or the wall law's Pr_t u / (cp tau).
  const double R = turbulent ? task().Pr_t * kAirU / (cp * kTau) : 0.5 * m.dy[2] / 0.026;
  const ConstPoolView th = Field(DoubleArray::th, 2), q = Field(DoubleArray::cond_Y, 2);
  for (int i = 2; i <= nx; i += 2) {
    grid().CurBlock = 2;
    Select_Block(2);
    const double Tf = 0.5 * (Get_Tw(i, 2, 1, 2) + Get_Tw(i + 1, 2, 1, 2));
    for (int c : {i, i + 1}) {
      const double flux = q(c, 1, 1);  // into the air, along +y
      ASSERT_GT(flux, 0.0);
      EXPECT_NEAR((Get_Tw(c, 2, 1, 2) - th(c, 2, 1)) / flux, R, 0.005 * R) << "cell " << c;
    }
    grid().CurBlock = 1;
    Select_Block(1);
    const int parent_cell = 4 + i / 2;
    EXPECT_NEAR(Get_Tw(parent_cell, 1, 1, 3), Tf, 1e-4 * std::abs(Tf)) << "slab cell " << parent_cell;
  }
}

INSTANTIATE_TEST_SUITE_P(HeatStep, HeatedWallBesideInterface, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "TurbulentWallLaw" : "LaminarHalfCell");
                         });

}  // namespace
}  // namespace solver::testing
