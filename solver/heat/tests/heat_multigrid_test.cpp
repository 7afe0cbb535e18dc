// The heat step on the multigrid heat set of "amg.in": the slab between fixed temperatures is
// linear and carries k A dT / L, on the heat-only path and with flow; on a model with cyclic
// boundaries the multigrid heat set gives the temperatures of the Krylov solvers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

#include "elements/medium_density.hpp"
#include "elements/porous.hpp"
#include "linear/amg_hypre.hpp"
#include "systems/pool_systems.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "testing/amg_input.hpp"
#include "testing/heat_case.hpp"

namespace solver::testing {
namespace {

constexpr double kL = 0.1, kSide = 0.01, kLam = 200.0;

class Multigrid : public ::testing::TestWithParam<bool> {};

TEST_P(Multigrid, HeatSetSolvesTheSlab) {
  const int n = 20;
  const numkit::testing::WorkingFolder work("heat-amg");
  std::ofstream("amg.in") << amg_set("F", "F") + amg_set("T", "T") + amg_set("F", "F");
  RunFolder folder;
  HeatCase c({n, 2, 2}, {kL, kSide, kSide});
  c.description().task.Only_Heat = GetParam();
  c.solid({1, n, 1, 2, 1, 2}).wall({1, 0, 1, 2, 1, 2}).wall({1, n, 1, 2, 1, 2}).adiabatic_sides();
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  ASSERT_TRUE(Amg_HeatOn());
  set_wall(1, 1, 0.0);
  set_wall(2, 1, 10.0);
  const int solves_before = amg::amg_stats().solves;
  const Captured run = capture([] { run_heat(GetParam() ? 3 : 80); });
  ASSERT_FALSE(run.stopped) << run.out;
  // The heat matrix repeats once the step's time scale has settled (at once when only heat is
  // solved): those solves keep the hierarchy of the last set-up.
  const int solves = amg::amg_stats().solves - solves_before;
  EXPECT_EQ(solves, GetParam() ? 3 : 80);
  if (GetParam())
    EXPECT_EQ(Amg_Setups(2), 1);
  else
    EXPECT_LT(Amg_Setups(2), solves / 2);
  for (int i = 1; i <= n; ++i)
    EXPECT_NEAR(Field(DoubleArray::th, 1)(i, 1, 1), 10.0 * (i - 0.5) / n, 0.01) << "cell " << i;
  double q = 0.0;
  for (int j = 1; j <= 2; ++j)
    for (int k = 1; k <= 2; ++k) q -= Field(DoubleArray::cond_X, 1)(n / 2, j, k) * 0.25 * kSide * kSide;
  const double Q = kLam * kSide * kSide * 10.0 / kL;
  EXPECT_NEAR(q, Q, 0.005 * Q);
  Amg_Destroy();
}

INSTANTIATE_TEST_SUITE_P(Paths, Multigrid, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "HeatOnly" : "WithFlow"); });

// ---- cyclic boundaries ------------------------------------------------------------------

// The temperatures of row (j, k) = (1, 1) and of the whole interior after a run, and what the
// run printed; `multigrid` writes the heat set of "amg.in" into the run's folder.
struct CyclicRun {
  bool stopped = false;
  std::string out;
  std::vector<double> line, all;
  double wall_out = 0.0;  // heat leaving through the y = 0 side (W)
};

template <class Build, class Prepare>
CyclicRun run_cyclic(bool multigrid, int passes, Build build, Prepare prepare) {
  const numkit::testing::WorkingFolder work(multigrid ? "heat-amg-cyclic" : "heat-krylov-cyclic");
  if (multigrid) std::ofstream("amg.in") << amg_set("F", "F") + amg_set("T", "T") + amg_set("F", "F");
  RunFolder folder;
  HeatCase c = build();
  CyclicRun r;
  const Captured started = c.start(folder);
  if (started.stopped || Amg_HeatOn() != multigrid) {
    r.stopped = true;
    r.out = started.out;
    Amg_Destroy();
    return r;
  }
  task().Prec_heat = 1e-12;  // the Krylov reference solved to round-off
  prepare();
  const Captured run = capture([&] { run_heat(passes); });
  r.stopped = run.stopped;
  r.out = run.out;
  const ConstPoolView th = Field(DoubleArray::th, 1), qy = Field(DoubleArray::cond_Y, 1);
  const int ni = th.ni(), nj = th.nj(), nk = th.nk();
  for (int i = 1; i <= ni; ++i) r.line.push_back(th(i, 1, 1));
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) r.all.push_back(th(i, j, k));
  const BlockMetrics& m = grid().metrics[1];
  for (int k = 1; k <= nk; ++k)
    for (int i = 1; i <= ni; ++i) r.wall_out -= qy(i, 0, k) * m.dx[i] * m.dz[k];
  Amg_Destroy();
  return r;
}

// Largest difference of two runs' temperatures over the largest magnitude of the reference.
double relative_gap(const std::vector<double>& a, const std::vector<double>& ref) {
  double gap = 0.0, size = 0.0;
  for (std::size_t p = 0; p < ref.size() && p < a.size(); ++p) {
    gap = std::max(gap, std::abs(a[p] - ref[p]));
    size = std::max(size, std::abs(ref[p]));
  }
  return a.size() == ref.size() && size > 0.0 ? gap / size : 1.0;
}

// A sine mode along a periodic bar (CYCLIC ends along x, 32 cells over L) decays as
// exp(-alpha k^2 t), k = 2 pi / L, on the multigrid heat set as on the Krylov path of the same
// system (ICCG heat-only, BiCGStab with flow), the two within 1e-6 of each other.
struct CyclicBar {
  const char* name;
  bool porous;
  bool heat_only;
};

class MultigridPeriodicDecay : public ::testing::TestWithParam<CyclicBar> {};

TEST_P(MultigridPeriodicDecay, SineModeDecaysAsOnTheKrylovPath) {
  const CyclicBar& bar = GetParam();
  const int n = 32, steps = 50;
  const double L = 0.1, A = 5.0;
  double alpha = kLam / (2700.0 * 900.0);
  auto build = [&] {
    HeatCase c({n, 2, 2}, {L, kSide, kSide});
    c.description().task.Only_Heat = bar.heat_only;
    c.description().task.steady = false;
    c.description().task.StopTime = 1e6;
    if (bar.porous)
      c.porous({1, n, 1, 2, 1, 2});
    else
      c.solid({1, n, 1, 2, 1, 2});
    c.cyclic(1).adiabatic_sides();
    return c;
  };
  const double k = 2.0 * M_PI / L;
  auto prepare = [&] {
    if (bar.porous) {
      Select_Block(1);
      grid().CurBlock = 1;
      const double kpp = porous().kpp_POROUS(1, 1);
      alpha = GetLamPorous(1, 1, 0.0) /
              (Porous_Cp(1, 0.0) * (1.0 - kpp) * Porous_Density(1, 0.0) + Medium_CpMain() * kpp * 1.2);
    }
    task().Tau = 1.0 / (alpha * k * k) / 100.0;
    const PoolView th = Field(DoubleArray::th, 1);
    const FieldView<double> r8 = ThR8Field(1);
    for (int kk = 0; kk <= 3; ++kk)
      for (int j = 0; j <= 3; ++j)
        for (int i = 1; i <= n; ++i) {
          const double T = A * std::sin(k * (i - 0.5) * L / n);
          th(i, j, kk) = static_cast<PoolReal>(T);
          r8(i, j, kk) = T;
        }
  };
  const CyclicRun ref = run_cyclic(false, steps, build, prepare);
  ASSERT_FALSE(ref.stopped) << ref.out;
  const CyclicRun amg = run_cyclic(true, steps, build, prepare);
  ASSERT_FALSE(amg.stopped) << amg.out;
  EXPECT_NE(amg.out.find("AMG"), std::string::npos) << amg.out;
  const double expected = A * std::exp(-steps / 100.0);
  double mean = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double x = (i - 0.5) * L / n;
    EXPECT_NEAR(amg.line[static_cast<std::size_t>(i - 1)], expected * std::sin(k * x), 0.01 * expected) << "cell " << i;
    mean += amg.line[static_cast<std::size_t>(i - 1)] / n;
  }
  EXPECT_NEAR(mean, 0.0, 1e-6 * A);
  EXPECT_LT(relative_gap(amg.all, ref.all), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Bars, MultigridPeriodicDecay,
                         ::testing::Values(CyclicBar{"SolidHeatOnly", false, true}, CyclicBar{"SolidWithFlow", false, false},
                                           CyclicBar{"PorousHeatOnly", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A heated solid between the two halves of a porous body that meet across the cyclic boundary,
// cooled by a wall under part of the solid: the heat reaches the wall both directly and around
// the loop through the porous body. The multigrid solve agrees with the Krylov one, the wall
// takes the source's heat, and the porous body carries the same heat across the cyclic face as
// across its inner faces (without the wrap-around its two halves would be dead ends).
class MultigridCyclicPorous : public ::testing::TestWithParam<bool> {};

TEST_P(MultigridCyclicPorous, HeatGoesAroundTheLoopAsOnTheKrylovPath) {
  const bool heat_only = GetParam();
  const int n = 8;
  const double Q = 2.0;
  auto build = [&] {
    HeatCase c({n, 2, 2}, {0.08, kSide, kSide});
    c.description().task.Only_Heat = heat_only;
    c.porous({1, 2, 1, 2, 1, 2}).porous({7, 8, 1, 2, 1, 2}).solid({3, 6, 1, 2, 1, 2}).heat_source({5, 6, 1, 2, 1, 2}, Q);
    // The y = 0 side: held at 0 under i = 3, 4, without flux elsewhere.
    c.wall({2, 0, 1, 2, 3, 4}).wall({2, 0, 1, 2, 1, 2}, 2, 0.0).wall({2, 0, 1, 2, 5, 8}, 2, 0.0);
    c.cyclic(1).symmetry(2, true).symmetry(3, false).symmetry(3, true);
    return c;
  };
  auto prepare = [] { set_wall(1, 1, 0.0); };
  const int passes = heat_only ? 3 : 200;
  const CyclicRun ref = run_cyclic(false, passes, build, prepare);
  ASSERT_FALSE(ref.stopped) << ref.out;
  const CyclicRun amg = run_cyclic(true, passes, build, prepare);
  ASSERT_FALSE(amg.stopped) << amg.out;
  // With flow the rows are stored divided by the heat capacity in 4-byte pools: the steady
  // state of either path carries about 1e-6 of that rounding.
  EXPECT_LT(relative_gap(amg.all, ref.all), heat_only ? 1e-6 : 3e-6);
  EXPECT_NEAR(amg.wall_out, Q, 0.005 * Q);
  // The porous body takes no heat on its way from the solid at i = 6 round to the solid at
  // i = 3: the same heat crosses each of its faces, the cyclic one (i = 8 to 1) included, and
  // with equal cells the mean temperature drops alike across each.
  std::array<double, n> mean{};
  for (std::size_t p = 0; p < amg.all.size(); ++p) mean[p % n] += amg.all[p] / 4.0;
  const double inner = 0.5 * ((mean[6] - mean[7]) + (mean[0] - mean[1]));
  EXPECT_GT(inner, 0.0);
  EXPECT_NEAR(mean[7] - mean[0], inner, 0.1 * inner);
}

INSTANTIATE_TEST_SUITE_P(Paths, MultigridCyclicPorous, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "HeatOnly" : "WithFlow"); });

// A cut cell's nodes keep no link across the model's boundary, so the multigrid heat set
// cannot close a cyclic side that holds one: such a model stops; cut cells elsewhere run.
struct CutCellPlace {
  const char* name;
  int i, j, k;
  bool refused;
};

class MultigridCyclicCutCell : public ::testing::TestWithParam<CutCellPlace> {};

TEST_P(MultigridCyclicCutCell, RefusedOnlyOnACyclicSide) {
  const CutCellPlace& place = GetParam();
  const double h = 0.01;
  const numkit::testing::WorkingFolder work("heat-amg-cyclic-cut");
  std::ofstream("amg.in") << amg_set("F", "F") + amg_set("T", "T") + amg_set("F", "F");
  RunFolder folder;
  HeatCase c({6, 3, 3}, {6 * h, 3 * h, 3 * h});
  c.description().task.Only_Heat = true;
  const int i = place.i, j = place.j, k = place.k;
  c.description().hybrid =
      HybridSpec{{closed_box_cell(1, i, j, k, {(i - 1) * h, (j - 1) * h, (k - 1) * h}, {i * h, j * h, k * h})}, {}, {}};
  c.cyclic(1).adiabatic_sides();
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  ASSERT_TRUE(Amg_HeatOn());
  const Captured run = capture([] { run_heat(1); });
  Amg_Destroy();
  EXPECT_EQ(run.stopped, place.refused) << run.out;
  const bool told = run.out.find(" Cut cells on a cyclic boundary are not supported by the multigrid heat system") !=
                    std::string::npos;
  EXPECT_EQ(told, place.refused) << run.out;
  if (place.refused) {
    EXPECT_NE(run.out.find(" >>>>> Internal solver error #  73"), std::string::npos) << run.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Places, MultigridCyclicCutCell,
                         ::testing::Values(CutCellPlace{"LowCyclicSide", 1, 2, 2, true},
                                           CutCellPlace{"HighCyclicSide", 6, 2, 2, true},
                                           CutCellPlace{"SideThatIsNotCyclic", 3, 1, 2, false},
                                           CutCellPlace{"Inside", 3, 2, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace solver::testing
