// The run-facing solvers on synthetic matrices written into the pools: two blocks joined by a
// zonal interface, solved by cg13 and by the multigrid path with "amg.in".
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "codes/code_word.hpp"
#include "core/run_module.hpp"
#include "elements/zonal_lists.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "linear/amg_params.hpp"
#include "linear/multigrid_rule.hpp"
#include "numkit/ic13_kernels.hpp"
#include "numkit/ilu_kernels.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "state/file_table.hpp"
#include "state/profile_timers.hpp"
#include "state/task_params.hpp"
#include "stores/hybrid_cells.hpp"
#include "systems/pool_systems.hpp"
#include "testing/amg_input.hpp"
#include "testing/flow_case.hpp"
#include "testing/pool_tolerance.hpp"
#include "testing/test_model.hpp"

namespace lin = solver::linear;
using namespace solver;
using solver::testing::amg_set;
using solver::testing::solve_tolerance;

namespace {

constexpr int kN1 = 5, kN2 = 4, kNj = 4, kNk = 3;
constexpr double kH = 0.1;

std::vector<double> faces(int n, double start) {
  std::vector<double> f;
  for (int i = 0; i <= n; ++i) f.push_back(start + i * kH);
  return f;
}

double exact(int gi, int j, int k) { return std::sin(0.4 * gi + 0.3) * (1.0 + 0.2 * j) + 0.1 * k * k; }

PoolView pool(DoubleArray a, int ib) { return Field(a, ib); }

// Two blocks side by side in x; the seven-point Laplacian of the whole box written into the
// pressure arrays (and the heat arrays) of each block, the coupling across the interface into
// the zonal lists; RHS_bb = A u for the manufactured u.
void build_two_blocks() {
  solver::testing::TestModel({{faces(kN1, 0.0), faces(kNj, 0.0), faces(kNk, 0.0)},
                               {faces(kN2, kN1 * kH), faces(kNj, 0.0), faces(kNk, 0.0)}}).build();
  reset_zonal();
  Allocate_ZonalTables(2);
  AllocateGrdblks();
  Block_Record(1).gType = 1;
  Block_Record(2).gType = 1;
  const double g = kH;
  const int nis[3] = {0, kN1, kN2};
  for (int ib = 1; ib <= 2; ++ib) {
    const int ni = nis[ib];
    auto ap = pool(DoubleArray::ap, ib), aw = pool(DoubleArray::aw, ib), as = pool(DoubleArray::as, ib),
         au = pool(DoubleArray::au, ib);
    for (int k = 1; k <= kNk; ++k)
      for (int j = 1; j <= kNj; ++j)
        for (int i = 1; i <= ni; ++i) {
          aw(i, j, k) = i > 1 ? -g : 0.0;
          as(i, j, k) = j > 1 ? -g : 0.0;
          au(i, j, k) = k > 1 ? -g : 0.0;
          const bool interface_low = ib == 2 && i == 1, interface_high = ib == 1 && i == ni;
          double d = 0;
          d += (i > 1 || interface_low) ? g : 2 * g;
          d += (i < ni || interface_high) ? g : 2 * g;
          for (int idx : {j, k}) d += (idx > 1 ? g : 2 * g);
          d += (j < kNj ? g : 2 * g) + (k < kNk ? g : 2 * g);
          ap(i, j, k) = d;
          pool(DoubleArray::rho, ib)(i, j, k) = 1.0;
        }
    // Heat arrays: the same matrix with its upper couplings stored at the cell.
    auto aph = pool(DoubleArray::aph, ib), awh = pool(DoubleArray::awh, ib), ash = pool(DoubleArray::ash, ib),
         adh = pool(DoubleArray::adh, ib), aeh = pool(DoubleArray::aeh, ib), anh = pool(DoubleArray::anh, ib),
         auh = pool(DoubleArray::auh, ib);
    for (int k = 1; k <= kNk; ++k)
      for (int j = 1; j <= kNj; ++j)
        for (int i = 1; i <= ni; ++i) {
          aph(i, j, k) = ap(i, j, k);
          awh(i, j, k) = aw(i, j, k);
          ash(i, j, k) = as(i, j, k);
          adh(i, j, k) = au(i, j, k);
          aeh(i, j, k) = i < ni ? -g : 0.0;
          anh(i, j, k) = j < kNj ? -g : 0.0;
          auh(i, j, k) = k < kNk ? -g : 0.0;
        }
    Factor_IC13(Field(DoubleArray::ap, ib), Field(DoubleArray::aw, ib), Field(DoubleArray::as, ib),
                Field(DoubleArray::au, ib), Field(DoubleArray::bp, ib), Field(DoubleArray::bw, ib),
                Field(DoubleArray::bs, ib), Field(DoubleArray::bu, ib), Field(DoubleArray::bnu, ib),
                Field(DoubleArray::beu, ib), Field(DoubleArray::bes, ib));
    ZonalIfaceList& list = zonal().ZonalIfaces[ib];
    for (int k = 1; k <= kNk; ++k)
      for (int j = 1; j <= kNj; ++j) {
        solver::ZonalFace f;
        f.i = ib == 1 ? kN1 : 1;
        f.j = j;
        f.k = k;
        f.count = 1;
        f.first = static_cast<std::int32_t>(list.conns.size()) + 1;
        f.axisCode = kAxisCodeX;
        f.side = ib == 1 ? -1 : 1;
        list.faces.push_back(f);
        list.conns.push_back(ZonalConn{ib == 1 ? 2 : 1, ib == 1 ? 1 : kN1, j, k, 1.0, -g, -g});
      }
    list.nFaces = static_cast<std::int32_t>(list.faces.size());
    list.nConn = static_cast<std::int32_t>(list.conns.size());
  }
  // b = A u over the whole box.
  for (int ib = 1; ib <= 2; ++ib) {
    const int ni = nis[ib], shift = ib == 1 ? 0 : kN1;
    auto ap = pool(DoubleArray::ap, ib);
    auto b = pool(DoubleArray::RHS_bb, ib);
    for (int k = 1; k <= kNk; ++k)
      for (int j = 1; j <= kNj; ++j)
        for (int i = 1; i <= ni; ++i) {
          const int gi = i + shift;
          double y = ap(i, j, k) * exact(gi, j, k);
          if (gi > 1) y -= g * exact(gi - 1, j, k);
          if (gi < kN1 + kN2) y -= g * exact(gi + 1, j, k);
          if (j > 1) y -= g * exact(gi, j - 1, k);
          if (j < kNj) y -= g * exact(gi, j + 1, k);
          if (k > 1) y -= g * exact(gi, j, k - 1);
          if (k < kNk) y -= g * exact(gi, j, k + 1);
          b(i, j, k) = y;
        }
  }
}

double max_error(bool temperature) {
  double err = 0;
  const int nis[3] = {0, kN1, kN2};
  for (int ib = 1; ib <= 2; ++ib)
    for (int k = 1; k <= kNk; ++k)
      for (int j = 1; j <= kNj; ++j)
        for (int i = 1; i <= nis[ib]; ++i) {
          const double v = temperature ? ThR8Field(ib)(i, j, k) : pool(DoubleArray::delta, ib)(i, j, k);
          err = std::max(err, std::abs(v - exact(i + (ib == 1 ? 0 : kN1), j, k)));
        }
  return err;
}

// Each test starts from a fresh run and leaves one: the multigrid path's options, its cell count
// and the hybrid cells are the run's, and a test after this one would find them on.
class PoolSystems : public ::testing::Test {
 protected:
  void SetUp() override { Renew_RunModules(); }
  void TearDown() override { Renew_RunModules(); }
};

}  // namespace

TEST_F(PoolSystems, Cg13SolvesTwoZonalBlocksInThePools) {
  build_two_blocks();
  reset_error_context();
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  Cg13Scales scales;
  scales.tau = 1e-3;  // makes R2 small enough for a tight solve
  const std::int32_t iterations = cg13(1e-12, 2, scales);
  EXPECT_LT(max_error(false), solve_tolerance(1.5, 1e-8));
  EXPECT_GT(iterations, 0);
  EXPECT_NE(out.str().find("  ICCG:  R2 ="), std::string::npos);
}

TEST_F(PoolSystems, BicgstabSolvesTheHeatArraysOfTwoZonalBlocks) {
  build_two_blocks();
  reset_error_context();
  reset_heat_solve();
  for (int ib = 1; ib <= 2; ++ib) {
    lin::ilu0_factor<PoolReal, double>(pool(DoubleArray::aph, ib), pool(DoubleArray::awh, ib), pool(DoubleArray::aeh, ib),
                             pool(DoubleArray::ash, ib), pool(DoubleArray::anh, ib), pool(DoubleArray::adh, ib),
                             pool(DoubleArray::auh, ib), pool(DoubleArray::bph, ib), pool(DoubleArray::bwh, ib),
                             pool(DoubleArray::bsh, ib), pool(DoubleArray::buh, ib));
    auto scale = pool(DoubleArray::thScale, ib);
    std::fill_n(scale.data(), scale.size(), 1.0);
  }
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  BICGSTAB(1e-11, BicgScales{});
  EXPECT_LT(max_error(true), solve_tolerance(1.5, 1e-8));
  EXPECT_GT(NIterBiCG(), 0);
  EXPECT_FALSE(HeatSolveFailed());
  EXPECT_NE(out.str().find("   BCG:  R2 ="), std::string::npos);
}

// "-prof" reports the heat solve's seconds on its own row: the row was listed, but nothing
// started or stopped its timer, so it always read 0.
TEST_F(PoolSystems, TheHeatSolveTimesItselfForTheProfile) {
  build_two_blocks();
  reset_error_context();
  reset_heat_solve();
  for (int ib = 1; ib <= 2; ++ib) {
    lin::ilu0_factor<PoolReal, double>(pool(DoubleArray::aph, ib), pool(DoubleArray::awh, ib), pool(DoubleArray::aeh, ib),
                             pool(DoubleArray::ash, ib), pool(DoubleArray::anh, ib), pool(DoubleArray::adh, ib),
                             pool(DoubleArray::auh, ib), pool(DoubleArray::bph, ib), pool(DoubleArray::bwh, ib),
                             pool(DoubleArray::bsh, ib), pool(DoubleArray::buh, ib));
    auto scale = pool(DoubleArray::thScale, ib);
    std::fill_n(scale.data(), scale.size(), 1.0);
  }
  task().cmd.prof = true;
  Init_Timers();
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  BICGSTAB(1e-11, BicgScales{});
  EXPECT_GT(timers().total[kTimerBicgstab], 0.0);
  EXPECT_FALSE(timers().running[kTimerBicgstab]);
  EXPECT_EQ(timers().total[kTimerCg13], 0.0);
  task().cmd.prof = false;
  Init_Timers();
}

// With field printing on, the summary line of each solve also goes to the listing, as on the
// console; with it off the listing gets nothing.
TEST_F(PoolSystems, SummaryLinesGoToTheListingWithFieldPrinting) {
  struct Case {
    const char* summary;
    bool heat;
    bool print_fields;
  } cases[] = {{"  ICCG:  R2 =", false, true}, {"  ICCG:  R2 =", false, false},
               {"   BCG:  R2 =", true, true},  {"   BCG:  R2 =", true, false}};
  for (const Case& c : cases) {
    const numkit::testing::WorkingFolder folder("pool-systems");
    build_two_blocks();
    reset_error_context();
    reset_heat_solve();
    task().printFields = c.print_fields;
    files().listing.open("listing.out");
    std::ostringstream out;
    {
      ConsoleRedirect redirect(out);
      if (c.heat) {
        for (int ib = 1; ib <= 2; ++ib) {
          lin::ilu0_factor<PoolReal, double>(pool(DoubleArray::aph, ib), pool(DoubleArray::awh, ib), pool(DoubleArray::aeh, ib),
                                   pool(DoubleArray::ash, ib), pool(DoubleArray::anh, ib), pool(DoubleArray::adh, ib),
                                   pool(DoubleArray::auh, ib), pool(DoubleArray::bph, ib), pool(DoubleArray::bwh, ib),
                                   pool(DoubleArray::bsh, ib), pool(DoubleArray::buh, ib));
          auto scale = pool(DoubleArray::thScale, ib);
          std::fill_n(scale.data(), scale.size(), 1.0);
        }
        BICGSTAB(1e-11, BicgScales{});
      } else {
        Cg13Scales scales;
        scales.tau = 1e-3;
        cg13(1e-12, 2, scales);
      }
    }
    files().listing.close();
    std::ifstream in("listing.out");
    const std::string listed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t at = out.str().find(c.summary);
    ASSERT_NE(at, std::string::npos) << out.str();
    const std::string line = out.str().substr(at, out.str().find('\n', at) - at + 1);
    EXPECT_EQ(listed, c.print_fields ? line : "") << c.summary << (c.print_fields ? " printing" : " quiet");
  }
  task().printFields = false;
}

TEST_F(PoolSystems, MultigridSetsSolveThePoolSystems) {
  build_two_blocks();
  reset_error_context();
  reset_heat_solve();
  amg::reset_amg_params();
  const numkit::testing::WorkingFolder folder("pool-systems");
  std::ofstream("amg.in") << amg_set("T", "T") + amg_set("T", "T") + amg_set("F", "F");
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  Read_AmgIn();
  ASSERT_TRUE(Amg_PathOn());
  EXPECT_EQ(Amg_CellCount(), (kN1 + kN2) * kNj * kNk);
  Amg_CreateMatrix(1);
  Amg_CreateVectors(1);
  Amg_CreateSolver(1);
  Amg_Solve(1);
  EXPECT_LT(max_error(false), solve_tolerance(1.5, 1e-7));
  // The heat set, non-symmetric storage, into th_r8.
  Amg_CreateMatrix(2);
  Amg_CreateVectors(2);
  Amg_CreateSolver(2);
  Amg_Solve(2);
  EXPECT_LT(max_error(true), solve_tolerance(1.5, 1e-7));
  EXPECT_GT(NIterBiCG(), 0);
  Amg_Destroy();
  EXPECT_FALSE(Amg_PathOn());
}

TEST_F(PoolSystems, MissingAmgInKeepsThePathOff) {
  reset_error_context();
  amg::reset_amg_params();
  reset_hybrid_cells();
  const numkit::testing::WorkingFolder folder("pool-systems");
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  Read_AmgIn();
  EXPECT_EQ(out.str(), "  >>> Warning! AMG setup file was not found.\n");
  EXPECT_FALSE(Amg_AnyOptionOn());
  EXPECT_EQ(Amg_CellCount(), 0);
}

TEST_F(PoolSystems, VelocityMultigridOnSeveralBlocksStops) {
  build_two_blocks();
  reset_error_context();
  amg::reset_amg_params();
  reset_hybrid_cells();
  const numkit::testing::WorkingFolder folder("pool-systems");
  std::ofstream("amg.in") << amg_set("F", "F") + amg_set("F", "F") + amg_set("T", "F");
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  try {
    Read_AmgIn();
    FAIL() << "no stop";
  } catch (const SolverExit& e) {
    EXPECT_EQ(e.status(), 74);
  }
  EXPECT_NE(out.str().find("(Sbr Read_AmgIn):"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("works on models of one block only"), std::string::npos);
  EXPECT_FALSE(Amg_AnyOptionOn());
}

namespace pool_systems_test {

// The laminar channel of the peer benchmark (40 x 21 cells, one layer, a fan and an opening)
// run with the pressure solve on ICCG and on the multigrid cycle (the size rule lowered to one
// cell, flat cells let in): both converge to the parabola's centre velocity, 1.5 times the
// mean, and to the same answer within the convergence precision. The channel's cells are five
// times longer than high: the multigrid's sweeps solve lines across the channel and its first
// level pairs cells along and across it, so the rule takes the multigrid without flat cells let
// in, and letting them in changes nothing.
TEST(PressureMultigrid, AChannelRunGivesTheParabolaWithEitherPressureSolver) {
  struct Taken {
    int status = 0;
    bool converged = false, multigrid_lines = false, factor_lines = false;
    double centre = 0.0;
  };
  const auto run = [](std::int64_t multigrid_cells, bool flat_cells) {
    solver::testing::FlowCase c({0.2, 0.02, 0.008}, {40, 21, 1});
    c.fluid(1.2, 3e-5);
    c.side(solver::testing::kSideXLow, solver::testing::fan_velocity(0.05))
        .side(solver::testing::kSideXHigh, solver::testing::opening(0.0));
    c.side(solver::testing::kSideZLow, solver::testing::symmetry())
        .side(solver::testing::kSideZHigh, solver::testing::symmetry());
    c.task().V_scale = 0.05;
    c.task().MIter = 3000;
    c.task().ConvergPrec = 1e-3;
    c.task().CurNum_0 = c.task().CurNum_1 = 2.113;
    c.task().bDerv3 = true;
    c.task().Only_Dyn = true;
    lin::Set_PressureMultigridCells(multigrid_cells);
    lin::Set_PressureMultigridOnFlatCells(flat_cells);
    const solver::testing::FlowResult r = c.run();
    Taken t;
    t.status = r.status;
    t.converged = r.out.find("Case converged") != std::string::npos;
    t.multigrid_lines = r.out.find("  MGCG:") != std::string::npos;
    t.factor_lines = r.out.find("  ICCG:") != std::string::npos;
    const int i = r.cell(0, 0.9 * 0.2), j = 11;
    t.centre = 0.5 * (r.at(r.u, i - 1, j, 1) + r.at(r.u, i, j, 1)) / 0.05;
    return t;
  };
  const std::int64_t rule = lin::PressureMultigridCells();
  const bool flat = lin::PressureMultigridOnFlatCells();
  const Taken factor = run(0, true), multigrid = run(1, true), flat_kept = run(1, false);
  lin::Set_PressureMultigridCells(rule);
  lin::Set_PressureMultigridOnFlatCells(flat);
  ASSERT_EQ(factor.status, 0);
  ASSERT_EQ(multigrid.status, 0);
  ASSERT_EQ(flat_kept.status, 0);
  EXPECT_TRUE(flat_kept.multigrid_lines && !flat_kept.factor_lines);
  EXPECT_EQ(flat_kept.centre, multigrid.centre);
  EXPECT_TRUE(factor.converged);
  EXPECT_TRUE(multigrid.converged);
  EXPECT_TRUE(factor.factor_lines && !factor.multigrid_lines);
  EXPECT_TRUE(multigrid.multigrid_lines && !multigrid.factor_lines);
  EXPECT_NEAR(factor.centre, 1.5, 0.015);
  EXPECT_NEAR(multigrid.centre, 1.5, 0.015);
  EXPECT_NEAR(multigrid.centre, factor.centre, 2e-3 * factor.centre);
}

}  // namespace pool_systems_test
