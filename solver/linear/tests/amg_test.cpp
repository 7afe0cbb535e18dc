#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "linear/amg_hypre.hpp"
#include "linear/amg_params.hpp"
#include "linear/block_krylov.hpp"
#include "linear/poisson_problem.hpp"
#include "numkit_testing/temp_folder.hpp"

namespace amg = solver::amg;
namespace lin = solver::linear;

namespace {

class MpiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { amg::Mpi_Start(); }
  void TearDown() override { amg::Mpi_Stop(); }
};
const auto* const g_mpi = ::testing::AddGlobalTestEnvironment(new MpiEnvironment);

// The set file "amg.in" with `text` in the folder; returns its path.
std::string amg_file(const numkit::testing::TempFolder& dir, const std::string& text) {
  return dir.write("amg.in", text).string();
}

// The modeller's layout of one set.
std::string set_text(const char* use, const char* precond, const char* tol, const char* strong = "2.500000000E-01") {
  std::ostringstream s;
  s << "#------------------------------------------\n"
    << "       " << use << "               Use AMG\n"
    << "       " << precond << "               Use As Preconditioner\n"
    << tol << "      Tolerance\n"
    << "      20               Max Iters\n      25               Max Levels\n       9               Max Coarse Size\n"
    << strong << "      Strong Threshold\n"
    << "9.000000000E-01      Max Row Sum\n       6               Coarsen Type\n       1               Cycle Type\n"
    << "       1               Num Sweeps\n       3               Relax Type\n       9               Coarse Relax Type\n"
    << "       0               Interp Type\n       0               Agg Num Levels\n       4               Agg Interp Type\n"
    << "       1               Agg Num Paths\n";
  return s.str();
}

// Runs the reader; returns the exit status of a stop (0 when it returned) and the console.
int read(const std::string& path, bool hybrid, std::string& out_text) {
  solver::reset_error_context();
  amg::reset_amg_params();
  std::ostringstream out;
  solver::ConsoleRedirect redirect(out);
  int status = 0;
  try {
    amg::Read_AmgIn(path, 0, hybrid);
  } catch (const solver::SolverExit& stop) {
    status = stop.status();
  }
  out_text = out.str();
  return status;
}

}  // namespace

TEST(AmgIn, ReadsThreeSetsAndFixesTheFourth) {
  const numkit::testing::TempFolder dir("amg-test");
  std::string out;
  ASSERT_EQ(read(amg_file(dir, set_text("T", "F", "1.000000000E-04") + set_text("F", "T", "1.000000000E-03") +
                           set_text(".TRUE.", "F", "5.0E-3")),
                 false, out),
            0);
  const auto& p = amg::amg_params();
  EXPECT_TRUE(p.set[1].use);
  EXPECT_FALSE(p.set[1].as_precond);
  EXPECT_DOUBLE_EQ(p.set[1].tol, 1e-4);
  EXPECT_EQ(p.set[1].max_iters, 20);
  EXPECT_FALSE(p.set[2].use);
  EXPECT_TRUE(p.set[2].as_precond);
  EXPECT_TRUE(p.set[3].use);
  EXPECT_DOUBLE_EQ(p.set[3].tol, 5e-3);
  EXPECT_TRUE(p.set[4].use);
  EXPECT_EQ(p.set[4].max_iters, 100);
  EXPECT_EQ(out, "");
}

TEST(AmgIn, HybridCellsForceTheHeatSet) {
  const numkit::testing::TempFolder dir("amg-test");
  std::string out;
  ASSERT_EQ(read(amg_file(dir, set_text("F", "F", "1e-4") + set_text("F", "F", "1e-3") + set_text("F", "F", "1e-3")), true,
                 out),
            0);
  EXPECT_TRUE(amg::amg_params().set[2].use);
}

TEST(AmgIn, MissingFileWarnsOrStopsWithCutCells) {
  const numkit::testing::TempFolder dir("amg-test");
  std::string out;
  EXPECT_EQ(read(dir.file("none.in").string(), false, out), 0);
  EXPECT_EQ(out, "  >>> Warning! AMG setup file was not found.\n");
  for (int p = 1; p <= 4; ++p) EXPECT_FALSE(amg::amg_params().set[static_cast<std::size_t>(p)].use);
  EXPECT_NE(read(dir.file("none.in").string(), true, out), 0);
  EXPECT_NE(out.find("Internal solver error #  73"), std::string::npos) << out;
}

TEST(AmgIn, MalformedOrOutOfRangeValuesAreInputErrors) {
  const numkit::testing::TempFolder dir("amg-test");
  struct Case {
    std::string name, text, item;
  };
  const std::string good = set_text("F", "F", "1e-3");
  const Case cases[] = {
      {"letters for a tolerance", set_text("T", "F", "abc") + good + good, "Tolerance"},
      {"strong threshold above 1", set_text("T", "F", "1e-3", "1.5") + good + good, "Strong Threshold"},
      {"negative tolerance", good + set_text("T", "F", "-1e-3") + good, "Tolerance"},
      {"file too short", good + good, "separator line"},
      {"not a logical", set_text("X", "F", "1e-3") + good + good, "Use AMG"},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_NE(read(amg_file(dir, c.text), false, out), 0) << c.name;
    EXPECT_NE(out.find("  Input error on item: " + c.item), std::string::npos) << c.name << "\n" << out;
  }
}

// The file is read after the elements: the report of a bad item is the file's alone, with no
// line of the last element read.
TEST(AmgIn, BadItemReportCarriesNoElementLine) {
  const numkit::testing::TempFolder dir("amg-test");
  const std::string good = set_text("F", "F", "1e-3");
  const std::string path = amg_file(dir, set_text("T", "F", "abc") + good + good);
  solver::reset_error_context();
  amg::reset_amg_params();
  solver::ErrorContext& ctx = solver::error_context();
  ctx.item_context = " FAN #";  // as the fan reader leaves it
  ctx.item_number = 8;
  ctx.item_name = "Fan 1";
  std::ostringstream out;
  int status = 0;
  {
    solver::ConsoleRedirect redirect(out);
    try {
      amg::Read_AmgIn(path, 0, false);
    } catch (const solver::SolverExit& stop) {
      status = stop.status();
    }
  }
  EXPECT_NE(status, 0);
  EXPECT_EQ(out.str(),
            " ERR 0001 (Sbr Read_AmgIn):\n  Input error on item: Tolerance\n >>>>> Internal solver error #  38\n");
}

// Defaults restored during the run reset the file's items only: the library's print levels that
// the diagnostics option switched on, and the smoother, stay.
TEST(AmgIn, DefaultsKeepUseAndPrintLevels) {
  const numkit::testing::TempFolder dir("amg-test");
  const std::string path = amg_file(dir, set_text("T", "T", "1e-6") + set_text("T", "T", "1e-6") + set_text("F", "F", "1e-3"));
  solver::reset_error_context();
  amg::reset_amg_params();
  amg::Read_AmgIn(path, 2, false);
  amg::Set_AmgDefaults(2);
  const amg::AmgParamSet& s = amg::amg_params().set[2];
  EXPECT_TRUE(s.use);
  EXPECT_FALSE(s.as_precond);
  EXPECT_DOUBLE_EQ(s.tol, 1e-3);
  EXPECT_EQ(s.max_iters, 10);
  EXPECT_EQ(s.amg_print, 1);
  EXPECT_EQ(s.krylov_print, 2);
  EXPECT_EQ(s.krylov_log, 1);
  EXPECT_EQ(s.smooth_type, 6);
  amg::Set_AmgDefaults(1);
  EXPECT_DOUBLE_EQ(amg::amg_params().set[1].tol, 1e-4);
  EXPECT_EQ(amg::amg_params().set[1].amg_print, 1);
}

TEST(AmgAssembly, RowsOfASmallBlockAndAPassiveBlock) {
  lin::PoissonProblem<double> p(2);
  std::vector<amg::AmgBlockRows<double>> blocks(2);
  for (auto& b : blocks) {
    b.ap = p.ap.view();
    b.aw = p.aw.view();
    b.as = p.as.view();
    b.ab = p.ab.view();
  }
  blocks[1].active = false;
  const amg::CsrMatrix a = amg::assemble_block_rows(blocks);
  ASSERT_EQ(a.n, 16);
  for (int r = 0; r < 8; ++r) EXPECT_EQ(a.row_length(r), 4);
  EXPECT_EQ(std::vector<int>(a.cols.begin(), a.cols.begin() + 4), (std::vector<int>{0, 1, 2, 4}));
  for (int r = 8; r < 16; ++r) {  // the passive block: identity rows, never empty ones
    ASSERT_EQ(a.row_length(r), 1);
    EXPECT_EQ(a.cols[static_cast<std::size_t>(a.row_start[static_cast<std::size_t>(r)])], r);
    EXPECT_EQ(a.vals[static_cast<std::size_t>(a.row_start[static_cast<std::size_t>(r)])], 1.0);
  }
}

// Cell 1 of the 2 x 2 x 2 block (i = 2, j = 1, k = 1) is carried by one node, row 8: the cell
// keeps an identity row, the plain cells across its low-x and high-y faces couple to the node
// instead, the one across its high-z face (no link there) to nothing, and the node's row follows.
TEST(AmgAssembly, CellsCarriedByNodesRows) {
  lin::PoissonProblem<double> p(2);
  std::vector<amg::AmgBlockRows<double>> blocks(1);
  blocks[0].ap = p.ap.view();
  blocks[0].aw = p.aw.view();
  blocks[0].as = p.as.view();
  blocks[0].ab = p.ab.view();
  amg::ExtraRows extra;
  extra.slot = {-1, 0, -1, -1, -1, -1, -1, -1};
  extra.face_start = {0, 1, 1, 1, 2, 2, 2};  // faces low x .. high z of the cut cell
  extra.face_cols = {8, 8};
  extra.face_vals = {-3.0, -4.0};
  extra.row_start = {0, 3};
  extra.cols = {8, 0, 3};
  extra.vals = {7.0, -3.0, -4.0};
  amg::CsrMatrix a;
  amg::assemble_block_rows(std::span<const amg::AmgBlockRows<double>>(blocks), &extra, a);
  ASSERT_EQ(a.n, 9);
  auto row = [&](int r) {
    const auto first = a.cols.begin() + a.row_start[static_cast<std::size_t>(r)];
    return std::vector<int>(first, first + a.row_length(r));
  };
  auto values = [&](int r) {
    const auto first = a.vals.begin() + a.row_start[static_cast<std::size_t>(r)];
    return std::vector<double>(first, first + a.row_length(r));
  };
  EXPECT_EQ(row(0), (std::vector<int>{0, 8, 2, 4}));
  EXPECT_EQ(values(0)[1], -3.0);
  EXPECT_EQ(row(1), (std::vector<int>{1}));
  EXPECT_EQ(values(1), (std::vector<double>{1.0}));
  EXPECT_EQ(row(3), (std::vector<int>{3, 2, 8, 7}));
  EXPECT_EQ(values(3)[2], -4.0);
  EXPECT_EQ(row(5), (std::vector<int>{5, 4, 7}));
  EXPECT_EQ(row(8), (std::vector<int>{8, 0, 3}));
  EXPECT_EQ(values(8), (std::vector<double>{7.0, -3.0, -4.0}));
  // Refilled in place with new values, the shape stays.
  extra.vals[0] = 9.0;
  amg::assemble_block_rows(std::span<const amg::AmgBlockRows<double>>(blocks), &extra, a);
  EXPECT_EQ(a.n, 9);
  EXPECT_EQ(values(8)[0], 9.0);
}

// The wrap-around rows of periodic axes against a product that takes the neighbours with
// periodic indices: every row holds each column once (with one or two cells along an axis the
// wrap partner is the cell itself or its in-block neighbour), and its length does not depend
// on the values, so a refill keeps the shape the library was given at set-up.
struct WrapCase {
  const char* name;
  int ni, nj, nk;
  std::array<bool, 3> wrap;
  bool symmetric;
};

class AmgWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(AmgWrap, RowsMatchTheProductWithPeriodicNeighbours) {
  const WrapCase& c = GetParam();
  lin::SevenPointArrays<double> m(c.ni, c.nj, c.nk);
  // Distinct values everywhere, ghost layers included (the symmetric high wrap reads aw(N + 1)).
  double seed = 1.0;
  auto fill = [&](lin::Grid3<double>& g) {
    for (int k = 0; k <= c.nk + 1; ++k)
      for (int j = 0; j <= c.nj + 1; ++j)
        for (int i = 0; i <= c.ni + 1; ++i) g(i, j, k) = -(seed += 0.37);
  };
  for (lin::Grid3<double>* g : {&m.aw, &m.as, &m.ab, &m.ae, &m.an, &m.at}) fill(*g);
  fill(m.ap);
  std::vector<amg::AmgBlockRows<double>> rows(1);
  amg::AmgBlockRows<double>& r = rows[0];
  r.symmetric = c.symmetric;
  r.wrap = c.wrap;
  r.ap = m.ap.view();
  r.aw = m.aw.view();
  r.as = m.as.view();
  r.ab = m.ab.view();
  r.ae = m.ae.view();
  r.an = m.an.view();
  r.at = m.at.view();
  amg::CsrMatrix a;
  amg::assemble_block_rows(std::span<const amg::AmgBlockRows<double>>(rows), a);
  const int cells = c.ni * c.nj * c.nk;
  ASSERT_EQ(a.n, cells);

  const std::array<int, 3> n = {c.ni, c.nj, c.nk};
  auto number = [&](std::array<int, 3> p) { return (p[0] - 1) + c.ni * ((p[1] - 1) + c.nj * (p[2] - 1)); };
  std::vector<double> x(static_cast<std::size_t>(cells));
  for (int u = 0; u < cells; ++u) x[static_cast<std::size_t>(u)] = std::sin(1.3 * u + 0.2);
  for (int k = 1; k <= c.nk; ++k)
    for (int j = 1; j <= c.nj; ++j)
      for (int i = 1; i <= c.ni; ++i) {
        const std::array<int, 3> p = {i, j, k};
        const int u = number(p);
        double expected = m.ap(i, j, k) * x[static_cast<std::size_t>(u)];
        std::set<int> columns{u};
        for (int d = 0; d < 3; ++d)
          for (int side : {-1, 1}) {
            std::array<int, 3> q = p;
            q[d] += side;
            const bool outside = q[d] < 1 || q[d] > n[d];
            if (outside && !c.wrap[d]) continue;
            if (outside) q[d] = q[d] < 1 ? n[d] : 1;
            // The low coupling is the cell's own; the high one its own (general rows) or the
            // low coupling stored at the next cell, past the side for the last cell.
            const lin::Grid3<double>* lo[3] = {&m.aw, &m.as, &m.ab};
            const lin::Grid3<double>* hi[3] = {&m.ae, &m.an, &m.at};
            std::array<int, 3> at = p;
            const lin::Grid3<double>* g = lo[d];
            if (side > 0) {
              if (c.symmetric)
                at[d] += 1;
              else
                g = hi[d];
            }
            expected += (*g)(at[0], at[1], at[2]) * x[static_cast<std::size_t>(number(q))];
            columns.insert(number(q));
          }
        const std::size_t first = static_cast<std::size_t>(a.row_start[static_cast<std::size_t>(u)]);
        const std::vector<int> cols(a.cols.begin() + static_cast<std::ptrdiff_t>(first),
                                    a.cols.begin() + static_cast<std::ptrdiff_t>(first) + a.row_length(u));
        EXPECT_EQ(std::set<int>(cols.begin(), cols.end()), columns) << "cell " << i << " " << j << " " << k;
        EXPECT_EQ(cols.size(), columns.size()) << "a column twice in cell " << i << " " << j << " " << k;
        double y = 0.0;
        for (std::size_t e = first; e < first + cols.size(); ++e) y += a.vals[e] * x[static_cast<std::size_t>(a.cols[e])];
        EXPECT_NEAR(y, expected, 1e-12 * (1.0 + std::abs(expected))) << "cell " << i << " " << j << " " << k;
      }
  // Wrap couplings that vanish keep their entries.
  const std::vector<int> starts = a.row_start, cols = a.cols;
  for (lin::Grid3<double>* g : {&m.aw, &m.as, &m.ab, &m.ae, &m.an, &m.at}) g->fill(0.0);
  amg::assemble_block_rows(std::span<const amg::AmgBlockRows<double>>(rows), a);
  EXPECT_EQ(a.row_start, starts);
  EXPECT_EQ(a.cols, cols);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, AmgWrap,
    ::testing::Values(WrapCase{"AlongX", 4, 3, 2, {true, false, false}, true},
                      WrapCase{"AlongYGeneralRows", 3, 4, 2, {false, true, false}, false},
                      WrapCase{"OneCellAlongX", 1, 3, 3, {true, true, false}, true},
                      WrapCase{"TwoCellsEverywhere", 2, 2, 2, {true, true, true}, false},
                      WrapCase{"OneAndTwoCellsSymmetric", 2, 1, 3, {true, true, true}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Every multigrid set solves the Poisson problem to the same answer as ICCG.
TEST(AmgSolve, EverySetAgreesWithIccg) {
  const int n = 16;
  lin::PoissonProblem<double> p(n);
  // ICCG reference.
  lin::KrylovWorkspace<double> w(n, n, n);
  w.factor_ic(p);
  const lin::Grid3<double>& x = w.x;
  std::vector<lin::IccgBlock<double>> iccg{w.iccg(p, p.b, p.widths, p.widths, p.widths)};
  lin::IccgSettings s;
  s.tol = 1e-9;
  s.total_cells = n * n * n;
  lin::LineLocks locks(n, n);
  std::ostringstream out;
  solver::ConsoleRedirect redirect(out);
  ASSERT_TRUE(lin::iccg_blocks(iccg, s, locks).converged);

  const amg::CsrMatrix a = p.csr_matrix();
  const std::vector<double> b = p.in_row_order(p.b);
  struct Method {
    int set;
    bool precond;
  };
  for (const Method& m : {Method{1, false}, Method{1, true}, Method{2, true}, Method{2, false}}) {
    amg::AmgParamSet params;
    params.use = true;
    params.as_precond = m.precond;
    params.tol = 1e-8;
    params.max_iters = 60;
    amg::AmgSystem system(m.set);
    system.set_matrix(a);
    system.create_solver(params);
    std::vector<double> sol(static_cast<std::size_t>(a.n), 0.0);
    const amg::AmgSolveResult result = system.solve(b, sol);
    EXPECT_TRUE(result.converged) << m.set << m.precond << " it " << result.iterations << " res " << result.residual;
    const lin::Grid3<double> solved = p.from_row_order(sol);
    double diff = 0, size = 0;
    for (int k = 1; k <= n; ++k)
      for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i) {
          diff = std::max(diff, std::abs(solved(i, j, k) - x(i, j, k)));
          size = std::max(size, std::abs(x(i, j, k)));
        }
    EXPECT_LT(diff / size, 1e-6) << "set " << m.set << " precond " << m.precond;
  }
  EXPECT_NE(out.str().find("   AMG1:  L2 ="), std::string::npos);
}

// The pressure rows have a negative diagonal and positive couplings (the matrix is negative
// definite). BoomerAMG alone and as the preconditioner of PCG solve them as their negation:
// converged, to the same answer, and PCG no slower than on the positive form.
TEST(AmgSolve, NegativeDefiniteRowsSolveAsTheirNegation) {
  const int n = 16;
  lin::PoissonProblem<double> p(n);
  const amg::CsrMatrix a = p.csr_matrix();
  amg::CsrMatrix neg = a;
  for (double& v : neg.vals) v = -v;
  const std::vector<double> b = p.in_row_order(p.b);
  std::vector<double> neg_b = b;
  for (double& v : neg_b) v = -v;
  std::ostringstream out;
  solver::ConsoleRedirect redirect(out);
  for (const bool precond : {false, true}) {
    amg::AmgParamSet params;
    params.use = true;
    params.as_precond = precond;
    params.tol = 1e-8;
    params.max_iters = 60;
    params.relax = precond ? 6 : 3;
    const auto solve = [&](const amg::CsrMatrix& m, const std::vector<double>& rhs) {
      amg::AmgSystem system(1);
      system.set_matrix(m);
      system.create_solver(params);
      std::vector<double> x(static_cast<std::size_t>(m.n), 0.0);
      const amg::AmgSolveResult r = system.solve(rhs, x);
      return std::make_pair(r, x);
    };
    const auto [pos_r, pos_x] = solve(a, b);
    const auto [neg_r, neg_x] = solve(neg, neg_b);
    ASSERT_TRUE(pos_r.converged) << "precond " << precond;
    EXPECT_TRUE(neg_r.converged) << "precond " << precond << " it " << neg_r.iterations << " res " << neg_r.residual;
    EXPECT_LE(neg_r.residual, params.tol) << "precond " << precond;
    EXPECT_LE(neg_r.iterations, pos_r.iterations + 1) << "precond " << precond;
    double diff = 0, size = 0;
    for (std::size_t u = 0; u < pos_x.size(); ++u) {
      diff = std::max(diff, std::abs(neg_x[u] - pos_x[u]));
      size = std::max(size, std::abs(pos_x[u]));
    }
    EXPECT_LT(diff / size, 1e-6) << "precond " << precond;
  }
}

// The heat set refills its matrix before every solve. While the matrix and the settings stay
// the same the hierarchy of the last set-up serves, and the solution is bit for bit that of a
// system set up afresh; a changed value or setting builds a new one.
TEST(AmgSolve, HierarchyKeptWhileTheMatrixStaysAndRebuiltWhenItChanges) {
  lin::PoissonProblem<double> p(12);
  const amg::CsrMatrix a = p.csr_matrix();
  amg::CsrMatrix changed = a;
  // A time term on every diagonal, as a heat step with a new time scale adds.
  for (int r = 0; r < changed.n; ++r) changed.vals[static_cast<std::size_t>(changed.row_start[static_cast<std::size_t>(r)])] *= 1.1;
  const std::vector<double> b = p.in_row_order(p.b);
  std::ostringstream out;
  solver::ConsoleRedirect redirect(out);
  for (const bool precond : {false, true}) {
    amg::AmgParamSet params;
    params.use = true;
    params.as_precond = precond;
    params.tol = 1e-6;
    params.max_iters = 40;
    const auto fresh = [&](const amg::CsrMatrix& m, const amg::AmgParamSet& q) {
      amg::AmgSystem system(2);
      system.set_matrix(m);
      system.create_solver(q);
      std::vector<double> x(static_cast<std::size_t>(m.n), 0.0);
      system.solve(b, x);
      return x;
    };
    amg::AmgSystem kept(2);
    const auto pass = [&](const amg::CsrMatrix& m, const amg::AmgParamSet& q) {
      kept.set_matrix(m);
      kept.create_solver(q);
      std::vector<double> x(static_cast<std::size_t>(m.n), 0.0);
      kept.solve(b, x);
      return x;
    };
    const std::vector<double> first = pass(a, params);
    EXPECT_EQ(kept.setups(), 1);
    const std::vector<double> second = pass(a, params);
    EXPECT_EQ(kept.setups(), 1) << "precond " << precond;
    EXPECT_EQ(second, first);
    EXPECT_EQ(second, fresh(a, params));
    const std::vector<double> third = pass(changed, params);
    EXPECT_EQ(kept.setups(), 2) << "precond " << precond;
    EXPECT_EQ(third, fresh(changed, params));
    EXPECT_NE(third, first);
    amg::AmgParamSet tighter = params;
    tighter.tol = 1e-8;
    const std::vector<double> fourth = pass(changed, tighter);
    EXPECT_EQ(kept.setups(), 3) << "precond " << precond;
    EXPECT_EQ(fourth, fresh(changed, tighter));
  }
}

TEST(AmgSolve, StoppingAtTheLimitIsCountedAsNotConverged) {
  lin::PoissonProblem<double> p(12);
  const amg::CsrMatrix a = p.csr_matrix();
  amg::AmgParamSet params;
  params.tol = 1e-14;
  params.max_iters = 1;
  amg::AmgSystem system(1);
  system.set_matrix(a);
  system.create_solver(params);
  std::vector<double> b(static_cast<std::size_t>(a.n), 1.0), x(static_cast<std::size_t>(a.n), 0.0);
  const int before = amg::amg_stats().not_converged;
  std::ostringstream out;
  solver::ConsoleRedirect redirect(out);
  const auto result = system.solve(b, x);
  EXPECT_FALSE(result.converged);
  EXPECT_EQ(result.iterations, 1);
  EXPECT_EQ(amg::amg_stats().not_converged, before + 1);
  EXPECT_EQ(out.str().substr(0, 14), "   AMG1:  L2 =");
}

// Operator complexity: stored entries of all levels over those of the matrix. One level gives
// exactly 1; a real hierarchy adds its coarse operators, the same whether BoomerAMG solves alone
// or preconditions PCG; no hierarchy before set-up.
TEST(AmgSolve, OperatorComplexityCountsTheCoarseLevels) {
  lin::PoissonProblem<double> p(12);
  const amg::CsrMatrix a = p.csr_matrix();
  const auto complexity = [&](int max_levels, bool precond) {
    amg::AmgParamSet params;
    params.max_levels = max_levels;
    params.as_precond = precond;
    amg::AmgSystem system(1);
    system.set_matrix(a);
    EXPECT_EQ(system.operator_complexity(), 0.0);
    system.create_solver(params);
    return system.operator_complexity();
  };
  EXPECT_EQ(complexity(1, false), 1.0);
  const double alone = complexity(25, false);
  EXPECT_GT(alone, 1.1);
  EXPECT_LT(alone, 10.0);
  EXPECT_EQ(complexity(25, true), alone);
}
