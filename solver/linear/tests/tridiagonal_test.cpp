#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "linear/tridiagonal.hpp"

namespace {

// Dense Gaussian elimination with partial pivoting: the reference for small systems.
std::vector<double> dense_solve(std::vector<std::vector<double>> m, std::vector<double> rhs) {
  const std::size_t n = rhs.size();
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t pivot = c;
    for (std::size_t r = c + 1; r < n; ++r)
      if (std::abs(m[r][c]) > std::abs(m[pivot][c])) pivot = r;
    std::swap(m[c], m[pivot]);
    std::swap(rhs[c], rhs[pivot]);
    for (std::size_t r = c + 1; r < n; ++r) {
      const double f = m[r][c] / m[c][c];
      for (std::size_t q = c; q < n; ++q) m[r][q] -= f * m[c][q];
      rhs[r] -= f * rhs[c];
    }
  }
  std::vector<double> x(n);
  for (std::size_t r = n; r-- > 0;) {
    double s = rhs[r];
    for (std::size_t q = r + 1; q < n; ++q) s -= m[r][q] * x[q];
    x[r] = s / m[r][r];
  }
  return x;
}

struct Rows {
  std::vector<double> a, b, c, d;
};

// The dense matrix of the row layout: end rows hold one-sided stencils.
std::vector<std::vector<double>> dense_of(const Rows& rows) {
  const std::size_t n = rows.a.size();
  std::vector<std::vector<double>> m(n, std::vector<double>(n, 0.0));
  for (std::size_t r = 0; r < n; ++r) {
    const long first = r == 0 ? 0 : (r == n - 1 ? static_cast<long>(n) - 3 : static_cast<long>(r) - 1);
    const double coef[3] = {rows.a[r], rows.b[r], rows.c[r]};
    for (long q = 0; q < 3; ++q)
      if (first + q >= 0 && first + q < static_cast<long>(n)) m[r][static_cast<std::size_t>(first + q)] += coef[q];
  }
  return m;
}

}  // namespace

TEST(SolveTdma, MatchesDenseSolveWithOneSidedEndRows) {
  struct Case {
    const char* name;
    Rows rows;
  };
  const Case cases[] = {
      {"n=2", {{4, 1}, {1, 3}, {9, 2}, {5, 7}}},
      {"n=3 with end coefficients", {{4, 3, 0.5}, {1, 5, -1}, {0.7, -1, 6}, {1, 2, 3}}},
      {"n=4 one-sided gradients", {{3, -1, -1, 0.2}, {-1.5, 4, 4, 0.9}, {0.5, -1, -1, 2.5}, {1, 0, 2, -4}}},
      {"n=7 diagonally dominant", {{5, -1, -2, -1, -0.5, -1, 0.3}, {1, 6, 7, 5, 6, 4, -2}, {0.2, -2, -1, -1.5, -2, -1, 4}, {1, 2, 3, 4, 5, 6, 7}}},
  };
  for (const Case& c : cases) {
    Rows rows = c.rows;
    const auto expected = dense_solve(dense_of(rows), rows.d);
    solver::Solve_TDMA(rows.a, rows.b, rows.c, rows.d);
    for (std::size_t m = 0; m < expected.size(); ++m) EXPECT_NEAR(rows.d[m], expected[m], 1e-12) << c.name << " row " << m;
  }
}

TEST(SolveTdma, EndRowsFixValueOrGradient) {
  // x(1) = 2 fixed; zero gradient at the far end; x'' = 0 inside: the line is constant 2.
  Rows rows{{1, -1, -1, -1, 0}, {0, 2, 2, 2, 1}, {0, -1, -1, -1, -1}, {2, 0, 0, 0, 0}};
  solver::Solve_TDMA(rows.a, rows.b, rows.c, rows.d);
  for (double v : rows.d) EXPECT_NEAR(v, 2.0, 1e-14);
}

TEST(RunFinders, PlainAndFlowRuns) {
  // A 6 x 1 x 1 line: outer layer kind 1; cells 1..2 fluid, 3 porous, 4 fluid with an index,
  // 5 solid, 6 fluid.
  std::vector<std::int32_t> words(8 * 3 * 3, 16777216 + 1);
  solver::FieldView<std::int32_t> v(words.data(), 6, 1, 1);
  const std::int32_t line[] = {0, 0, 3 * 16777216 + 2, 7, 2 * 16777216 + 1, 0};
  for (int i = 1; i <= 6; ++i) v(i, 1, 1) = line[i - 1];
  const solver::FieldView<const std::int32_t> c = v;
  EXPECT_EQ(solver::Find_RunEnd_X(1, 1, 1, c), 2);
  EXPECT_EQ(solver::Find_FlowRunEnd_X(1, 1, 1, c), 4);
  EXPECT_EQ(solver::Find_RunEnd_X(5, 1, 1, c), 4);  // start stops it: empty
  EXPECT_EQ(solver::Find_RunEnd_X(6, 1, 1, c), 6);  // up to the last interior cell
  EXPECT_EQ(solver::Find_RunEnd_X(7, 1, 1, c), 6);  // start on the outer layer: empty
  EXPECT_EQ(solver::Find_FlowRunEnd_Y(1, 1, 1, c), 1);
  EXPECT_EQ(solver::Find_FlowRunEnd_Z(2, 1, 1, c), 1);
  v(4, 1, 1) = -5;  // a negative word of kind 0 continues a flow run
  EXPECT_EQ(solver::Find_FlowRunEnd_X(3, 1, 1, c), 4);
}

namespace tridiagonal_test {

// Rows of line `line` of n whose values vary with both, the end rows one-sided; `weak` lines
// are far from diagonally dominant, so a changed order of operations shows in the last bits.
Rows varied_rows(std::size_t n, int line, bool weak) {
  Rows r{std::vector<double>(n), std::vector<double>(n), std::vector<double>(n), std::vector<double>(n)};
  for (std::size_t m = 0; m < n; ++m) {
    const double x = 0.37 * static_cast<double>(m) + 1.1 * line;
    r.a[m] = -0.8 - 0.3 * std::sin(x);
    r.c[m] = -0.7 - 0.4 * std::cos(1.3 * x);
    r.b[m] = (weak ? 1.6 : 3.0) + 0.2 * std::sin(2.1 * x);
    r.d[m] = std::cos(0.9 * x) / 3.0 + 1e-3 * line;
  }
  // One-sided end rows: a x1 + b x2 + c x3 at the low end, a x(n-2) + b x(n-1) + c x(n) at the high.
  r.a[0] = 1.0 + 0.1 * line, r.b[0] = -0.3, r.c[0] = 0.05 * line;
  r.a[n - 1] = -0.02 * line, r.b[n - 1] = -0.6, r.c[n - 1] = 1.7;
  return r;
}

}  // namespace tridiagonal_test

// Each system solved beside others gives the bits it gives alone, at every count of systems and
// at the lengths whose end rows take their own steps (2, 3) and at long ones.
TEST(SolveTdmaLanes, EachSystemGivesTheBitsOfItsSolveAlone) {
  for (const std::size_t n : {2u, 3u, 4u, 5u, 13u, 64u})
    for (int count = 1; count <= solver::kTdmaLanes; ++count)
      for (const bool weak : {false, true}) {
        SCOPED_TRACE(::testing::Message() << n << " rows, " << count << " systems, weak " << weak);
        std::vector<Rows> alone, together;
        std::vector<solver::TdmaSystem> systems;
        for (int l = 0; l < count; ++l) {
          alone.push_back(tridiagonal_test::varied_rows(n, l, weak));
          together.push_back(alone.back());
        }
        for (Rows& r : together) systems.push_back({r.a.data(), r.b.data(), r.c.data(), r.d.data()});
        solver::Solve_TDMA_Lanes(systems.data(), count, n);
        for (int l = 0; l < count; ++l) {
          Rows& r = alone[static_cast<std::size_t>(l)];
          const std::vector<double> expected = dense_solve(dense_of(r), r.d);
          solver::Solve_TDMA(r.a, r.b, r.c, r.d);
          for (std::size_t m = 0; m < n; ++m) {
            EXPECT_EQ(together[static_cast<std::size_t>(l)].d[m], r.d[m]) << "system " << l << " row " << m;
            EXPECT_NEAR(r.d[m], expected[m], 1e-9 * (1.0 + std::abs(expected[m])));
          }
        }
      }
}
