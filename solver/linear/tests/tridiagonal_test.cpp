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
