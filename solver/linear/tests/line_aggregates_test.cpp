// The lines' coarse correction along a cyclic axis: its system is the block's rows summed over
// each line, so a residual made by values even along every line gives those values back where
// the lines' factor is exact (lines in a single row, whose system is tridiagonal).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "linear/krylov_workspace.hpp"
#include "linear/line_aggregates.hpp"

namespace lin = solver::linear;

namespace {

// An uneven seven-point matrix on a block of `n` cells, cyclic along `axis` (its wrap-around
// couplings on the first and last cell of each line), the couplings toward the other sides'
// ghost cells kept: the correction must leave those out.
struct Uneven : lin::SevenPointArrays<double>, lin::KrylovWorkspace<double> {
  std::array<int, 3> n;
  lin::Grid3<double> b;
  Uneven(std::array<int, 3> cells, unsigned seed)
      : SevenPointArrays(cells[0], cells[1], cells[2]), KrylovWorkspace(cells[0], cells[1], cells[2]), n(cells),
        b(cells[0], cells[1], cells[2]) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> coupling(-1.0, -0.1);
    for (int k = 1; k <= n[2]; ++k)
      for (int j = 1; j <= n[1]; ++j)
        for (int i = 1; i <= n[0]; ++i) {
          double sum = 0.0;
          for (lin::Grid3<double>* a : {&aw, &ae, &as, &an, &ab, &at}) sum -= (*a)(i, j, k) = coupling(gen);
          ap(i, j, k) = sum + 0.3;
        }
  }
};

TEST(LineAggregates, ValuesEvenAlongTheLinesComeBackFromTheirResidual) {
  // Lines along the cyclic axis; the plane across it one row of lines (its other side 1 cell).
  struct Case {
    int axis;
    std::array<int, 3> cells;
  } cases[] = {{0, {6, 1, 9}}, {1, {1, 5, 8}}, {1, {7, 4, 1}}, {2, {8, 1, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.axis);
    Uneven u(c.cells, 11);
    const lin::CyclicWrap wrap{c.axis == 0, c.axis == 1, c.axis == 2};
    // The values: one a line, the line numbered by the cell's place across the axis.
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    lin::Grid3<double> line_value(c.cells[0], c.cells[1], c.cells[2]);
    std::vector<double> per_line(16 * 16);
    for (double& v : per_line) v = value(gen);
    auto line_of = [&](int i, int j, int k) {
      const int at[3] = {i, j, k};
      return at[c.axis == 0 ? 1 : 0] * 16 + at[c.axis == 2 ? 1 : 2];
    };
    for (int k = 1; k <= c.cells[2]; ++k)
      for (int j = 1; j <= c.cells[1]; ++j)
        for (int i = 1; i <= c.cells[0]; ++i) line_value(i, j, k) = per_line[line_of(i, j, k)];
    // r = A x with the wrap-around along the axis and nothing from the ghost cells.
    const std::array<int, 3> n = c.cells;
    for (int k = 1; k <= n[2]; ++k)
      for (int j = 1; j <= n[1]; ++j)
        for (int i = 1; i <= n[0]; ++i) {
          auto x = [&](int a, int d) {
            int at[3] = {i, j, k};
            at[a] += d;
            if (a == c.axis) at[a] = at[a] < 1 ? n[a] : at[a] > n[a] ? 1 : at[a];
            else if (at[a] < 1 || at[a] > n[a]) return 0.0;
            return line_value(at[0], at[1], at[2]);
          };
          u.r(i, j, k) = u.ap(i, j, k) * line_value(i, j, k) + u.aw(i, j, k) * x(0, -1) + u.ae(i, j, k) * x(0, 1) +
                         u.as(i, j, k) * x(1, -1) + u.an(i, j, k) * x(1, 1) + u.ab(i, j, k) * x(2, -1) +
                         u.at(i, j, k) * x(2, 1);
        }
    lin::LineAggregates<double> lines;
    ASSERT_TRUE(lines.prepare(u.bicg(u, u.b), c.axis, wrap));
    u.z.fill(0.0);
    lines.apply(u.r.view(), u.z.view());
    double worst = 0.0;
    for (int k = 1; k <= n[2]; ++k)
      for (int j = 1; j <= n[1]; ++j)
        for (int i = 1; i <= n[0]; ++i) worst = std::max(worst, std::abs(u.z(i, j, k) - line_value(i, j, k)));
    EXPECT_LT(worst, 1e-12);
  }
}

// Lines whose system exchanges nothing but between its lines (every row sum zero, no ghost
// coupling) are singular: the correction declines and the solve keeps its factor alone.
TEST(LineAggregates, ASystemWithoutAnyHoldDeclines) {
  lin::SevenPointArrays<double> a(4, 5, 3);
  lin::KrylovWorkspace<double> w(4, 5, 3);
  lin::Grid3<double> b(4, 5, 3);
  for (int k = 1; k <= 3; ++k)
    for (int j = 1; j <= 5; ++j)
      for (int i = 1; i <= 4; ++i) {
        double sum = 0.0;
        if (i > 1) sum -= a.aw(i, j, k) = -1.0;
        if (i < 4) sum -= a.ae(i, j, k) = -1.0;
        sum -= a.as(i, j, k) = -1.0;
        sum -= a.an(i, j, k) = -1.0;
        if (k > 1) sum -= a.ab(i, j, k) = -1.0;
        if (k < 3) sum -= a.at(i, j, k) = -1.0;
        a.ap(i, j, k) = sum;
      }
  lin::LineAggregates<double> lines;
  EXPECT_FALSE(lines.prepare(w.bicg(a, b), 1, lin::CyclicWrap{false, true, false}));
}

}  // namespace
