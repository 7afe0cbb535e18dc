// Behaviour of the heat step beyond steady conduction: a lumped transient through a film wall,
// the modified incomplete-LU factor, the residual of falling and of non-finite temperatures,
// the stop of a transient run whose heat solve fails, and the independence of the thread count.
#include <gtest/gtest.h>
#include <omp.h>

#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "elements/gauges.hpp"
#include "elements/medium_density.hpp"
#include "elements/regions.hpp"
#include "elements/walls.hpp"
#include "heat/body_step.hpp"
#include "heat/cell_box.hpp"
#include "heat/heat_block.hpp"
#include "heat/heat_state.hpp"
#include "heat/milu.hpp"
#include "systems/pool_systems.hpp"
#include "numkit/team_regions.hpp"
#include "numkit/team_size.hpp"
#include "media/moist_air.hpp"
#include "state/array_pools.hpp"
#include "properties/thermal_elements.hpp"
#include "state/control_table.hpp"
#include "state/run_trackers.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "testing/element_records.hpp"
#include "testing/heat_case.hpp"
#include "testing/pool_tolerance.hpp"
#include "testing/program_run.hpp"
#include "testing/test_model.hpp"

namespace solver::testing {
namespace heat_behaviour_test {

// The size from which the kernels take teams while it lives: 0 drives the teams on the small
// blocks of these tests as on a large model; the run's own size whatever an earlier test left.
struct TeamsFrom {
  std::int64_t kept = linear::min_parallel_cells();
  explicit TeamsFrom(std::int64_t cells) { linear::min_parallel_cells() = cells; }
  ~TeamsFrom() { linear::min_parallel_cells() = kept; }
  TeamsFrom(const TeamsFrom&) = delete;
  TeamsFrom& operator=(const TeamsFrom&) = delete;
};

// A 16-cell cube with a heated solid between two walls at 0 and 5 K, air moving along x;
// false when the start-up stopped.
bool start_heated_cube(RunFolder& folder) {
  HeatCase c({16, 16, 16}, {0.1, 0.1, 0.1});
  c.solid({5, 12, 4, 10, 4, 10}).heat_source({4, 12, 3, 10, 3, 10}, 1.0).wall({1, 0, 1, 16, 1, 16}).wall({1, 16, 1, 16, 1, 16}).adiabatic_sides();
  const Captured started = c.start(folder);
  EXPECT_FALSE(started.stopped) << started.out;
  if (started.stopped) return false;
  set_wall(1, 1, 0.0);
  set_wall(2, 1, 5.0);
  set_velocity_x(0.01);
  return true;
}

double processor_seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Processor seconds of this thread and of the process's other threads together.
struct ProcessorUse {
  double own = processor_seconds(CLOCK_THREAD_CPUTIME_ID);
  double others = processor_seconds(CLOCK_PROCESS_CPUTIME_ID) - own;
};

}  // namespace heat_behaviour_test

namespace {

constexpr double kCellSide = 0.01;

double mean_th() {
  const ConstPoolView th = Field(DoubleArray::th, 1);
  double s = 0.0;
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 2; ++j)
      for (int i = 1; i <= 2; ++i) s += th(i, j, k);
  return s / 8.0;
}

// A 1 cm aluminium cube cooled through one face (h = 100): Biot number 0.005, so it cools as a
// lump with tau = rho c V / (h A) = 243 s.
HeatCase film_cube(bool steady) {
  HeatCase c({2, 2, 2}, {kCellSide, kCellSide, kCellSide});
  c.description().task.Only_Heat = true;
  c.description().task.steady = steady;
  c.solid({1, 2, 1, 2, 1, 2}).film_coefficient(100.0).wall({1, 2, 1, 2, 1, 2}, 3);
  c.symmetry(1, false).adiabatic_sides();
  return c;
}

TEST(Transient, FilmCooledBlockFollowsTheExponential) {
  const double tau = 2700.0 * 900.0 * kCellSide * kCellSide * kCellSide / (100.0 * kCellSide * kCellSide);
  const double dt = tau / 200.0, T0 = 40.0;
  RunFolder folder;
  HeatCase c = film_cube(false);
  c.description().task.tSteps = {{0.0, dt}};
  c.description().task.StopTime = tau;
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  set_wall(1, 3, 0.0);
  const PoolView th = Field(DoubleArray::th, 1);
  std::fill_n(th.data(), th.size(), static_cast<PoolReal>(T0));
  for (int step = 1; step <= 200; ++step) {
    capture([] { run_heat(1); });
    if (step % 50 == 0) {
      const double expected = T0 * std::exp(-step * dt / tau);
      EXPECT_NEAR(mean_th(), expected, 0.01 * expected) << "step " << step;
    }
  }
}

// A sealed adiabatic air box (symmetry on every side, air at rest) started from a linear
// temperature field, one transient step: the heat content sum(rho c V T) is kept, and the
// storage term rho c V / dt holds the temperatures where a short step leaves them.
struct ClosedBoxStep {
  double dt;
  double min_change, max_change;  // bounds of the largest |dT| of the step (K)
};
class ClosedBox : public ::testing::TestWithParam<ClosedBoxStep> {};

TEST_P(ClosedBox, KeepsItsHeatContentAndMovesOnlyAsFarAsTheStepAllows) {
  const int n = 4;
  const double L = 0.4;
  RunFolder folder;
  HeatCase c({n, n, n}, {L, L, L});
  for (int axis = 1; axis <= 3; ++axis) c.symmetry(axis, false).symmetry(axis, true);
  c.description().task.steady = false;
  c.description().task.tSteps = {{0.0, GetParam().dt}};
  c.description().task.StopTime = 10.0 * GetParam().dt;
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  Select_Block(1);
  const BlockMetrics& m = grid().metrics[1];
  const PoolView th = Field(DoubleArray::th, 1), delta_r = Field(DoubleArray::delta_r, 1);
  std::fill_n(delta_r.data(), delta_r.size(), PoolReal(0));
  std::vector<double> before;
  for (int k = 1; k <= n; ++k)
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i) {
        const double x = (i - 0.5) * L / n, y = (j - 0.5) * L / n, z = (k - 0.5) * L / n;
        th(i, j, k) = static_cast<PoolReal>(15.0 + 30.0 * x + 10.0 * y - 20.0 * z);
        before.push_back(th(i, j, k));
      }
  const ConstPoolView rho = Field(DoubleArray::rho, 1);
  auto heat_content = [&] {
    double q = 0.0;
    for (int k = 1; k <= n; ++k)
      for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i) q += double(rho(i, j, k)) * m.dx[i] * m.dy[j] * m.dz[k] * th(i, j, k);
    return q * Medium_CpMain();
  };
  const double q0 = heat_content();
  const Captured out = capture([] { run_heat(1); });
  ASSERT_FALSE(out.stopped) << out.out;
  Select_Block(1);
  // The balance is summed in double; only the float storage of th rounds it.
  EXPECT_NEAR(heat_content(), q0, 2e-6 * std::abs(q0));
  double largest = 0.0, moved = 0.0;
  std::size_t at = 0;
  for (int k = 1; k <= n; ++k)
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i, ++at) {
        largest = std::max(largest, std::abs(th(i, j, k) - before[at]));
        moved = std::max(moved, std::abs(double(th(i, j, k))));
      }
  EXPECT_GE(largest, GetParam().min_change);
  EXPECT_LE(largest, GetParam().max_change);
  EXPECT_GT(moved, 5.0) << "the temperatures must stay on the field, not fall to the reference level";
}

// A microsecond barely moves the field; a thousand seconds conducts it visibly (the boundary
// cells of the linear field exchange heat) but still keeps the heat content.
INSTANTIATE_TEST_SUITE_P(Steps, ClosedBox,
                         ::testing::Values(ClosedBoxStep{1e-6, 0.0, 1e-5}, ClosedBoxStep{1000.0, 0.1, 30.0}));

TEST(ThermalElements, TimedSourceFollowsItsTableInTheHeatTotals) {
  RunFolder folder;
  HeatCase c = film_cube(false);
  c.timed_heat_source({0, 2, 0, 2, 0, 2}, {{0.0, 0.0}, {10.0, 2.0}});
  c.description().task.tSteps = {{0.0, 5.0}};
  c.description().task.StopTime = 100.0;  // a step lies within the run
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  set_wall(1, 3, 0.0);
  capture([] { run_heat(1); });  // at 0 s
  EXPECT_NEAR(heat::heat_state().last_Q, 0.0, 1e-12);
  capture([] { run_heat(1); });  // at 5 s: half way up the ramp
  EXPECT_NEAR(heat::heat_state().last_Q, 1.0, 1e-9);
  capture([] { run_heat(2); });  // at 15 s: held at the last point
  EXPECT_NEAR(heat::heat_state().last_Q, 2.0, 1e-9);
}

// A plane source between two fluid cells heats both halves of them; one between fluid and a
// solid stays on the face, where the face kernels release it.
TEST(ThermalElements, PlaneSourcesSplitBetweenFluidCellsAndStayOnBodyFaces) {
  RunFolder folder;
  const double w = 0.01, area = 4 * w * w, watts = 2.0;  // the source planes cover 2 x 2 faces
  HeatCase c({4, 2, 2}, {4 * w, 2 * w, 2 * w});
  c.solid({3, 4, 1, 2, 1, 2}).heat_source({1, 1, 0, 2, 0, 2}, watts).heat_source({2, 2, 0, 2, 0, 2}, watts);
  c.walls_all_round(2);
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  heat::Make_Current(1);
  Update_ThermElems();
  const double q = watts / area;
  const ConstPoolView src = Field(DoubleArray::heat_src), pl = Field(DoubleArray::heatPL_X);
  for (int j = 1; j <= 2; ++j)
    for (int k = 1; k <= 2; ++k) {
      EXPECT_NEAR(src(1, j, k), 0.5 * q / w, 1e-9 * q / w);
      EXPECT_NEAR(src(2, j, k), 0.5 * q / w, 1e-9 * q / w);
      EXPECT_NEAR(pl(1, j, k), 0.0, 1e-12);
      EXPECT_NEAR(pl(2, j, k), q, 1e-9 * q);
      EXPECT_NEAR(src(3, j, k), 0.0, 1e-12);
    }
  EXPECT_NEAR(trackers().SumIn, 2 * watts, 1e-9);
}

// The heat balance counts both sources: the one split into its fluid cells and the one held on
// the body's faces, whose planes of lines the team finds for the sum (every block on a team here,
// on one and on four threads, the same sum).
TEST(ThermalElements, TheBalanceCountsTheHeatHeldOnBodyFacesOnAnyTeam) {
  const heat_behaviour_test::TeamsFrom teams(0);
  const bool follows = linear::team_follows_load();
  linear::team_follows_load() = false;
  const int saved = omp_get_max_threads();
  const double w = 0.01, watts = 2.0;
  std::vector<double> sums;
  for (int threads : {1, 4}) {
    omp_set_num_threads(threads);
    RunFolder folder;
    HeatCase c({4, 2, 2}, {4 * w, 2 * w, 2 * w});
    c.solid({3, 4, 1, 2, 1, 2}).heat_source({1, 1, 0, 2, 0, 2}, watts).heat_source({2, 2, 0, 2, 0, 2}, watts);
    c.walls_all_round(2);
    const Captured started = c.start(folder);
    ASSERT_FALSE(started.stopped) << started.out;
    capture([] { run_heat(1); });
    sums.push_back(heat::heat_state().HeatBal_Src);
  }
  omp_set_num_threads(saved);
  linear::team_follows_load() = follows;
  EXPECT_NEAR(sums[0], 2 * watts, 1e-9);
  EXPECT_EQ(sums[1], sums[0]);
}

TEST(Residual, FallingTemperaturesCount) {
  RunFolder folder;
  HeatCase c = film_cube(false);
  c.description().task.tSteps = {{0.0, 10.0}};
  c.description().task.StopTime = 100.0;  // a step lies within the run
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  set_wall(1, 3, 0.0);
  const PoolView th = Field(DoubleArray::th, 1);
  std::fill_n(th.data(), th.size(), static_cast<PoolReal>(40.0));
  capture([] { run_heat(1); });  // the block only cools
  EXPECT_LT(mean_th(), 40.0);
  EXPECT_GT(heat::heat_state().last_dTdt, 1e-6);
  EXPECT_GT(control().MaxRHS(5, 1, 1), 1e-6);
}

TEST(Residual, NonFiniteTemperatureMakesTheHeatResidualNaN) {
  RunFolder folder;
  HeatCase c = film_cube(true);
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  set_wall(1, 3, 0.0);
  capture([] { run_heat(2); });
  ASSERT_TRUE(std::isfinite(control().MaxRHS(5, 1, 1)));
  heat::Make_Current(1);
  ThR8Field(1)(2, 1, 1) = std::numeric_limits<double>::quiet_NaN();
  Copy_BlockField(Field(DoubleArray::th).data(), Field(DoubleArray::work_r).data());
  capture([] {
    heat::Update_T_Limited();
    heat::Solv_HeatBodies();
  });
  EXPECT_TRUE(std::isnan(control().MaxRHS(5, 1, 1)));
}

TEST(Transient, FailedHeatSolveStopsWithTheTimeStepMessage) {
  RunFolder folder;
  HeatCase c = film_cube(false);
  c.description().task.Only_Heat = false;  // the BiCGStab path
  c.description().task.tSteps = {{0.0, 1.0}};
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  set_wall(1, 3, std::numeric_limits<double>::quiet_NaN());  // no solve can converge
  const Captured run = capture([] { run_heat(1); });
  EXPECT_TRUE(run.stopped);
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.out.find("\n\nTime step too large. Reduce time step and restart.\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("Internal solver error"), std::string::npos);
}

// An indefinite system (diagonal +1 in half the cells, -1 in the other half, no couplings)
// makes the conjugate-gradient step p A p vanish at once, far above the tolerance: the ICCG
// heat solve reports it as failed, as a failed BiCGStab solve is, instead of accepting it.
TEST(Iccg, BreakdownAboveTheToleranceIsAFailedSolve) {
  RunFolder folder;
  HeatCase c = film_cube(true);
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  heat::Make_Current(1);
  for (DoubleArray a : {DoubleArray::awh, DoubleArray::aeh, DoubleArray::ash, DoubleArray::anh, DoubleArray::adh,
                        DoubleArray::auh, DoubleArray::aph, DoubleArray::RHS_bb, DoubleArray::delta}) {
    const PoolView f = Field(a);
    std::fill_n(f.data(), f.size(), PoolReal(0));
  }
  const PoolView ap = Field(DoubleArray::aph), b = Field(DoubleArray::RHS_bb);
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 2; ++j)
      for (int i = 1; i <= 2; ++i) {
        ap(i, j, k) = static_cast<PoolReal>(i == 1 ? 1.0 : -1.0);
        b(i, j, k) = 1;
      }
  Factor_IC13(Field(DoubleArray::aph), Field(DoubleArray::awh), Field(DoubleArray::ash), Field(DoubleArray::adh),
              Field(DoubleArray::bph), Field(DoubleArray::bwh), Field(DoubleArray::bsh), Field(DoubleArray::buh),
              Field(DoubleArray::aeh), Field(DoubleArray::anh), Field(DoubleArray::auh));
  heat_solve().Fail = false;
  Cg13Scales scales;
  scales.length = 0.01;
  scales.temperature = 1.0;
  const Captured run = capture([&] { cg13(1e-6, 3, scales); });
  ASSERT_FALSE(run.stopped) << run.out;
  EXPECT_TRUE(HeatSolveFailed());
}

// A heat-only steady run takes the step 1e30 (a direct solve) only when some block holds no
// cold plate and some block no heat that changes in time: a wall radiating to the ambient, or
// one whose film coefficient follows a time table of several points, in the only block makes
// its step the automatic one, 1e-3 at the first pass.
TEST(Steady, HeatOnlyDirectStepWantsABlockWithoutTimeDependentHeat) {
  struct Case {
    const char* name;
    bool radiating;
    std::int32_t film_points;
    double step;
  };
  for (const Case& k : {Case{"steady film wall", false, 1, 1e30}, Case{"radiating wall", true, 1, 1e-3},
                        Case{"film coefficient in time", false, 2, 1e-3}}) {
    RunFolder folder;
    HeatCase c = film_cube(true);
    const Captured started = c.start(folder);
    ASSERT_FALSE(started.stopped) << started.out;
    walls().radToAmb_WALL(1, 1) = k.radiating;
    walls().Nalfa_WALL(1, 1) = k.film_points;
    const Captured run = capture([] { run_heat(1); });
    ASSERT_FALSE(run.stopped) << run.out;
    EXPECT_EQ(task().HeatTauFactor, k.step) << k.name;
  }
}

TEST(Steady, FailedHeatSolveHalvesTheScaleFactorUntilTheRunDiverges) {
  RunFolder folder;
  HeatCase c = film_cube(true);
  c.description().task.Only_Heat = false;  // the BiCGStab path, automatic pseudo time step
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  set_wall(1, 3, std::numeric_limits<double>::quiet_NaN());
  const Captured run = capture([] { run_heat(1); });
  EXPECT_TRUE(run.stopped);
  // From 1e-3 the step halves below 1e-5 after seven failed passes.
  std::size_t lines = 0;
  for (std::size_t p = run.out.find("\n  Inner iterations for heat equation did not converge\n"); p != std::string::npos;
       p = run.out.find("\n  Inner iterations for heat equation did not converge\n", p + 1))
    ++lines;
  EXPECT_EQ(lines, 7u) << run.out;
  EXPECT_NE(run.out.find("Case diverged."), std::string::npos);
  EXPECT_NE(run.out.find(" >>>>> Internal solver error #  70"), std::string::npos) << run.out;
}

// A pseudo-time factor that is not a number, or infinite, arriving in the heat step with a solve
// that cannot converge: halving it never brings it below its floor, and the step's retries used
// to run without end. The step now ends with its own error after at most one failed solve.
TEST(Steady, AFactorThatIsNotFiniteEndsTheRetriesWithTheHeatError) {
  struct Case {
    const char* name;
    double factor;
    std::size_t failed_solves;
  };
  for (const Case& k : {Case{"NaN", std::numeric_limits<double>::quiet_NaN(), 0},
                        Case{"infinity", std::numeric_limits<double>::infinity(), 1}}) {
    SCOPED_TRACE(k.name);
    RunFolder folder;
    HeatCase c = film_cube(true);
    c.description().task.Only_Heat = false;  // the automatic factor, which keeps what it finds
    const Captured started = c.start(folder);
    ASSERT_FALSE(started.stopped) << started.out;
    set_wall(1, 3, std::numeric_limits<double>::quiet_NaN());
    task().HeatTauFactor = k.factor;
    const Captured run = capture([] { run_heat(1); });
    ASSERT_TRUE(run.stopped);
    std::size_t lines = 0;
    for (std::size_t p = run.out.find("Inner iterations for heat equation did not converge"); p != std::string::npos;
         p = run.out.find("Inner iterations for heat equation did not converge", p + 1))
      ++lines;
    EXPECT_EQ(lines, k.failed_solves) << run.out.substr(0, 2000);
    EXPECT_NE(run.out.find(" >>>>> Internal solver error #  70"), std::string::npos) << run.out.substr(0, 2000);
  }
}

// Conduction through a model with a nested grid block of half-width cells in its middle: the
// temperature is linear between the walls in both blocks, across the interfaces too, and the
// interfaces pass the heat on without loss.
class NestedBlock : public ::testing::TestWithParam<bool> {};

TEST_P(NestedBlock, ConductionIsLinearAcrossTheInterfaces) {
  RunFolder folder;
  CaseSpec desc = minimal_case();
  desc.grid.blocks = {uniform_block(1, {0, 0, 0}, {1.5, 1.5, 1.5}, {6, 6, 6})};
  GridBlockSpec nested;
  nested.number = 2;
  nested.x = nested.y = nested.z = {0.25, 0.5, 0.625, 0.75, 0.875, 1.0, 1.25};
  desc.grid.blocks.push_back(nested);
  desc.task.Only_Heat = GetParam();  // ICCG, or BiCGStab with the incomplete-LU factor
  ElementBlockSpec parent;
  int wall = 0;
  for (int side = 0; side < 6; ++side)
    append(parent.records, wall_record(++wall, "wall", {side / 2 + 1, side % 2 == 0 ? 0 : 6, 1, 6, 1, 6}));
  append(parent.records, grdblk_record(2, 1, {3, 4, 3, 4, 3, 4}));
  parent.counts.wall = 6;
  parent.counts.grdblk = 1;
  parent.counts.max_table_size = 5;
  ElementBlockSpec child;
  child.number = 2;
  child.counts.max_table_size = 5;
  desc.elements.blocks = {parent, child};
  const Captured started = start_up(folder, desc);
  ASSERT_FALSE(started.stopped) << started.out;
  set_wall(1, 1, 0.0);
  set_wall(2, 1, 10.0);
  for (int n = 3; n <= 6; ++n) set_wall(n, 2, 0.0);  // the y and z sides insulate
  for (std::int32_t ib = 1; ib <= 2; ++ib)
    for (auto [a, v] : {std::pair{DoubleArray::rho, 1.2}, std::pair{DoubleArray::lam_GAS, 0.026}}) {
      const PoolView f = Field(a, ib);
      std::fill_n(f.data(), f.size(), static_cast<PoolReal>(v));
    }
  moist_air().Cp_ref = 1005.0;
  const Captured run = capture([] { run_heat(GetParam() ? 3 : 100); });
  ASSERT_FALSE(run.stopped) << run.out;
  for (std::int32_t ib = 1; ib <= 2; ++ib) {
    const ConstPoolView th = Field(DoubleArray::th, ib);
    for (int k = 1; k <= th.nk(); ++k)
      for (int j = 1; j <= th.nj(); ++j)
        for (int i = 1; i <= th.ni(); ++i) ASSERT_TRUE(std::isfinite(double(th(i, j, k)))) << ib << ": " << i << j << k;
  }
  auto linear = [](double x) { return 10.0 * x / 1.5; };
  const ConstPoolView outer = Field(DoubleArray::th, 1), inner = Field(DoubleArray::th, 2);
  // Linear within 2 % of the difference: the interfaces across the flow pair cells whose centres
  // differ along it, which bends the profile slightly near the nested block.
  for (int j : {1, 3})
    for (int i : {1, 2, 5, 6}) {
      EXPECT_NEAR(outer(i, j, j), linear((i - 0.5) * 0.25), 0.2) << i << "," << j;
    }
  for (int i = 2; i <= 5; ++i)
    for (int j = 2; j <= 5; ++j) EXPECT_NEAR(inner(i, j, 3), linear(0.5 + (i - 1.5) * 0.125), 0.2) << i << "," << j;
  // The interfaces conserve heat: the same flow crosses the parent's planes before and after
  // the nested block, and it is k A dT / L.
  auto plane_flow = [&](int i) {
    double q = 0.0;
    for (int k = 1; k <= 6; ++k)
      for (int j = 1; j <= 6; ++j) q += 0.026 * (outer(i + 1, j, k) - outer(i, j, k)) / 0.25 * 0.0625;
    return q;
  };
  // Each row's diagonal and couplings are stored apart in the pool's width (in assembly and
  // again when rows are scaled by capacity), so a row leaks up to a few round-offs of the heat
  // it moves, (row conductance) |T|, and like rows leak alike. Between the two planes lie the
  // parent's cells 2..5 (6 faces of 0.026 * 0.0625 / 0.25 W/K) and the nested block's active
  // cells (6 faces of 0.026 * 0.015625 / 0.125 W/K).
  double moved = 0.0;
  for (int k = 1; k <= 6; ++k)
    for (int j = 1; j <= 6; ++j)
      for (int i = 2; i <= 5; ++i) moved += 6 * 0.0065 * std::abs(double(outer(i, j, k)));
  for (int k = 2; k <= 5; ++k)
    for (int j = 2; j <= 5; ++j)
      for (int i = 2; i <= 5; ++i) moved += 6 * 0.00325 * std::abs(double(inner(i, j, k)));
  EXPECT_NEAR(plane_flow(1), plane_flow(5), pool_tolerance(moved, 1e-6 * plane_flow(1), 3.0));
  EXPECT_NEAR(plane_flow(1), 0.026 * 2.25 * 10.0 / 1.5, 0.02 * 0.39);
}

INSTANTIATE_TEST_SUITE_P(Paths, NestedBlock, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "HeatOnly" : "WithFlow"); });

// Melting between 300 and 310 K, rho c = 1e6 outside the range, latent heat 1e5 J/kg at
// 1000 kg/m3: the solve's step with the apparent capacity at the old temperature is put back on
// the enthalpy curve.
TEST(PhaseChange, TemperatureReturnsToTheEnthalpyCurve) {
  const heat::MeltingCurve m{300.0, 310.0, 1e8, 1e6, 1e6};
  struct Case {
    double T0, T1, expected;
  };
  for (const Case& c : {Case{299.0, 305.0, 300.0 + 5.0 / 11.0}, Case{290.0, 295.0, 295.0}, Case{320.0, 321.0, 321.0}})
    EXPECT_NEAR(heat::PCM_Temperature(m, c.T0, c.T1, 1e6), c.expected, 1e-9) << c.T0 << " -> " << c.T1;
  // Inside the range the apparent capacity carries the latent heat: a step there stays on the branch.
  EXPECT_NEAR(heat::PCM_Temperature(m, 302.0, 304.0, 1.1e7), 304.0, 1e-9);
  // A solid and a liquid of different capacities keep a temperature on their own branch.
  const heat::MeltingCurve uneven{300.0, 310.0, 1e8, 2e6, 1e6};
  EXPECT_NEAR(heat::PCM_Temperature(uneven, 320.0, 325.0, 1e6), 325.0, 1e-9);
  EXPECT_NEAR(heat::PCM_Temperature(uneven, 280.0, 285.0, 2e6), 285.0, 1e-9);
}

// Block 1's couplings across a cyclic pair of sides stay out of the factor: the first cell of
// the periodic axis gets no lower factor toward the ghost layer and its pivot no fill-in from
// it; the matrix keeps them.
TEST(Milu, CyclicCouplingsOfBlockOneStayOutOfTheFactor) {
  reset_task();  // the task an earlier test of the program left decides which arrays exist
  const DoubleArray lower[3] = {DoubleArray::awh, DoubleArray::ash, DoubleArray::adh};
  const DoubleArray factors[3] = {DoubleArray::bwh, DoubleArray::bsh, DoubleArray::buh};
  for (int axis = 0; axis < 3; ++axis) {
    SCOPED_TRACE(axis);
    TestModel().box({5, 4, 3}).build();
    heat::Make_Current(1);
    CyclicStore& cy = cyclics();
    cy.periodicX = axis == 0, cy.periodicY = axis == 1, cy.periodicZ = axis == 2;
    // Every coupling -1, in the ghost layers too, so a coupling across the sides would show.
    for (DoubleArray a : {DoubleArray::awh, DoubleArray::aeh, DoubleArray::ash, DoubleArray::anh, DoubleArray::adh,
                          DoubleArray::auh})
      std::fill_n(Field(a).data(), Field(a).size(), PoolReal(-1));
    const PoolView ap = Field(DoubleArray::aph);
    std::fill_n(ap.data(), ap.size(), PoolReal(6.5));
    heat::PRECONDMILU();
    const ConstPoolView d = Field(DoubleArray::bph), l = Field(factors[axis]), a = Field(lower[axis]);
    const int n[3] = {ap.ni(), ap.nj(), ap.nk()};
    for (int q = 1; q <= n[(axis + 2) % 3]; ++q)
      for (int p = 1; p <= n[(axis + 1) % 3]; ++p) {
        int c[3];
        c[axis] = 1, c[(axis + 1) % 3] = p, c[(axis + 2) % 3] = q;
        EXPECT_EQ(l(c[0], c[1], c[2]), 0.0) << p << " " << q;
        EXPECT_EQ(a(c[0], c[1], c[2]), -1.0) << "the matrix keeps its coupling";
      }
    // The corner cell (1,1,1): its pivot sees the two other axes' ghost cells only, each with
    // its coupling toward the cell and the fill share of its two other upper couplings (all -1).
    const int others = 2;
    double expected = 6.5;
    for (int o = 1; o <= others; ++o) {
      int g[3] = {1, 1, 1};
      g[(axis + o) % 3] = 0;
      expected -= -1.0 / d(g[0], g[1], g[2]) * (-1.0 - 2.0 * heat::kMiluFillShare);
    }
    EXPECT_NEAR(d(1, 1, 1), expected, 1e-6 * expected);
  }
  cyclics().periodicX = cyclics().periodicY = cyclics().periodicZ = false;
}

// The factor puts back its share of the fill-in it drops: L U 1 - A 1 is (1 - share) times
// the dropped fill's row sum (the full share keeps every row sum, the plain factor none), and
// it does not depend on the thread count.
TEST(Milu, FactorPutsBackItsShareOfTheFillAndIgnoresTheThreadCount) {
  const heat_behaviour_test::TeamsFrom teams(0);
  reset_task();
  TestModel().box({24, 18, 16}).build();
  heat::Make_Current(1);
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> coupling(-1.0, -0.1);
  const std::array<DoubleArray, 6> nb = {DoubleArray::awh, DoubleArray::aeh, DoubleArray::ash,
                                         DoubleArray::anh, DoubleArray::adh, DoubleArray::auh};
  const PoolView ap = Field(DoubleArray::aph);
  const int ni = ap.ni(), nj = ap.nj(), nk = ap.nk();
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        double sum = 0.0;
        for (DoubleArray a : nb) {
          const double v = coupling(gen);
          Field(a)(i, j, k) = static_cast<PoolReal>(v);
          sum -= v;
        }
        ap(i, j, k) = static_cast<PoolReal>(sum + 0.5);
      }
  auto factor = [&](int threads, double share) {
    omp_set_num_threads(threads);
    heat::PRECONDMILU(share);
    std::vector<double> out;
    for (DoubleArray a : {DoubleArray::bph, DoubleArray::bwh, DoubleArray::bsh, DoubleArray::buh}) {
      const ConstPoolView f = Field(a);
      out.insert(out.end(), f.data(), f.data() + f.size());
    }
    return out;
  };
  const int saved = omp_get_max_threads();
  for (const double share : {heat::kMiluFillShare, 0.9, 0.0}) {
    SCOPED_TRACE(share);
    const std::vector<double> one = factor(1, share), four = factor(4, share);
    EXPECT_EQ(one, four);

    const ConstPoolView d = Field(DoubleArray::bph), lw = Field(DoubleArray::bwh), ls = Field(DoubleArray::bsh),
                        lb = Field(DoubleArray::buh), ae = Field(DoubleArray::aeh), an = Field(DoubleArray::anh),
                        at = Field(DoubleArray::auh);
    auto u1 = [&](int i, int j, int k) { return double(d(i, j, k)) + ae(i, j, k) + an(i, j, k) + at(i, j, k); };
    double worst = 0.0, least_fill = 1e30;
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i) {
          const double lu = u1(i, j, k) + lw(i, j, k) * u1(i - 1, j, k) + ls(i, j, k) * u1(i, j - 1, k) +
                            lb(i, j, k) * u1(i, j, k - 1);
          double a = ap(i, j, k);
          for (DoubleArray n : nb) a += Field(n)(i, j, k);
          // The fill-in: each lower factor times its neighbour's upper couplings away from the cell.
          const double fill = lw(i, j, k) * (double(an(i - 1, j, k)) + at(i - 1, j, k)) +
                              ls(i, j, k) * (double(ae(i, j - 1, k)) + at(i, j - 1, k)) +
                              lb(i, j, k) * (double(ae(i, j, k - 1)) + an(i, j, k - 1));
          if (i > 1 && j > 1 && k > 1) least_fill = std::min(least_fill, std::abs(fill));
          worst = std::max(worst, std::abs(lu - a - (1.0 - share) * fill) / std::abs(double(ap(i, j, k))));
        }
    EXPECT_GT(least_fill, 1e-3) << "every inner row drops fill-in";
    EXPECT_LT(worst, sizeof(PoolReal) == 4 ? 1e-5 : 1e-12);
  }
  omp_set_num_threads(saved);
}

// The factor sets every cell of its arrays itself: what they held before (here not numbers)
// changes no bit of it, ghost layers included, against arrays filled whole with pivot 1 and no
// lower factor first. A block of one layer coupling nothing across it takes the five-point
// sweep, which leaves the b entries to the start.
TEST(Milu, FactorDoesNotDependOnWhatItsArraysHeld) {
  for (const std::array<int, 3> shape : {std::array<int, 3>{7, 5, 4}, std::array<int, 3>{7, 5, 1}}) {
    SCOPED_TRACE(shape[2]);
    reset_task();
    TestModel().box(shape).build();
    heat::Make_Current(1);
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> coupling(-1.0, -0.1);
    const bool one_layer = shape[2] == 1;
    const PoolView ap = Field(DoubleArray::aph);
    for (DoubleArray a : {DoubleArray::awh, DoubleArray::aeh, DoubleArray::ash, DoubleArray::anh, DoubleArray::adh,
                          DoubleArray::auh}) {
      const PoolView c = Field(a);
      const bool across = a == DoubleArray::adh || a == DoubleArray::auh;
      for (PoolReal& v : c.span()) v = one_layer && across ? PoolReal(0) : static_cast<PoolReal>(coupling(gen));
    }
    for (PoolReal& v : ap.span()) v = static_cast<PoolReal>(6.5);
    const std::array<DoubleArray, 4> factor = {DoubleArray::bph, DoubleArray::bwh, DoubleArray::bsh, DoubleArray::buh};
    auto factored_from = [&](PoolReal pivot, PoolReal lower) {
      for (DoubleArray a : factor) {
        const PoolView f = Field(a);
        std::fill_n(f.data(), f.size(), a == DoubleArray::bph ? pivot : lower);
      }
      heat::PRECONDMILU();
      std::vector<PoolReal> out;
      for (DoubleArray a : factor) out.insert(out.end(), Field(a).data(), Field(a).data() + Field(a).size());
      return out;
    };
    const PoolReal nan = std::numeric_limits<PoolReal>::quiet_NaN();
    const std::vector<PoolReal> whole = factored_from(PoolReal(1), PoolReal(0)), junk = factored_from(nan, nan);
    ASSERT_EQ(whole.size(), junk.size());
    EXPECT_EQ(0, std::memcmp(whole.data(), junk.data(), whole.size() * sizeof(PoolReal)));
    EXPECT_EQ(Field(DoubleArray::bph)(0, 1, 1), PoolReal(1));
    if (one_layer) EXPECT_EQ(Field(DoubleArray::buh)(2, 2, 1), PoolReal(0));
    EXPECT_NE(Field(DoubleArray::bwh)(2, 2, 1), PoolReal(0)) << "an interior factor is written";
  }
}

// Every entry of the factor is the one the recurrence gives written plainly, cell after cell in
// sweep order from the matrix's values (each sum in doubles in the order of the factor's
// design), to the bit: three-dimensional, one layer coupling nothing across it (five-point),
// a share of the fill below one, and block 1's cyclic sides, each axis.
TEST(Milu, EveryEntryIsThePlainRecurrencesToTheBit) {
  struct Case {
    std::array<int, 3> shape;
    double share;
    int periodic;  // -1 none, else the axis
  };
  for (const Case c : {Case{{9, 7, 5}, heat::kMiluFillShare, -1}, Case{{9, 7, 5}, 0.9, -1},
                       Case{{9, 7, 1}, heat::kMiluFillShare, -1}, Case{{6, 5, 4}, heat::kMiluFillShare, 0},
                       Case{{6, 5, 4}, heat::kMiluFillShare, 1}, Case{{6, 5, 4}, heat::kMiluFillShare, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.shape[0] << "x" << c.shape[1] << "x" << c.shape[2] << " share " << c.share
                                      << " periodic " << c.periodic);
    reset_task();
    TestModel().box(c.shape).build();
    heat::Make_Current(1);
    CyclicStore& cy = cyclics();
    cy.periodicX = c.periodic == 0, cy.periodicY = c.periodic == 1, cy.periodicZ = c.periodic == 2;
    std::mt19937 gen(31);
    std::uniform_real_distribution<double> coupling(-1.0, -0.1);
    const bool one_layer = c.shape[2] == 1;
    for (DoubleArray a : {DoubleArray::awh, DoubleArray::aeh, DoubleArray::ash, DoubleArray::anh, DoubleArray::adh,
                          DoubleArray::auh}) {
      const bool across = a == DoubleArray::adh || a == DoubleArray::auh;
      for (PoolReal& v : Field(a).span()) v = one_layer && across ? PoolReal(0) : static_cast<PoolReal>(coupling(gen));
    }
    for (PoolReal& v : Field(DoubleArray::aph).span()) v = static_cast<PoolReal>(6.5 + coupling(gen));
    heat::PRECONDMILU(c.share);

    const ConstPoolView ap = Field(DoubleArray::aph), aw = Field(DoubleArray::awh), ae = Field(DoubleArray::aeh),
                        as = Field(DoubleArray::ash), an = Field(DoubleArray::anh), ab = Field(DoubleArray::adh),
                        at = Field(DoubleArray::auh);
    const int ni = ap.ni(), nj = ap.nj(), nk = ap.nk();
    const double f = c.share;
    std::vector<PoolReal> d(static_cast<std::size_t>(ap.size()), PoolReal(1)), w(d.size(), 0), s(d.size(), 0),
        b(d.size(), 0);
    auto at_ = [&](std::vector<PoolReal>& v, int i, int j, int k) -> PoolReal& {
      return v[static_cast<std::size_t>(ap.index(i, j, k))];
    };
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i) {
          const double lw = i > 1 || c.periodic != 0 ? double(aw(i, j, k)) / at_(d, i - 1, j, k) : 0.0;
          const double ls = j > 1 || c.periodic != 1 ? double(as(i, j, k)) / at_(d, i, j - 1, k) : 0.0;
          double piv = double(ap(i, j, k));
          if (one_layer) {
            piv = piv - lw * (double(ae(i - 1, j, k)) + f * double(an(i - 1, j, k))) -
                  ls * (double(an(i, j - 1, k)) + f * double(ae(i, j - 1, k)));
          } else {
            const double lb = k > 1 || c.periodic != 2 ? double(ab(i, j, k)) / at_(d, i, j, k - 1) : 0.0;
            piv = piv - lw * (double(ae(i - 1, j, k)) + f * (double(an(i - 1, j, k)) + double(at(i - 1, j, k)))) -
                  ls * (double(an(i, j - 1, k)) + f * (double(ae(i, j - 1, k)) + double(at(i, j - 1, k)))) -
                  lb * (double(at(i, j, k - 1)) + f * (double(ae(i, j, k - 1)) + double(an(i, j, k - 1))));
            at_(b, i, j, k) = static_cast<PoolReal>(lb);
          }
          at_(w, i, j, k) = static_cast<PoolReal>(lw);
          at_(s, i, j, k) = static_cast<PoolReal>(ls);
          at_(d, i, j, k) = static_cast<PoolReal>(piv);
        }
    const std::array<std::pair<DoubleArray, const std::vector<PoolReal>*>, 4> wanted = {
        {{DoubleArray::bph, &d}, {DoubleArray::bwh, &w}, {DoubleArray::bsh, &s}, {DoubleArray::buh, &b}}};
    for (const auto& [array, want] : wanted) {
      const ConstPoolView got = Field(array);
      for (int k = 1; k <= nk; ++k)
        for (int j = 1; j <= nj; ++j)
          for (int i = 1; i <= ni; ++i) {
            const PoolReal g = got(i, j, k), e = (*want)[static_cast<std::size_t>(ap.index(i, j, k))];
            ASSERT_EQ(0, std::memcmp(&g, &e, sizeof g))
                << static_cast<int>(array) << " at " << i << "," << j << "," << k << ": " << g << " against " << e;
          }
    }
  }
  cyclics().periodicX = cyclics().periodicY = cyclics().periodicZ = false;
}

// The specific heat of cell m of a line is the cell's own region's (the line along x through
// (j, k) = (a, b), along y through (i, k), along z through (i, j)), and the main medium's on a
// block without regions.
TEST(MediumCp, LineCellTakesItsOwnRegionsSpecificHeat) {
  reset_task();
  const std::array<int, 3> n = {4, 5, 6};
  TestModel().box(n).count(&GridBlock::N_REGION, 1, 1).build();
  heat::Make_Current(1);
  RegionStore& r = regions();
  // An uneven box of gas, so that a cell's indices taken in another order fall outside it.
  r.iMin(1, 1) = 2, r.iMax(1, 1) = 3, r.jMin(1, 1) = 1, r.jMax(1, 1) = 2, r.kMin(1, 1) = 4, r.kMax(1, 1) = 6;
  r.mType_REGION(1, 1) = 1;
  r.Cp_REGION(1, 1) = 1234.5;
  const heat::HeatBlock h = heat::HeatBlock::current();
  const heat::MediumCp cp;
  int in_region = 0;
  for (int d = 1; d <= 3; ++d) {
    const int na = d == 1 ? n[1] : n[0], nb = d == 3 ? n[1] : n[2];
    for (int b = 1; b <= nb; ++b)
      for (int a = 1; a <= na; ++a)
        for (int m = 1; m <= n[static_cast<std::size_t>(d - 1)]; ++m) {
          const std::array<int, 3> c = d == 1 ? std::array<int, 3>{m, a, b}
                                       : d == 2 ? std::array<int, 3>{a, m, b}
                                                : std::array<int, 3>{a, b, m};
          const bool inside = c[0] >= 2 && c[0] <= 3 && c[1] <= 2 && c[2] >= 4;
          in_region += inside;
          EXPECT_EQ(cp.at(h, d, m, a, b), inside ? 1234.5 : Medium_CpMain()) << d << ": " << m << " " << a << " " << b;
        }
  }
  EXPECT_EQ(in_region, 3 * 12);
  EXPECT_NE(Medium_CpMain(), 1234.5);
  grid().N_REGION[1] = 0;
  const heat::MediumCp main_only;
  EXPECT_EQ(main_only.at(h, 2, 3, 2, 5), Medium_CpMain());
}

TEST(Threads, TemperaturesAfterTwentyPassesDoNotDependOnTheThreadCount) {
  const heat_behaviour_test::TeamsFrom teams(0);
  std::vector<std::vector<double>> runs;
  const int saved = omp_get_max_threads();
  // Exactly the threads asked for, whatever else the machine runs.
  const bool follows = linear::team_follows_load();
  linear::team_follows_load() = false;
  for (int threads : {1, 2, 8}) {
    omp_set_num_threads(threads);
    RunFolder folder;
    ASSERT_TRUE(heat_behaviour_test::start_heated_cube(folder));
    capture([] { run_heat(20); });
    const ConstPoolView t = Field(DoubleArray::th, 1);
    runs.emplace_back(t.data(), t.data() + t.size());
  }
  omp_set_num_threads(saved);
  linear::team_follows_load() = follows;
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_EQ(runs[0], runs[2]);
}

// A block below the size at which the flow step takes teams gets none in the heat step either:
// a team there did the same work in the same seconds while its other threads spun between the
// step's regions (or were woken for slivers of work), taking processors from whatever else the
// machine ran. On four threads the passes run on the calling thread alone.
TEST(Threads, ASmallBlockOnFourThreadsRunsOnTheCallingThread) {
  const heat_behaviour_test::TeamsFrom teams(linear::kMinParallelCells);
  const int saved = omp_get_max_threads();
  const bool follows = linear::team_follows_load();
  linear::team_follows_load() = false;
  omp_set_num_threads(4);
  RunFolder folder;
  ASSERT_TRUE(heat_behaviour_test::start_heated_cube(folder));
  // The start-up's own regions leave their threads spinning a while: passes until they sleep.
  for (const auto start = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - start < std::chrono::milliseconds(200);)
    capture([] { run_heat(2); });
  const heat_behaviour_test::ProcessorUse before;
  capture([] { run_heat(20); });
  const heat_behaviour_test::ProcessorUse after;
  omp_set_num_threads(saved);
  linear::team_follows_load() = follows;
  const double own = after.own - before.own, others = after.others - before.others;
  EXPECT_LT(others, 0.05 * own + 0.002) << "this thread " << own << " s, the others " << others << " s";
}

// The box of a kind's cells from a block's planes in shares on four threads is the box one walk
// gives: cells in the first and the last ghost plane, a row's first and last cell apart from the
// plane that sets the box's k range, and no cell of the kind at all.
TEST(CellBox, PlanesInSharesGiveTheBoxOfOneWalk) {
  constexpr int ni = 30, nj = 30, nk = 20;
  std::vector<std::int32_t> codes(static_cast<std::size_t>(ni + 2) * (nj + 2) * (nk + 2), 0);
  std::vector<PoolReal> values(codes.size());
  heat::HeatBlock h;
  h.ni = ni, h.nj = nj, h.nk = nk;
  h.view = PoolView(values.data(), ni, nj, nk);
  h.code = codes.data();
  const CodeWord solid = Make_Code(kCellSolid, 1);
  struct Case {
    const char* name;
    std::vector<std::array<int, 3>> cells;
    std::array<int, 3> lo, hi;
  };
  const Case cases[] = {
      {"the ghost planes", {{5, 6, 0}, {9, 3, 21}}, {5, 3, 0}, {9, 6, 21}},
      {"a row's ends in one share, the k range in others", {{2, 30, 10}, {31, 30, 10}, {7, 7, 3}, {8, 8, 17}},
       {2, 7, 3}, {31, 30, 17}},
  };
  const int saved = omp_get_max_threads();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::fill(codes.begin(), codes.end(), 0);
    for (const auto& at : c.cells) codes[static_cast<std::size_t>(h.at(at[0], at[1], at[2]))] = solid;
    for (int threads : {1, 4}) {
      omp_set_num_threads(threads);
      const heat::CellBox box = heat::Kind_CellBox(h, kCellSolid);
      EXPECT_EQ(box.lo, c.lo) << threads;
      EXPECT_EQ(box.hi, c.hi) << threads;
      EXPECT_TRUE(heat::Kind_CellBox(h, kCellPorous).empty()) << threads;
    }
  }
  omp_set_num_threads(saved);
}

}  // namespace
}  // namespace solver::testing
