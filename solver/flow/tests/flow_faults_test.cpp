// Faults of the flow step that are mended: each shown on a small block where the faulty rule
// would change the result.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "codes/code_word.hpp"
#include "elements/element_lists.hpp"
#include "elements/element_store.hpp"
#include "elements/perforated_plates.hpp"
#include "elements/zonal_lists.hpp"
#include "flow/flow_arrays.hpp"
#include "flow/flow_kernels_detail.hpp"
#include "flow/implicit_stage.hpp"
#include "flow/predictor.hpp"
#include "flow/predictor_kernels.hpp"
#include "flow/projection.hpp"
#include "marking/marking_data.hpp"
#include "marking/saved_fields.hpp"
#include "properties/time_step.hpp"
#include "state/control_table.hpp"
#include "state/task_params.hpp"
#include "stores/output_sections.hpp"
#include "testing/capture.hpp"
#include "testing/pool_tolerance.hpp"
#include "testing/test_model.hpp"

namespace solver::flow {
namespace {

using testing::TestModel;

// Ghost layer of kind 1 around every block, as the cell marking leaves it.
void mark_ghosts(std::int32_t ib) {
  auto cell = IntField(IntArray::idCell, ib);
  for (int k = 0; k <= cell.nk() + 1; ++k)
    for (int j = 0; j <= cell.nj() + 1; ++j)
      for (int i = 0; i <= cell.ni() + 1; ++i)
        if (i == 0 || j == 0 || k == 0 || i == cell.ni() + 1 || j == cell.nj() + 1 || k == cell.nk() + 1)
          cell(i, j, k) = kGhostCellWord;
}

void set_entry(std::int32_t e, std::int32_t kind, std::array<int, 6> box) {
  VolElem& v = VolElemList(e, 1);
  v.kind = kind;
  v.elem = e;
  v.iBeg = box[0], v.iEnd = box[1], v.jBeg = box[2], v.jEnd = box[3], v.kBeg = box[4], v.kEnd = box[5];
}

// A 6 x 3 x 3 block of fluid with a smooth but not uniform flow and pressure.
void flowing_block(std::int32_t entries) {
  reset_task();
  task().Project = true;
  TestModel()
      .box({6, 3, 3})
      .count(&GridBlock::N_VOLEL, 1, entries)
      .count(&GridBlock::N_SOLID, 1, entries - 1)
      .field(DoubleArray::rho, 1.2)
      .field(DoubleArray::mu, 1e-3)
      .field(DoubleArray::mu_GAS, 1e-3)
      .field(DoubleArray::tau, 0.1)
      .build();
  mark_ghosts(1);
  PoolView u = Field(DoubleArray::u), p = Field(DoubleArray::p);
  for (int k = 0; k <= 4; ++k)
    for (int j = 0; j <= 4; ++j)
      for (int i = 0; i <= 7; ++i) {
        u(i, j, k) = static_cast<PoolReal>(0.3 + 0.05 * i - 0.02 * j + 0.01 * k * j);
        p(i, j, k) = static_cast<PoolReal>(2.0 - 0.1 * i + 0.03 * j * k);
      }
  set_entry(1, kVolBlock, {1, 6, 1, 3, 1, 3});
}

std::vector<double> x_increments_after_normal_fluxes() {
  const BlockArrays A = Block_Arrays(1);
  std::fill_n(A.dvel[0].data(), A.dvel[0].size(), PoolReal{0});
  Normal_Fluxes(A, 0);
  return std::vector<double>(A.dvel[0].data(), A.dvel[0].data() + A.dvel[0].size());
}

// Two solids placed over each other that end at the same x index start the runs behind them
// once: the flux of those runs is not subtracted twice.
TEST(FlowFaults, OverlappingBodiesStartTheirRunsOnce) {
  auto solid_cells = [] {
    auto cell = IntField(IntArray::idCell);
    for (int k = 1; k <= 3; ++k)
      for (int j = 1; j <= 3; ++j)
        for (int i = 2; i <= 3; ++i) cell(i, j, k) = Make_Code(kCellSolid, 1);
  };
  flowing_block(2);
  set_entry(2, kVolSolid, {2, 3, 1, 3, 1, 3});
  solid_cells();
  const std::vector<double> one = x_increments_after_normal_fluxes();

  flowing_block(3);
  set_entry(2, kVolSolid, {2, 3, 1, 3, 1, 3});
  set_entry(3, kVolSolid, {3, 3, 1, 2, 1, 3});  // over the first, ending at the same x index
  solid_cells();
  const std::vector<double> two = x_increments_after_normal_fluxes();
  ASSERT_EQ(one.size(), two.size());
  for (std::size_t n = 0; n < one.size(); ++n) ASSERT_EQ(one[n], two[n]) << n;
  // The runs behind the solids are there: the faces between cells 4 and 6 took fluxes.
  const BlockArrays A = Block_Arrays(1);
  EXPECT_NE(val(A.dvel[0], A.at(4, 1, 1)), 0.0);
}

// A boundary face that carries no element (kind 0 toward the ghost layer) is a combination the
// tangential face table does not handle: it adds nothing and leaves the ghost node as it was.
// A stiff perforated plate's face takes the speed its pressure drop drives through the plate's
// quadratic loss (dp = c h rho v^2 / 2), its increment 0; the faces beside it keep theirs.
TEST(FlowFaults, AStiffPlatesFaceTakesTheSpeedOfItsPressureDrop) {
  flowing_block(1);
  GridBlock& g = grid();
  g.N_PERF[1] = 1;
  g.MaxN_PERF = 1;
  AllocatePerfs();
  const double h = 0.01, c = 1e7;  // h c far above the stiffness threshold
  perfs().h_PERF(1, 1) = h;
  perfs().cFlt_PERF(1, 1) = c;
  perfs().kFlt_PERF(1, 1) = 1e20;  // no linear (Darcy) part
  IntField(IntArray::idFaceX, 1)(3, 2, 2) = Make_Code(kFacePerf, 1);
  const BlockArrays A = Block_Arrays(1);
  std::fill_n(A.dvel[0].data(), A.dvel[0].size(), PoolReal{0.25});
  const std::vector<PoolReal> before(A.vel[0].data(), A.vel[0].data() + A.vel[0].size());
  Set_PerfFaceVelocity(A);
  const double dp = val(A.p, A.at(3, 2, 2)) - val(A.p, A.at(4, 2, 2));
  ASSERT_GT(dp, 0.0);
  const double v = val(A.vel[0], A.at(3, 2, 2));
  EXPECT_NEAR(c * h * 1.2 * v * v / 2.0, dp, 1e-6 * dp);
  EXPECT_GT(v, 0.0) << "toward the lower pressure";
  EXPECT_EQ(val(A.dvel[0], A.at(3, 2, 2)), 0.0);
  for (std::int64_t n = 0; n < A.vel[0].size(); ++n)
    if (n != A.at(3, 2, 2)) ASSERT_EQ(A.vel[0].data()[n], before[static_cast<std::size_t>(n)]) << n;
  EXPECT_EQ(val(A.dvel[0], A.at(2, 2, 2)), 0.25);
}

TEST(FlowFaults, UnhandledFaceCombinationLeavesTheGhostNodeAlone) {
  flowing_block(1);
  const BlockArrays A = Block_Arrays(1);
  PoolView u = A.vel[0];
  u(2, 0, 2) = 123.0f;  // the ghost node below row 1 in column 2
  std::fill_n(A.dvel[0].data(), A.dvel[0].size(), PoolReal{0});
  Tangential_Fluxes(A, 0, 1);
  EXPECT_EQ(u(2, 0, 2), 123.0f);
  // Every node took a finite flux (nothing left over from another node's face).
  for (int k = 1; k <= 3; ++k)
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 5; ++i) EXPECT_TRUE(std::isfinite(val(A.dvel[0], A.at(i, j, k))));
}

// The closed-region levelling of the pressure correction takes one reference value per region
// before any block is shifted: a region that spans two blocks is shifted by the same value in
// both, so the correction keeps its jump-free profile across the interface.
TEST(FlowFaults, ClosedRegionLevelIsOneValueForEveryBlock) {
  reset_task();
  task().Project = true;
  testing::AxisFaces b{{0, 1, 2}, {0, 1, 2}, {0, 1, 2}};
  TestModel({b, b}).store().build();
  MarkingData& md = marking();
  Allocate_MarkingData();
  AllocateControl();
  md.NClosedRegions = 2;
  md.EnclosureSealed = false;
  for (std::int32_t ib = 1; ib <= 2; ++ib) {
    mark_ghosts(ib);
    md.RegionOfCell[ib].assign(8, 2);  // both blocks hold region 2
    md.RegionOfCell[ib][0] = 1;        // cell (1, 1, 1) of each block is in region 1
    PoolView d = Field(DoubleArray::delta, ib);
    for (int k = 1; k <= 2; ++k)
      for (int j = 1; j <= 2; ++j)
        for (int i = 1; i <= 2; ++i) d(i, j, k) = static_cast<PoolReal>(10.0 * ib + i + 2 * j + 4 * k);
  }
  RegionLevels levels;
  Collect_RegionLevels(levels);
  ASSERT_EQ(levels.flag.size(), 3u);
  EXPECT_FALSE(levels.flag[1]);  // region 1 is open: it keeps its correction
  EXPECT_TRUE(levels.flag[2]);
  // Region 2's first cell in block order: block 1, cell (2, 1, 1).
  EXPECT_EQ(levels.ref[2], 10.0 + 2 + 2 + 4);
  // Each block, shifted by the one value, keeps the difference between blocks.
  std::vector<double> before, after;
  for (std::int32_t ib = 1; ib <= 2; ++ib) before.push_back(Field(DoubleArray::delta, ib)(2, 2, 2));
  task().DivLimit_P = 1e9;
  task().DivLimit_V = 3000;
  for (std::int32_t ib = 1; ib <= 2; ++ib) {
    grid().CurBlock = ib;
    Select_Block(ib);
    UPDATEPROJECT(Block_Arrays(ib), levels);
    after.push_back(Field(DoubleArray::delta_p, ib)(2, 2, 2));
  }
  EXPECT_EQ(after[0], before[0] - levels.ref[2]);
  EXPECT_EQ(after[1], before[1] - levels.ref[2]);
  EXPECT_EQ(Field(DoubleArray::delta_p, 2)(1, 1, 1), Field(DoubleArray::delta, 2)(1, 1, 1));  // region 1 not shifted
}

// The predictor keeps the fields of the residuals that the result file plots: the momentum
// right-hand sides before the local time step scales them into increments, and the mass
// residual before its time-step factor; nothing when they are not plotted.
TEST(PredictorFields, KeepsThePlottedResiduals) {
  for (const bool plotted : {true, false}) {
    SCOPED_TRACE(plotted ? "plotted" : "not plotted");
    flowing_block(1);
    task().steady = true;
    task().V_scale = 1.0;
    task().BlockDiag = 1.0;
    task().PrecADI = 1e-3;
    Allocate_MarkingData();
    AllocateControl();
    reset_saved_fields();
    for (int r = 15; r <= 18; ++r) output_sections().PlotVars[static_cast<std::size_t>(r)] = plotted;
    const BlockArrays A = Block_Arrays(1);
    std::int32_t stop = 0;
    const testing::Captured run = testing::capture([&] { DYNEXPL(A, 1, stop); });
    ASSERT_FALSE(run.stopped) << run.out;
    const auto& slots = saved_fields().slots;
    if (!plotted) {
      for (int e = 0; e < 4; ++e) EXPECT_FALSE(slots.contains(1) && slots[1][static_cast<std::size_t>(e)].stored);
      continue;
    }
    ASSERT_TRUE(slots.contains(1));
    const double step = val(A.tau, 0);  // every cell's local step (0.1 s as the pool holds it)
    double largest = 0.0;
    for (int a = 0; a < 3; ++a) {
      const ScratchSlot& slot = slots[1][static_cast<std::size_t>(a + 1)];
      ASSERT_TRUE(slot.stored);
      ASSERT_EQ(slot.values.size(), static_cast<std::size_t>(A.dvel[a].size()));
      int lo[3] = {1, 1, 1};
      lo[a] = 0;
      for (int k = lo[2]; k <= A.N[2]; ++k)
        for (int j = lo[1]; j <= A.N[1]; ++j)
          for (int i = lo[0]; i <= A.N[0]; ++i) {
            const std::int64_t c = A.at(i, j, k);
            const double rhs = slot.values[static_cast<std::size_t>(c)];
            largest = std::max(largest, std::fabs(rhs));
            EXPECT_NEAR(val(A.dvel[a], c), testing::as_stored(rhs * step), testing::stored_tolerance(rhs * step));
          }
    }
    EXPECT_GT(largest, 0.0);  // the flow is not uniform: the kept fields are not empty
    const ScratchSlot& mass = slots[1][0];
    ASSERT_TRUE(mass.stored);
    for (int k = 1; k <= A.N[2]; ++k)
      for (int j = 1; j <= A.N[1]; ++j)
        for (int i = 1; i <= A.N[0]; ++i) {
          const std::int64_t c = A.at(i, j, k);
          const double r = mass.values[static_cast<std::size_t>(c)];
          EXPECT_NEAR(val(A.delta, c), testing::as_stored(r * step), testing::stored_tolerance(r * step));
        }
  }
}

// The ghost pressures of a nested block follow the neighbour's pressure plane next to the
// interface: a pressure linear across the interface plane is met exactly at the ghost centre,
// whatever it was before; an empty link and block 1 change nothing.
TEST(ZonalGhostPressure, InterpolatesTheNeighboursPlaneAtTheGhostCentre) {
  reset_task();
  testing::AxisFaces outer{{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}};
  testing::AxisFaces inner{{1, 1.5, 2, 2.5, 3}, {1, 1.5, 2, 2.5, 3}, {1, 1.5, 2, 2.5, 3}};
  TestModel({outer, inner}).store().build();
  Allocate_ZonalTables(2);
  PoolView p1 = Field(DoubleArray::p, 1), p2 = Field(DoubleArray::p, 2);
  auto plane = [](double y, double z) { return 5.0 + 2.0 * y - 3.0 * z; };
  for (int k = 0; k <= 5; ++k)
    for (int j = 0; j <= 5; ++j)
      for (int i = 0; i <= 5; ++i) p1(i, j, k) = static_cast<PoolReal>(plane(j - 0.5, k - 0.5) + 7.0 * i);
  std::fill_n(p2.data(), p2.size(), PoolReal{99});
  ZonalCellList& list = zonal().ZonalCells[2];
  ZonalLink ghost;
  ghost.axisCode = Axis_Code(1);
  ghost.i = 0, ghost.j = 2, ghost.k = 3;  // the x-low ghost cell, centre (1.25, 1.75, 2.25)
  ghost.nb = 1;
  ghost.pointA = {1.25, 1.75, 2.25};
  ghost.boxB = {1, 1, 2, 3, 2, 3};  // block 1's cell plane i = 1 below the interface
  ZonalLink empty = ghost;
  empty.nb = 0;
  empty.j = 3;
  list.cellLinks = {ghost, empty};
  list.nCellLinks = 2;
  zonal().ZonalCells[1] = list;  // block 1 never takes ghost pressures this way
  for (std::int32_t ib : {1, 2}) {
    grid().CurBlock = ib;
    Select_Block(ib);
    Zonal_InterpGhostP(Block_Arrays(ib));
  }
  const double expected = plane(1.75, 2.25) + 7.0;
  EXPECT_NEAR(Field(DoubleArray::p, 2)(0, 2, 3), expected, 8.0 * testing::stored_tolerance(expected));
  EXPECT_EQ(Field(DoubleArray::p, 2)(0, 3, 3), PoolReal{99});
  EXPECT_EQ(Field(DoubleArray::p, 1)(0, 2, 3), static_cast<PoolReal>(plane(1.5, 2.5)));
}

// The overlap cells of a nested block take the pressure of the other block's cell at the same
// place; a link whose partner cell lies outside that block's arrays changes nothing.
TEST(ZonalGhostPressure, OverlapCellsTakeThePartnersPressure) {
  reset_task();
  testing::AxisFaces outer{{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}};
  testing::AxisFaces inner{{0, 1, 1.5, 2, 2.5, 3, 4}, {1, 1.5, 2, 2.5, 3}, {1, 1.5, 2, 2.5, 3}};
  TestModel({outer, inner}).store().build();
  Allocate_ZonalTables(2);
  PoolView p1 = Field(DoubleArray::p, 1), p2 = Field(DoubleArray::p, 2);
  p1(1, 2, 3) = 4.5f;
  std::fill_n(p2.data(), p2.size(), PoolReal{99});
  ZonalCellList& list = zonal().ZonalCells[2];
  list.overlap = {OverlapLink{Axis_Code(1), 1, 1, 2, 3, 1, 1, 2, 3}, OverlapLink{Axis_Code(1), 1, 1, 3, 3, 1, 9, 2, 3}};
  list.nOverlap = 2;
  grid().CurBlock = 2;
  Select_Block(2);
  Zonal_CopyOverlapP(Block_Arrays(2));
  EXPECT_EQ(Field(DoubleArray::p, 2)(1, 2, 3), PoolReal{4.5f});
  EXPECT_EQ(Field(DoubleArray::p, 2)(1, 3, 3), PoolReal{99});
}

// The mass residual of a tri-cell cut across a corner divides by its fluid fraction (5/6 for
// code 13), so a uniform flow that passes it gives the same residual as a whole cell would per
// open volume.
TEST(FlowFaults, MassResidualOfACornerCutCellUsesItsFluidFraction) {
  reset_task();
  task().Project = true;
  task().steady = true;
  TestModel().box({3, 3, 3}).field(DoubleArray::rho, 1.0).field(DoubleArray::tau, 1.0).build();
  mark_ghosts(1);
  IntField(IntArray::idTri)(2, 2, 2) = 13;
  const BlockArrays A = Block_Arrays(1);
  // Outflow through the high x face of cell (2, 2, 2) only.
  A.vel[0](2, 2, 2) = 1.0f;
  Calc_MassResidual(A, A.delta, false);
  const double open_x_high = std::min(Tri_Face(0, 0), Tri_Face(1, 13));
  const double expected = -open_x_high * 1.0 * 3.0 / Tri_VolOpen(13);
  // The residual is computed in doubles and stored once in the pool: one rounding to its width.
  EXPECT_NEAR(val(A.delta, A.at(2, 2, 2)), expected, testing::pool_tolerance(expected, 1e-12));
  EXPECT_NEAR(Tri_VolOpen(13), 5.0 / 6.0, 1e-15);
}

}  // namespace
}  // namespace solver::flow

namespace solver::flow {
namespace {

// The projection's limits: a pressure beyond the limit stops (code 63) with the divergence
// advice and the mass-imbalance text, a face velocity beyond 3000 m/s with the velocity message and its position.
TEST(ProjectionLimits, PressureAndVelocityStops) {
  struct Case {
    const char* name;
    double pressure_correction, coefficient;
    std::vector<std::string> lines;
  };
  const std::vector<std::string> advice = {
      "\nCase diverged.\n",
      "\n1. Review and fix as many as possible of Closely Spaced warnings in the Model Check dialog.\n",
      "\n2. Set Floating-point Word Length to Double in the Solver Settings dialog (this may significantly "
      "increase RAM requirements)\n"};
  auto with_advice = [&](std::vector<std::string> lines) {
    lines.insert(lines.end(), advice.begin(), advice.end());
    return lines;
  };
  const Case cases[] = {
      {"pressure", 2e6, 0.0,
       with_advice({"\nDivergence due to mass imbalance. Possible setup error: air is forced into sealed space(s).\n"})},
      // The first face beyond the limit: the x face between cells 1 and 2 of row (2, 2), at the
      // face coordinate 1/3 and the centres 0.5 of the unit cube's 3 x 3 x 3 cells.
      {"velocity", 1.0, 1e7,
       with_advice({"\nCase diverged. Computed velocity = ", " m/s at (X,Y,Z) = (  3.33E-01,  5.00E-01,  5.00E-01) m\n"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_task();
    task().Project = true;
    task().steady = true;
    task().DivLimit_P = 1e6;
    task().DivLimit_V = 3000.0;
    TestModel().box({3, 3, 3}).field(DoubleArray::rho, 1.2).field(DoubleArray::tau, 1.0).build();
    Allocate_MarkingData();
    AllocateControl();
    mark_ghosts(1);
    time_step_state().StepFactor = 1.0;
    const BlockArrays A = Block_Arrays(1);
    std::fill_n(Field(DoubleArray::aw).data(), A.delta.size(), static_cast<PoolReal>(c.coefficient));
    A.delta(2, 2, 2) = static_cast<PoolReal>(c.pressure_correction);
    RegionLevels levels;
    const testing::Captured run = testing::capture([&] { UPDATEPROJECT(A, levels); });
    ASSERT_TRUE(run.stopped);
    EXPECT_NE(run.status, 0);
    for (const std::string& line : c.lines) EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
  }
}

}  // namespace
}  // namespace solver::flow
