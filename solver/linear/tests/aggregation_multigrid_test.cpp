// The multigrid-preconditioned conjugate gradients (MGCG) against known solutions: a Poisson
// problem converging at second order, iteration counts as the grid grows, cells far longer than
// high, a closed box's singular system, and the set-up's refresh, threads and allocations.
#include <gtest/gtest.h>

#include <omp.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "errors/console.hpp"
#include "linear/aggregation_multigrid.hpp"
#include "linear/block_krylov.hpp"
#include "linear/krylov_workspace.hpp"
#include "linear/multigrid_lines.hpp"
#include "linear/multigrid_sweeps.hpp"
#include "linear/multigrid_transfer.hpp"
#include "linear/poisson_problem.hpp"
#include "numkit/team_regions.hpp"
#include "numkit/team_size.hpp"
#include "testing/allocation_count.hpp"

namespace lin = solver::linear;
using lin::Grid3;

namespace aggregation_multigrid_test {

struct Quiet {
  std::ostringstream out;
  solver::ConsoleRedirect redirect{out};
};

// A box of cells with the given widths: face conductances area / distance between centres, the
// outer faces held at zero through half a cell (or closed: no term), and the work arrays.
template <class Real>
struct Box : lin::SevenPointArrays<Real>, lin::KrylovWorkspace<Real> {
  using Arrays = lin::SevenPointArrays<Real>;
  using Work = lin::KrylovWorkspace<Real>;
  std::vector<double> dx, dy, dz;  // 0..n+1, the ghosts' widths copying the end cells'
  int ni, nj, nk;
  Grid3<Real> b;
  lin::AggregationMultigrid<Real> mg;

  static std::vector<double> padded(const std::vector<double>& w) {
    std::vector<double> p;
    p.push_back(w.front());
    p.insert(p.end(), w.begin(), w.end());
    p.push_back(w.back());
    return p;
  }
  Box(const std::vector<double>& wx, const std::vector<double>& wy, const std::vector<double>& wz, bool closed)
      : Arrays(int(wx.size()), int(wy.size()), int(wz.size())), Work(int(wx.size()), int(wy.size()), int(wz.size())),
        dx(padded(wx)), dy(padded(wy)), dz(padded(wz)), ni(int(wx.size())), nj(int(wy.size())), nk(int(wz.size())),
        b(ni, nj, nk) {
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i) {
          const double gx = dy[j] * dz[k] * 2 / (dx[i - 1] + dx[i]), gy = dx[i] * dz[k] * 2 / (dy[j - 1] + dy[j]),
                       gz = dx[i] * dy[j] * 2 / (dz[k - 1] + dz[k]);
          this->aw(i, j, k) = static_cast<Real>(i > 1 ? -gx : 0.0);
          this->as(i, j, k) = static_cast<Real>(j > 1 ? -gy : 0.0);
          this->ab(i, j, k) = static_cast<Real>(k > 1 ? -gz : 0.0);
        }
    // One-layer boxes couple nothing across their layer.
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i) {
          double d = 0.0;
          const auto face = [&](double g, bool inside) { d += inside ? g : (closed ? 0.0 : 2 * g); };
          const double ax = dy[j] * dz[k] / dx[i], ay = dx[i] * dz[k] / dy[j], az = dx[i] * dy[j] / dz[k];
          if (i > 1) d -= this->aw(i, j, k); else face(ax, false);
          if (i < ni) d -= this->aw(i + 1, j, k); else face(ax, false);
          if (j > 1) d -= this->as(i, j, k); else face(ay, false);
          if (j < nj) d -= this->as(i, j + 1, k); else face(ay, false);
          if (nk > 1) {
            if (k > 1) d -= this->ab(i, j, k); else face(az, false);
            if (k < nk) d -= this->ab(i, j, k + 1); else face(az, false);
          }
          this->ap(i, j, k) = static_cast<Real>(d);
        }
    this->factor_ic(*this);
  }
  // b = A u for the values u gives each cell centre.
  template <class F>
  void set_rhs(F&& u) {
    const auto c = [](Real v) { return static_cast<double>(v); };
    Grid3<double> v(ni, nj, nk);
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i) v(i, j, k) = u(i, j, k);
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i)
          b(i, j, k) = static_cast<Real>(
              c(this->ap(i, j, k)) * v(i, j, k) + c(this->aw(i, j, k)) * v(i - 1, j, k) +
              c(this->aw(i + 1, j, k)) * v(i + 1, j, k) + c(this->as(i, j, k)) * v(i, j - 1, k) +
              c(this->as(i, j + 1, k)) * v(i, j + 1, k) + c(this->ab(i, j, k)) * v(i, j, k - 1) +
              c(this->ab(i, j, k + 1)) * v(i, j, k + 1));
  }
  // Solves from x = 0, by ICCG or (with_multigrid) MGCG, to R2 = |r / V| / |b / V| below tol.
  lin::KrylovResult solve(bool with_multigrid, double tol) {
    std::fill(this->x.values().begin(), this->x.values().end(), Real(0));
    lin::IccgBlock<Real> blk = Work::iccg(*this, b, dx, dy, dz);
    if (with_multigrid) {
      mg.prepare(blk.a);
      blk.multigrid = &mg;
    }
    std::vector<lin::IccgBlock<Real>> blocks{blk};
    lin::IccgSettings s;
    s.tol = tol;
    s.total_cells = static_cast<std::int64_t>(ni) * nj * nk;
    double bb = 0.0;
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i) {
          const double v = double(b(i, j, k)) / (dx[i] * dy[j] * dz[k]);
          bb += v * v;
        }
    s.r2_factor = std::sqrt(double(s.total_cells)) / std::sqrt(bb);
    lin::LineLocks locks(nj, nk);
    Quiet quiet;
    const lin::KrylovResult r = lin::iccg_blocks(blocks, s, locks);
    // A solve the cycle handed over to the incomplete factor reports as ICCG.
    EXPECT_NE(quiet.out.str().find(with_multigrid && !r.multigrid_dropped ? "  MGCG:" : "  ICCG:"), std::string::npos);
    return r;
  }
  double at(int i, int j, int k) const { return static_cast<double>(this->x(i, j, k)); }
};

std::vector<double> even(int n, double width) { return std::vector<double>(static_cast<std::size_t>(n), width / n); }
// n cells from `first`, each `growth` times the one before.
std::vector<double> graded(int n, double first, double growth) {
  std::vector<double> w;
  for (int c = 0; c < n; ++c) w.push_back(first * std::pow(growth, c));
  return w;
}

// A smooth field over the box's cell centres.
template <class Real>
auto smooth_field(const Box<Real>& box) {
  return [&box](int i, int j, int k) {
    double x = 0, y = 0, z = 0;
    for (int c = 1; c < i; ++c) x += box.dx[c];
    for (int c = 1; c < j; ++c) y += box.dy[c];
    for (int c = 1; c < k; ++c) z += box.dz[c];
    x += box.dx[i] / 2, y += box.dy[j] / 2, z += box.dz[k] / 2;
    return std::sin(3 * x + 1) * std::cos(2 * y) + z * z + 0.3 * x * y;
  };
}


// -lap u = f on the unit cube with u = sin(pi x) sin(pi y) sin(pi z): the error of the MGCG
// answer falls four times with each halving of the cells, and it is ICCG's answer.
TEST(AggregationMultigrid, PoissonSolutionConvergesAtSecondOrder) {
  std::vector<double> errors;
  for (int n : {8, 16, 32}) {
    lin::PoissonProblem<double> p(n);
    lin::KrylovWorkspace<double> work(n, n, n);
    work.factor_ic(p);
    lin::AggregationMultigrid<double> mg;
    lin::IccgBlock<double> blk = work.iccg(p, p.b, p.widths, p.widths, p.widths);
    mg.prepare(blk.a);
    EXPECT_GE(mg.levels(), n == 8 ? 2 : 3);
    blk.multigrid = &mg;
    std::vector<lin::IccgBlock<double>> blocks{blk};
    lin::IccgSettings s;
    s.tol = 1e-10;
    s.total_cells = std::int64_t(n) * n * n;
    s.r2_factor = 1.0;
    lin::LineLocks locks(n, n);
    Quiet quiet;
    const lin::KrylovResult r = lin::iccg_blocks(blocks, s, locks);
    ASSERT_TRUE(r.converged) << n;
    errors.push_back(p.max_error(work.x.view()));
  }
  for (std::size_t m = 1; m < errors.size(); ++m) {
    EXPECT_GT(errors[m - 1] / errors[m], 3.6) << m;
    EXPECT_LT(errors[m - 1] / errors[m], 4.4) << m;
  }
  EXPECT_LT(errors.back(), 3e-3);
}

// ICCG's iterations double as the cells per axis double; the multigrid's stay nearly the same.
TEST(AggregationMultigrid, IterationsStayBoundedAsTheGridGrows) {
  std::vector<int> mg_iterations, ic_iterations;
  for (int n : {12, 24, 48}) {
    Box<double> box(even(n, 1.0), even(n, 0.5), even(n, 0.25), false);
    box.set_rhs(smooth_field(box));
    const lin::KrylovResult mg = box.solve(true, 1e-8);
    ASSERT_TRUE(mg.converged) << n;
    mg_iterations.push_back(mg.iterations);
    const lin::KrylovResult ic = box.solve(false, 1e-8);
    ASSERT_TRUE(ic.converged) << n;
    ic_iterations.push_back(ic.iterations);
  }
  // Measured: 8, 12, 14 against ICCG's 10, 18, 34.
  EXPECT_LE(mg_iterations[2], mg_iterations[0] + 6);
  EXPECT_LE(mg_iterations[2], 20);
  EXPECT_GE(ic_iterations[2], 3 * ic_iterations[0]);
  EXPECT_LT(3 * mg_iterations[2], 2 * ic_iterations[2]);
}

// Cells far longer than high (a wall's rows, a plate's layer), a one-layer model, and a closed
// box whose pressure is fixed only to a constant: MGCG gives ICCG's answer within a bounded
// count (ICCG is at its best on such small boxes: 5 iterations on the flat cells' one).
TEST(AggregationMultigrid, AnisotropicAndClosedBoxesGiveTheIncompleteFactorsAnswer) {
  struct Case {
    const char* name;
    std::vector<double> wx, wy, wz;
    bool closed;
    int most_iterations;
  };
  const std::vector<Case> cases{
      // (measured 19, 20, 31 and 23)
      {"flat cells, 50 times longer than high", even(40, 1.0), even(40, 1.0), even(16, 0.02 * 16 / 40), false, 24},
      {"a wall's rows from 0.3 mm growing by 1.1", even(48, 1.0), graded(40, 3e-4, 1.1), even(6, 0.06), false, 25},
      {"one layer", even(96, 1.0), graded(64, 1e-3, 1.05), even(1, 0.01), false, 36},
      {"closed box", even(24, 0.2), even(20, 0.1), even(16, 0.1), true, 28},
  };
  for (const Case& c : cases) {
    Box<double> box(c.wx, c.wy, c.wz, c.closed);
    auto u = smooth_field(box);
    box.set_rhs(u);
    const lin::KrylovResult ic = box.solve(false, 1e-10);
    ASSERT_TRUE(ic.converged) << c.name;
    std::vector<double> reference;
    for (int k = 1; k <= box.nk; ++k)
      for (int j = 1; j <= box.nj; ++j)
        for (int i = 1; i <= box.ni; ++i) reference.push_back(box.at(i, j, k));
    const lin::KrylovResult mg = box.solve(true, 1e-10);
    ASSERT_TRUE(mg.converged) << c.name;
    EXPECT_LE(mg.iterations, c.most_iterations) << c.name;
    // A closed box's answers may differ by a constant: compare them about their means.
    double mean_ic = 0, mean_mg = 0, size = 0;
    std::size_t m = 0;
    for (int k = 1; k <= box.nk; ++k)
      for (int j = 1; j <= box.nj; ++j)
        for (int i = 1; i <= box.ni; ++i) {
          mean_ic += reference[m++];
          mean_mg += box.at(i, j, k);
          size = std::max(size, std::abs(u(i, j, k)));
        }
    mean_ic /= double(m), mean_mg /= double(m);
    if (!c.closed) mean_ic = mean_mg = 0;
    double worst = 0;
    m = 0;
    for (int k = 1; k <= box.nk; ++k)
      for (int j = 1; j <= box.nj; ++j)
        for (int i = 1; i <= box.ni; ++i)
          worst = std::max(worst, std::abs((box.at(i, j, k) - mean_mg) - (reference[m++] - mean_ic)));
    EXPECT_LT(worst, 1e-6 * size) << c.name;
    if (!c.closed) {
      // And both are the field the right-hand side was made from.
      double err = 0;
      for (int k = 1; k <= box.nk; ++k)
        for (int j = 1; j <= box.nj; ++j)
          for (int i = 1; i <= box.ni; ++i) err = std::max(err, std::abs(box.at(i, j, k) - u(i, j, k)));
      EXPECT_LT(err, 1e-5 * size) << c.name;
    }
  }
}

// Cells ten times wider than high, evenly and graded along the short axis as on a box's grid
// (from cube-like cells to ten times wider), each axis holding the short one in turn: the
// levels' sweeps solve lines along the short axis, so the iterations stay bounded as the cells
// per axis double, and the answer is the field the right-hand side was made from.
TEST(AggregationMultigrid, FlatCellsIterationsStayBoundedAsTheGridGrows) {
  struct Case {
    const char* name;
    int axis;       // the short axis
    bool graded;    // the short widths from a tenth of the long ones up to the long ones
    int most;       // iterations at every grid
  };
  // Measured at 10, 20, 40 (and 80) cells per axis: 5, 6, 9 (10) evenly flat along each axis,
  // 9, 12, 12 (13) graded.
  const std::vector<Case> cases{
      {"ten times wider than high", 2, false, 12},
      {"graded from cubes to ten times wider", 2, true, 15},
      {"ten times longer across j than along it", 1, false, 12},
      {"ten times longer across i than along it", 0, false, 12},
  };
  for (const Case& c : cases) {
    std::vector<int> iterations;
    std::vector<int> line_axes;
    for (int n : {10, 20, 40}) {
      std::vector<double> w[3] = {even(n, 1.0), even(n, 1.0), even(n, 1.0)};
      // The short axis spans a tenth of the long ones with as many cells, or (graded) cells
      // from a tenth of the long ones' width growing to their width and back.
      std::vector<double>& s = w[c.axis];
      for (int m = 0; m < n; ++m) {
        const double ramp = std::abs(2.0 * (m + 0.5) / n - 1.0);
        s[static_cast<std::size_t>(m)] = (c.graded ? 0.1 + 0.9 * ramp * ramp : 0.1) / n;
      }
      Box<double> box(w[0], w[1], w[2], false);
      auto u = smooth_field(box);
      box.set_rhs(u);
      const lin::KrylovResult r = box.solve(true, 1e-8);
      ASSERT_TRUE(r.converged) << c.name << ", " << n;
      iterations.push_back(r.iterations);
      line_axes.push_back(box.mg.first_line_axis());
      double err = 0, size = 0;
      for (int k = 1; k <= box.nk; ++k)
        for (int j = 1; j <= box.nj; ++j)
          for (int i = 1; i <= box.ni; ++i) {
            err = std::max(err, std::abs(box.at(i, j, k) - u(i, j, k)));
            size = std::max(size, std::abs(u(i, j, k)));
          }
      EXPECT_LT(err, 1e-5 * size) << c.name << ", " << n;
      // On the graded cells ICCG's count grows with the grid (30 at 40 cells per axis); on
      // evenly flat ones its factor holds the strong couplings and it stays low (10 to 20).
      if (n == 40 && c.graded) EXPECT_LT(2 * r.iterations, box.solve(false, 1e-8).iterations) << c.name;
    }
    for (std::size_t m = 0; m < iterations.size(); ++m) {
      EXPECT_EQ(line_axes[m], c.axis) << c.name;
      EXPECT_LE(iterations[m], c.most) << c.name;
    }
    EXPECT_LE(iterations[2], iterations[0] + 4) << c.name;
  }
}

// Turns the cells where solid(i, j, k) holds into the pressure system's identity rows: the faces
// between them and their fluid neighbours close (no coupling, no term), their diagonal 1.
template <class Real, class Solid>
void make_solid(Box<Real>& box, const Solid& solid) {
  for (int k = 1; k <= box.nk; ++k)
    for (int j = 1; j <= box.nj; ++j)
      for (int i = 1; i <= box.ni; ++i) {
        if (!solid(i, j, k)) continue;
        const auto cut = [&](Real& coef, int ni, int nj, int nk) {
          if (!solid(ni, nj, nk) && ni >= 1 && nj >= 1 && nk >= 1 && ni <= box.ni && nj <= box.nj && nk <= box.nk)
            box.ap(ni, nj, nk) += coef;
          coef = Real(0);
        };
        cut(box.aw(i, j, k), i - 1, j, k);
        cut(box.aw(i + 1, j, k), i + 1, j, k);
        cut(box.as(i, j, k), i, j - 1, k);
        cut(box.as(i, j + 1, k), i, j + 1, k);
        cut(box.ab(i, j, k), i, j, k - 1);
        cut(box.ab(i, j, k + 1), i, j, k + 1);
      }
  for (int k = 1; k <= box.nk; ++k)
    for (int j = 1; j <= box.nj; ++j)
      for (int i = 1; i <= box.ni; ++i)
        if (solid(i, j, k)) box.ap(i, j, k) = Real(1);
}

// A column of fluid one cell across, walled in by solid cells and closed at both ends, in a
// closed box of flat cells: its line's system is singular (its pressure fixed only to a
// constant, as the box's), its last pivot rounding (-3e-15 of the diagonal in doubles, -8e-7 in
// floats), and the solve still gives ICCG's answer about each closed volume's mean.
TEST(AggregationMultigrid, ALineWalledInAndClosedSolvesAsTheClosedBox) {
  for (const bool in_float : {false, true}) {
    SCOPED_TRACE(in_float ? "float" : "double");
    const auto run = [&](auto& box) {
      const auto pocket = [](int i, int j) { return i >= 5 && i <= 7 && j >= 4 && j <= 6; };
      const auto solid = [&](int i, int j, int) { return pocket(i, j) && !(i == 6 && j == 5); };
      make_solid(box, solid);
      box.factor_ic(box);
      const auto field = smooth_field(box);
      const auto u = [&](int i, int j, int k) { return solid(i, j, k) ? 0.0 : field(i, j, k); };
      box.set_rhs(u);
      const lin::KrylovResult ic = box.solve(false, 1e-5);
      ASSERT_TRUE(ic.converged);
      std::vector<double> reference;
      for (double v : box.x.values()) reference.push_back(double(v));
      const lin::KrylovResult mg = box.solve(true, 1e-5);
      ASSERT_TRUE(mg.converged);
      EXPECT_EQ(box.mg.first_line_axis(), 2);
      EXPECT_LE(mg.iterations, 30);
      // The column and the rest each about their own mean.
      const auto mean = [&](auto&& value, bool column) {
        double sum = 0, n = 0;
        for (int k = 1; k <= box.nk; ++k)
          for (int j = 1; j <= box.nj; ++j)
            for (int i = 1; i <= box.ni; ++i)
              if (!solid(i, j, k) && (i == 6 && j == 5) == column) sum += value(i, j, k), n += 1;
        return sum / n;
      };
      const auto got = [&](int i, int j, int k) { return box.at(i, j, k); };
      const auto want = [&](int i, int j, int k) {
        return reference[static_cast<std::size_t>(box.x.view().index(i, j, k))];
      };
      double worst = 0, size = 0;
      for (const bool column : {false, true}) {
        const double mg_mean = mean(got, column), ic_mean = mean(want, column);
        for (int k = 1; k <= box.nk; ++k)
          for (int j = 1; j <= box.nj; ++j)
            for (int i = 1; i <= box.ni; ++i)
              if (!solid(i, j, k) && (i == 6 && j == 5) == column) {
                worst = std::max(worst, std::abs((got(i, j, k) - mg_mean) - (want(i, j, k) - ic_mean)));
                size = std::max(size, std::abs(want(i, j, k) - ic_mean));
              }
      }
      EXPECT_LT(worst, 1e-3 * size);
    };
    if (in_float) {
      Box<float> box(even(16, 1.0), even(12, 1.0), even(10, 0.1), true);
      run(box);
    } else {
      Box<double> box(even(16, 1.0), even(12, 1.0), even(10, 0.1), true);
      run(box);
    }
  }
}

// Solid cells in the pressure system are identity rows coupled to nothing, their diagonal 1
// far above the fluid's (area times step over distance: 1e-6 here). Summed into their groups
// they pinned the coarse values beside every solid; left out, the iterations are those of the
// box without solids.
TEST(AggregationMultigrid, SolidCellsIdentityRowsLeaveTheCoarseLevelsAlone) {
  std::vector<int> iterations;
  for (const bool solids : {false, true}) {
    Box<float> box(even(32, 1e-2), even(32, 1e-2), even(16, 5e-3), false);
    const auto solid = [&](int i, int j, int k) { return solids && i % 8 >= 3 && i % 8 <= 5 && j >= 8 && j <= 24 && k <= 12; };
    make_solid(box, solid);
    for (auto* g : {&box.ap, &box.aw, &box.as, &box.ab})
      for (int k = 1; k <= box.nk; ++k)
        for (int j = 1; j <= box.nj; ++j)
          for (int i = 1; i <= box.ni; ++i)
            if (!solid(i, j, k) || g == &box.ap) (*g)(i, j, k) *= solid(i, j, k) ? 1.0f : 1e-4f;
    box.factor_ic(box);
    // The solid's correction is zero, as the pressure's there.
    const auto field = smooth_field(box);
    const auto u = [&](int i, int j, int k) { return solid(i, j, k) ? 0.0 : field(i, j, k); };
    box.set_rhs(u);
    const lin::KrylovResult mg = box.solve(true, 1e-6);
    ASSERT_TRUE(mg.converged) << solids;
    iterations.push_back(mg.iterations);
    double err = 0, size = 0;
    for (int k = 1; k <= box.nk; ++k)
      for (int j = 1; j <= box.nj; ++j)
        for (int i = 1; i <= box.ni; ++i) {
          err = std::max(err, std::abs(box.at(i, j, k) - u(i, j, k)));
          size = std::max(size, std::abs(u(i, j, k)));
        }
    EXPECT_LT(err, 1e-3 * size) << solids;
  }
  EXPECT_LE(iterations[1], iterations[0] + 3);
}

// The run's pressure correction matrix is negative definite (its diagonal the negative sum of
// positive couplings). Taken as it stood, the coarse levels' Krylov steps saw a negative c A c
// and fell back to plain cycles, and the dense factor dropped every pivot, so the coarsest
// level gave nothing; the levels now hold the negated matrix. Either sign takes about the same
// iterations (the driver measures a negative r z its own way) to the same answer, for a box and
// for one small enough to be its own coarsest.
TEST(AggregationMultigrid, ANegativeDefiniteMatrixSolvesAsItsNegative) {
  for (const int n : {24, 2}) {
    std::vector<int> iterations;
    std::vector<std::vector<double>> answers;
    for (const double sign : {1.0, -1.0}) {
      Box<double> box(even(2 * n, 1.0), even(n, 0.5), even(n, 0.5), false);
      for (auto* g : {&box.ap, &box.aw, &box.as, &box.ab})
        for (double& v : g->values()) v *= sign;
      box.factor_ic(box);
      box.set_rhs(smooth_field(box));
      const lin::KrylovResult r = box.solve(true, 1e-9);
      ASSERT_TRUE(r.converged) << sign << " " << n;
      iterations.push_back(r.iterations);
      answers.push_back(box.x.values());
    }
    EXPECT_LE(std::abs(iterations[1] - iterations[0]), 2) << n;
    EXPECT_LE(std::max(iterations[0], iterations[1]), n == 2 ? 5 : 16) << n;
    for (std::size_t c = 0; c < answers[0].size(); ++c) ASSERT_NEAR(answers[1][c], answers[0][c], 1e-7) << n << " " << c;
  }
}

// The levels are made once for a size; a change of the matrix's values refreshes the coarse
// values (the answer follows the new matrix), an unchanged matrix costs no refresh.
// The levels follow the fine matrix's inner values bit for bit: one value of any of the four
// arrays moved by one unit in the last place, or +0 made -0, at the first or the last inner cell,
// refreshes them once; a ghost cell's value, or the same values prepared again, does not.
TEST(AggregationMultigrid, AnyInnerValueChangedBitForBitRefreshesOnce) {
  struct Change {
    const char* name;
    int field;  // 0 ap, 1 aw, 2 as, 3 ab
    bool last;  // the last inner cell, else the first (a ghost cell with `ghost`)
    bool ghost, to_minus_zero, refreshes;
  };
  const Change changes[] = {
      {"ap first", 0, false, false, false, true}, {"aw last", 1, true, false, false, true},
      {"as last", 2, true, false, false, true},   {"ab last", 3, true, false, false, true},
      {"aw +0 to -0 at the first cell", 1, false, false, true, true},
      {"ap of a ghost cell", 0, true, true, false, false}, {"unchanged", -1, false, false, false, false}};
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    Box<float> box(even(12, 1.0), even(10, 1.0), even(6, 1.0), false);
    box.mg.prepare(box.matrix());
    box.mg.prepare(box.matrix());
    ASSERT_EQ(box.mg.setups(), 1);
    ASSERT_EQ(box.mg.refreshes(), 0);
    if (c.field >= 0) {
      Grid3<float>* fields[4] = {&box.ap, &box.aw, &box.as, &box.ab};
      const auto f = fields[c.field]->view();
      const int i = c.ghost ? box.ni + 1 : c.last ? box.ni : 1, j = c.last ? box.nj : 1, k = c.last ? box.nk : 1;
      float& v = f(i, j, k);
      if (c.to_minus_zero) ASSERT_EQ(std::bit_cast<std::uint32_t>(v), 0u);  // aw of the first cell: no west coupling
      v = c.to_minus_zero ? -0.0f : std::nextafter(v, 1e30f);
    }
    box.mg.prepare(box.matrix());
    box.mg.prepare(box.matrix());
    EXPECT_EQ(box.mg.setups(), 1);
    EXPECT_EQ(box.mg.refreshes(), c.refreshes ? 1 : 0);
  }
}

TEST(AggregationMultigrid, ChangedValuesRefreshTheCoarseLevelsAndKeepThePairing) {
  Box<float> box(even(20, 1.0), even(16, 1.0), even(12, 1.0), false);
  auto u = smooth_field(box);
  box.set_rhs(u);
  ASSERT_TRUE(box.solve(true, 1e-6).converged);
  ASSERT_TRUE(box.solve(true, 1e-6).converged);
  EXPECT_EQ(box.mg.setups(), 1);
  EXPECT_EQ(box.mg.refreshes(), 0);
  const int levels = box.mg.levels();
  // Four times the conductances and the same right-hand side: a quarter of the answer.
  for (auto* g : {&box.ap, &box.aw, &box.as, &box.ab})
    for (float& v : g->values()) v *= 4.0f;
  const lin::KrylovResult r = box.solve(true, 1e-6);
  ASSERT_TRUE(r.converged);
  EXPECT_EQ(box.mg.setups(), 1);
  EXPECT_EQ(box.mg.refreshes(), 1);
  EXPECT_EQ(box.mg.levels(), levels);
  double err = 0, size = 0;
  for (int k = 1; k <= box.nk; ++k)
    for (int j = 1; j <= box.nj; ++j)
      for (int i = 1; i <= box.ni; ++i) {
        err = std::max(err, std::abs(box.at(i, j, k) - u(i, j, k) / 4));
        size = std::max(size, std::abs(u(i, j, k) / 4));
      }
  EXPECT_LT(err, 1e-4 * size);
  // A matrix of another size gets levels of its own.
  Box<float> other(even(10, 1.0), even(16, 1.0), even(12, 1.0), false);
  other.set_rhs(smooth_field(other));
  box.mg.prepare(other.matrix());
  EXPECT_EQ(box.mg.setups(), 2);
}

// The planes' sums are added in plane order and a colour's lines share no cell: 1, 3 and 8
// threads give the same iterations and the same bits, with point sweeps and with lines along
// each axis.
TEST(AggregationMultigrid, SameBitsForAnyThreadCount) {
  const std::int64_t saved = lin::min_parallel_cells();
  lin::min_parallel_cells() = 0;
  lin::team_follows_load() = false;
  struct Case {
    std::vector<double> wx, wy, wz;
    int line_axis;
  };
  const std::vector<Case> cases{
      {even(18, 1.0), even(16, 1.0), even(9, 0.5), -1},
      {even(18, 1.0), graded(20, 0.01, 1.2), even(9, 0.5), 1},
      {even(18, 1.0), even(13, 1.0), even(10, 0.1), 2},
      {even(14, 0.1), even(13, 1.0), even(12, 1.0), 0},
  };
  for (const Case& c : cases) {
    std::vector<std::vector<float>> answers;
    std::vector<int> iterations;
    for (int threads : {1, 3, 8}) {
      omp_set_num_threads(threads);
      Box<float> box(c.wx, c.wy, c.wz, false);
      box.set_rhs(smooth_field(box));
      iterations.push_back(box.solve(true, 1e-6).iterations);
      answers.push_back(box.x.values());
      EXPECT_EQ(box.mg.first_line_axis(), c.line_axis);
    }
    for (std::size_t n = 1; n < answers.size(); ++n) {
      EXPECT_EQ(iterations[n], iterations[0]) << c.line_axis;
      EXPECT_EQ(std::memcmp(answers[n].data(), answers[0].data(), answers[0].size() * sizeof(float)), 0)
          << c.line_axis << ", " << n;
    }
  }
  lin::min_parallel_cells() = saved;
  lin::team_follows_load() = true;
  omp_set_num_threads(omp_get_num_procs());
}

// Two applies of the cycle (the second with the first's residual as the previous one) with each
// row's cells in vector lanes and one by one give the same z and sums to the bit: rows of odd
// and even length (a pair's lone last cell), rows coupled to nothing (their zero selected),
// a negative definite matrix, groups of two and of four along a row, and levels of lines (the
// lines along j and k take the rows of kLaneRowCells cells and more in lanes), one a single layer.
template <class Real>
void lanes_give_the_one_by_one_bits(const std::vector<double>& wx, const std::vector<double>& wy,
                                    const std::vector<double>& wz, bool dead_rows, double sign, int group_i,
                                    int line_axis) {
  Box<Real> box(wx, wy, wz, false);
  if (dead_rows) {
    const auto dead = [](int i, int j, int k) { return (i * 7 + j * 3 + k) % 11 == 0; };
    make_solid(box, dead);
    for (int k = 1; k <= box.nk; ++k)
      for (int j = 1; j <= box.nj; ++j)
        for (int i = 1; i <= box.ni; ++i)
          if (dead(i, j, k)) box.ap(i, j, k) = Real(0);
  }
  for (auto* g : {&box.ap, &box.aw, &box.as, &box.ab})
    for (Real& v : g->values()) v = static_cast<Real>(sign * v);
  Grid3<Real> r1(box.ni, box.nj, box.nk), r2(box.ni, box.nj, box.nk);
  for (int k = 1; k <= box.nk; ++k)
    for (int j = 1; j <= box.nj; ++j)
      for (int i = 1; i <= box.ni; ++i) {
        r1(i, j, k) = static_cast<Real>(std::sin(1.3 * i + 0.7 * j - 0.4 * k) + 0.1 * k);
        r2(i, j, k) = static_cast<Real>(std::cos(0.9 * i - 1.1 * j + 0.3 * k));
      }
  struct Outcome {
    std::vector<Real> z1, z2;
    std::array<double, 2> s1{}, s2{};
  };
  std::vector<Outcome> outcomes;
  for (const bool lanes : {true, false}) {
    lin::Set_MultigridLanes(lanes);
    lin::AggregationMultigrid<Real> mg;
    mg.prepare(box.matrix());
    ASSERT_GE(mg.levels(), 3);
    EXPECT_EQ(mg.first_groups()[0], group_i);
    EXPECT_EQ(mg.first_line_axis(), line_axis);
    Grid3<Real> z1(box.ni, box.nj, box.nk), z2(box.ni, box.nj, box.nk);
    mg.begin_solve();
    Outcome o;
    o.s1 = mg.apply(r1.view(), z1.view());
    o.s2 = mg.apply(r2.view(), z2.view());
    o.z1 = z1.values();
    o.z2 = z2.values();
    outcomes.push_back(std::move(o));
  }
  lin::Set_MultigridLanes(true);
  const Outcome &on = outcomes[0], &off = outcomes[1];
  const std::size_t bytes = on.z1.size() * sizeof(Real);
  EXPECT_EQ(std::memcmp(on.z1.data(), off.z1.data(), bytes), 0);
  EXPECT_EQ(std::memcmp(on.z2.data(), off.z2.data(), bytes), 0);
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(on.s1[s]), std::bit_cast<std::uint64_t>(off.s1[s])) << s;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(on.s2[s]), std::bit_cast<std::uint64_t>(off.s2[s])) << s;
  }
  // The lanes must have done something: z is not left at zero.
  EXPECT_NE(std::count(on.z2.begin(), on.z2.end(), Real(0)), static_cast<std::ptrdiff_t>(on.z2.size()));
}

TEST(AggregationMultigrid, VectorLanesGiveTheOneByOneBits) {
  struct Case {
    const char* name;
    std::vector<double> wx, wy, wz;
    bool dead_rows;
    double sign;
    int group_i;
    int line_axis;  // the fine level's (-1: point sweeps)
  };
  const std::vector<Case> cases{
      {"even cubes", even(18, 1.0), even(16, 1.0), even(12, 1.0), false, 1.0, 2, 0},
      {"odd cubes, dead rows", even(21, 1.0), even(19, 1.0), even(13, 1.0), true, 1.0, 2, 0},
      {"odd cubes, negative", even(23, 1.0), even(15, 1.0), even(11, 1.0), false, -1.0, 2, 0},
      {"graded, dead rows", graded(25, 0.1, 1.08), even(17, 0.4), even(9, 0.3), true, 1.0, 2, 1},
      {"one long axis, dead rows", even(1001, 1.0), even(1, 1.0), even(1, 1.0), true, 1.0, 4, -1},
      {"flat cells: lines along k", even(19, 1.0), even(17, 1.0), even(10, 0.1), true, 1.0, 2, 2},
      // Rows long enough for the line sweeps' lanes (lines along j and k).
      {"long rows, lines along k", even(65, 1.0), even(9, 0.14), even(8, 0.01), true, 1.0, 2, 2},
      {"long rows, lines along j", even(67, 1.0), even(17, 0.02), even(6, 0.1), true, 1.0, 2, 1},
      {"long rows, one layer, lines along j", even(105, 1.0), graded(26, 2e-4, 1.1), even(1, 1.0), true, -1.0, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lanes_give_the_one_by_one_bits<float>(c.wx, c.wy, c.wz, c.dead_rows, c.sign, c.group_i, c.line_axis);
    lanes_give_the_one_by_one_bits<double>(c.wx, c.wy, c.wz, c.dead_rows, c.sign, c.group_i, c.line_axis);
  }
}

// At the models' own threshold a fine level on the team hands the team to its coarse levels of
// 5,000 cells and more for the cycle only: one and four threads give the same bits, and the
// threshold is the models' again after the solve.
TEST(AggregationMultigrid, CoarseLevelsOnTheTeamKeepTheBitsAndTheThreshold) {
  lin::team_follows_load() = false;
  ASSERT_EQ(lin::min_parallel_cells(), lin::kMinParallelCells);
  std::vector<std::vector<float>> answers;
  std::vector<int> iterations;
  for (int threads : {1, 4}) {
    omp_set_num_threads(threads);
    Box<float> box(even(40, 1.0), even(40, 1.0), even(40, 1.0), false);
    box.set_rhs(smooth_field(box));
    iterations.push_back(box.solve(true, 1e-6).iterations);
    const lin::MultigridLevel& first = box.mg.coarse_levels().front();
    EXPECT_GE(static_cast<std::int64_t>(first.ni) * first.nj * first.nk, 5000);
    answers.push_back(box.x.values());
    EXPECT_EQ(lin::min_parallel_cells(), lin::kMinParallelCells) << threads;
  }
  EXPECT_EQ(iterations[1], iterations[0]);
  EXPECT_EQ(std::memcmp(answers[1].data(), answers[0].data(), answers[0].size() * sizeof(float)), 0);
  lin::team_follows_load() = true;
  omp_set_num_threads(omp_get_num_procs());
}

// After its set-up the cycle allocates nothing: neither an application nor a refresh of the
// coarse values (and of the line factors, on flat cells) for a matrix of the same size.
void allocates_nothing(Box<float>&& box) {
  namespace count = solver::testing::allocation_count;
  box.set_rhs(smooth_field(box));
  box.mg.prepare(box.matrix());
  Grid3<float> z(box.ni, box.nj, box.nk);
  count::allocations = 0;
  count::counting = true;
  box.mg.begin_solve();
  const auto first = box.mg.apply(box.b.view(), z.view());
  const auto second = box.mg.apply(box.b.view(), z.view());
  for (float& v : box.ap.values()) v *= 2.0f;
  box.mg.prepare(box.matrix());
  count::counting = false;
  EXPECT_EQ(count::allocations.load(), 0);
  EXPECT_EQ(box.mg.refreshes(), 1);
  // The cycle approximates the inverse: b z is positive, and the second application's cross
  // term is the first's b z (the same b and z).
  EXPECT_GT(first[0], 0.0);
  EXPECT_EQ(first[1], 0.0);
  EXPECT_DOUBLE_EQ(second[1], second[0]);
}

TEST(AggregationMultigrid, ApplyAndRefreshAllocateNothing) {
  for (const double height : {1.0, 0.1}) {
    SCOPED_TRACE(height);
    allocates_nothing(Box<float>(even(24, 1.0), even(20, 1.0), even(10, height), false));
  }
}

// The traffic an apply reports is the hand count of its sweeps (bytes a cell: on the fine level
// 8 + 2 R for the first colour from zero, 16 + 5 R for each further colour, 8 + 5 R for the
// residual summed into the coarse right-hand side, 16 for the prolongation, 32 + 6 R for the
// last colour with the closing sweep; 16 a coarse cell for the restriction's write and the
// prolongation's read): on 8^3 cells one coarse level of 64 cells, solved directly; on 16^3 a
// level of 512 cells whose Krylov steps (one or two, as the first leaves the residual) cycle
// down to one of 64, each cycle 32 doubles a cell of 512 and 2 of 64.
TEST(AggregationMultigrid, TrafficIsTheHandCountOfItsSweeps) {
  const double cycle512 = 32.0 * 8 * 512 + 2.0 * 8 * 64;
  const double one_step = cycle512 + 15.0 * 8 * 512 + 4.0 * 8 * 512;
  const double two_steps = 2 * cycle512 + 15.0 * 8 * 512 + 13.0 * 8 * 512 + 6.0 * 8 * 512;
  struct Case {
    int n;
    bool in_float;
    std::vector<double> allowed;
  };
  const std::vector<Case> cases = {
      {8, true, {188.0 * 512 + 16.0 * 64}},
      {8, false, {280.0 * 512 + 16.0 * 64}},
      {16, true, {188.0 * 4096 + 16.0 * 512 + one_step, 188.0 * 4096 + 16.0 * 512 + two_steps}},
  };
  const auto applied = [](auto& box) {
    box.set_rhs(smooth_field(box));
    box.mg.prepare(box.matrix());
    EXPECT_EQ(box.mg.traffic(), 0.0);
    using Real = std::remove_reference_t<decltype(box.ap(1, 1, 1))>;
    Grid3<Real> z(box.ni, box.nj, box.nk);
    box.mg.begin_solve();
    box.mg.apply(box.b.view(), z.view());
    const double once = box.mg.traffic();
    box.mg.apply(box.b.view(), z.view());
    EXPECT_DOUBLE_EQ(box.mg.traffic(), 2 * once);
    box.mg.reset_traffic();
    EXPECT_EQ(box.mg.traffic(), 0.0);
    return std::pair<double, int>{once, box.mg.levels()};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.n << "^3 cells, " << (c.in_float ? "float" : "double"));
    const auto [bytes, levels] = c.in_float ? [&] {
      Box<float> box(even(c.n, 1.0), even(c.n, 1.0), even(c.n, 1.0), false);
      return applied(box);
    }() : [&] {
      Box<double> box(even(c.n, 1.0), even(c.n, 1.0), even(c.n, 1.0), false);
      return applied(box);
    }();
    EXPECT_EQ(levels, c.n == 8 ? 2 : 3);
    EXPECT_TRUE(std::find(c.allowed.begin(), c.allowed.end(), bytes) != c.allowed.end()) << bytes;
  }
}

// A seven-point matrix of random values, every coupling and ghost position included, with a
// diagonal that outweighs its row, a right-hand side and an x of random values, ghosts zero.
struct RandomLevel {
  int ni, nj, nk;
  Grid3<double> ap, aw, as, ab, b, x;
  RandomLevel(int ni_, int nj_, int nk_, unsigned seed)
      : ni(ni_), nj(nj_), nk(nk_), ap(ni, nj, nk), aw(ni, nj, nk), as(ni, nj, nk), ab(ni, nj, nk), b(ni, nj, nk),
        x(ni, nj, nk) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int k = 0; k <= nk + 1; ++k)
      for (int j = 0; j <= nj + 1; ++j)
        for (int i = 0; i <= ni + 1; ++i) {
          aw(i, j, k) = u(gen);
          as(i, j, k) = u(gen);
          ab(i, j, k) = u(gen);
          ap(i, j, k) = -8.0 + u(gen);
        }
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i) {
          b(i, j, k) = u(gen);
          x(i, j, k) = u(gen);
        }
  }
  lin::SevenPointMatrix<double> matrix() const { return {ap.view(), aw.view(), as.view(), ab.view()}; }
};

bool same_bits(const Grid3<double>& a, const Grid3<double>& b) {
  const auto va = a.view(), vb = b.view();
  return va.size() == vb.size() && std::memcmp(va.data(), vb.data(), sizeof(double) * va.size()) == 0;
}

// The coarse correction is added only where the next sweep reads it: the sweep after it starts
// with colour 1, which solves its cells afresh from the colour-0 cells alone, so the level ends
// bit for bit as with the correction added everywhere. Every smoother (points, lines along each
// axis, whose colours differ) and groups of 1, 2 and 4 along i over an odd count.
TEST(AggregationMultigrid, TheCorrectionLeavesOutOnlyTheCellsTheNextColourSolvesAfresh) {
  struct Case {
    int line_axis;
    std::array<int, 3> group;
  };
  const std::vector<Case> cases = {{-1, {2, 2, 2}}, {-1, {1, 2, 1}}, {-1, {4, 1, 1}}, {0, {2, 2, 2}}, {0, {4, 1, 2}},
                                   {1, {2, 2, 2}},  {1, {1, 2, 2}},  {1, {4, 2, 1}},  {2, {2, 2, 2}}, {2, {4, 1, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "lines along " << c.line_axis << ", groups " << c.group[0] << ' '
                                      << c.group[1] << ' ' << c.group[2]);
    const int ni = 7, nj = 6, nk = 5;
    RandomLevel level(ni, nj, nk, 17u + unsigned(c.line_axis + 1));
    const lin::SevenPointMatrix<double> a = level.matrix();
    lin::LineFactor lines;
    lines.axis = c.line_axis;
    lin::factor_lines(a, lines);
    Grid3<double> e((ni + c.group[0] - 1) / c.group[0], (nj + c.group[1] - 1) / c.group[1],
                    (nk + c.group[2] - 1) / c.group[2]);
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int k = 1; k <= e.view().nk(); ++k)
      for (int j = 1; j <= e.view().nj(); ++j)
        for (int i = 1; i <= e.view().ni(); ++i) e(i, j, k) = u(gen);
    // Colour 0 of the sweep: an even sum of the indices across the lines (all three for points).
    const auto colour0 = [&](int i, int j, int k) {
      const int across = c.line_axis == 0 ? j + k : c.line_axis == 1 ? i + k : c.line_axis == 2 ? i + j : i + j + k;
      return across % 2 == 0;
    };
    Grid3<double> everywhere = level.x, skipped = level.x;
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i)
          everywhere(i, j, k) += e((i - 1) / c.group[0] + 1, (j - 1) / c.group[1] + 1, (k - 1) / c.group[2] + 1);
    lin::prolong_add(c.group, lin::Field3<const double>(e.view()), skipped.view(), c.line_axis);
    int added = 0, left = 0;
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i) {
          const bool read = colour0(i, j, k);
          const double want = read ? everywhere(i, j, k) : level.x(i, j, k);
          EXPECT_EQ(std::bit_cast<std::uint64_t>(skipped(i, j, k)), std::bit_cast<std::uint64_t>(want))
              << i << ' ' << j << ' ' << k;
          (read ? added : left) += 1;
        }
    EXPECT_GT(added, 0);
    EXPECT_GT(left, 0);
    for (const bool lanes : {false, true}) {
      Grid3<double> after_everywhere = everywhere, after_skipped = skipped;
      lin::smooth_colour(a, lines, lin::Field3<const double>(level.b.view()), after_everywhere.view(), 1, false, lanes);
      lin::smooth_colour(a, lines, lin::Field3<const double>(level.b.view()), after_skipped.view(), 1, false, lanes);
      EXPECT_TRUE(same_bits(after_skipped, after_everywhere)) << "lanes " << lanes;
    }
  }
}

// The residual summed into the coarse right-hand side is, bit for bit, the stored residual
// b - A x (its terms in the product's order) summed over each group in the order k, j, i from
// zero, times the sign: groups of 1, 2 and 4 along i over odd and even counts, in vector lanes
// and one by one.
TEST(AggregationMultigrid, TheRestrictedResidualIsTheStoredResidualsGroupSums) {
  for (const int gi : {1, 2, 4})
    for (const int ni : {7, 8})
      for (const double sign : {1.0, -1.0}) {
        SCOPED_TRACE(::testing::Message() << "groups of " << gi << " over " << ni << ", sign " << sign);
        const std::array<int, 3> group{gi, 2, gi == 4 ? 1 : 2};
        const int nj = 5, nk = 4;
        RandomLevel level(ni, nj, nk, 29u + unsigned(gi * 10 + ni));
        const lin::SevenPointMatrix<double> a = level.matrix();
        const Grid3<double>& x = level.x;
        Grid3<double> r(ni, nj, nk);
        for (int k = 1; k <= nk; ++k)
          for (int j = 1; j <= nj; ++j)
            for (int i = 1; i <= ni; ++i) {
              const double v = level.ap(i, j, k) * x(i, j, k) + level.aw(i, j, k) * x(i - 1, j, k) +
                               level.aw(i + 1, j, k) * x(i + 1, j, k) + level.as(i, j, k) * x(i, j - 1, k) +
                               level.as(i, j + 1, k) * x(i, j + 1, k) + level.ab(i, j, k) * x(i, j, k - 1) +
                               level.ab(i, j, k + 1) * x(i, j, k + 1);
              r(i, j, k) = level.b(i, j, k) - v;
            }
        const int ci = (ni + gi - 1) / gi, cj = (nj + 1) / 2, ck = (nk + group[2] - 1) / group[2];
        Grid3<double> want(ci, cj, ck), got(ci, cj, ck);
        for (int kc = 1; kc <= ck; ++kc)
          for (int jc = 1; jc <= cj; ++jc)
            for (int ic = 1; ic <= ci; ++ic) {
              double sum = 0.0;
              for (int k = group[2] * (kc - 1) + 1; k <= std::min(group[2] * kc, nk); ++k)
                for (int j = 2 * (jc - 1) + 1; j <= std::min(2 * jc, nj); ++j)
                  for (int i = gi * (ic - 1) + 1; i <= std::min(gi * ic, ni); ++i) sum += r(i, j, k);
              want(ic, jc, kc) = sum * sign;
            }
        for (const bool lanes : {false, true}) {
          lin::residual_restrict(a, lin::Field3<const double>(x.view()), lin::Field3<const double>(level.b.view()),
                                 group, got.view(), sign, lanes);
          EXPECT_TRUE(same_bits(got, want)) << "lanes " << lanes;
        }
      }
}

// Runs of unequal lengths along an axis (a board's planes kept apart beside pairs): the
// restriction sums each run's stored residuals, bit for bit in the order k, j, i, and the
// correction adds each coarse value to its run's cells of the next sweep's colour 0 only.
TEST(AggregationMultigrid, UnevenRunsRestrictAndCorrectTheirOwnCells) {
  const int ni = 7, nj = 5, nk = 4;
  // Run lengths along i and k; j in even pairs.
  const std::vector<int> runs_i = {1, 2, 1, 2, 1}, runs_k = {2, 1, 1};
  lin::CellGroups groups(std::array<int, 3>{2, 2, 2});
  const auto fill = [&](int d, const std::vector<int>& runs, int n) {
    auto& first = groups.first[std::size_t(d)];
    auto& coarse = groups.coarse[std::size_t(d)];
    first = {0};
    coarse.assign(std::size_t(n) + 1, 0);
    int f = 1;
    for (std::size_t c = 0; c < runs.size(); ++c) {
      first.push_back(f);
      for (int q = 0; q < runs[c]; ++q) coarse[std::size_t(f++)] = int(c) + 1;
    }
    first.push_back(n + 1);
    ASSERT_EQ(f, n + 1);
  };
  fill(0, runs_i, ni);
  fill(2, runs_k, nk);
  ASSERT_EQ(groups.count(0, ni), 5);
  ASSERT_EQ(groups.count(1, nj), 3);
  ASSERT_EQ(groups.count(2, nk), 3);
  RandomLevel level(ni, nj, nk, 41u);
  const lin::SevenPointMatrix<double> a = level.matrix();
  const Grid3<double>& x = level.x;
  Grid3<double> want(5, 3, 3), got(5, 3, 3);
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        const double v = level.ap(i, j, k) * x(i, j, k) + level.aw(i, j, k) * x(i - 1, j, k) +
                         level.aw(i + 1, j, k) * x(i + 1, j, k) + level.as(i, j, k) * x(i, j - 1, k) +
                         level.as(i, j + 1, k) * x(i, j + 1, k) + level.ab(i, j, k) * x(i, j, k - 1) +
                         level.ab(i, j, k + 1) * x(i, j, k + 1);
        want(groups.coarse[0][std::size_t(i)], (j + 1) / 2, groups.coarse[2][std::size_t(k)]) +=
            level.b(i, j, k) - v;
      }
  for (int kc = 1; kc <= 3; ++kc)
    for (int jc = 1; jc <= 3; ++jc)
      for (int ic = 1; ic <= 5; ++ic) want(ic, jc, kc) *= -1.0;
  for (const bool lanes : {false, true}) {
    lin::residual_restrict(a, lin::Field3<const double>(x.view()), lin::Field3<const double>(level.b.view()), groups,
                           got.view(), -1.0, lanes);
    EXPECT_TRUE(same_bits(got, want)) << "lanes " << lanes;
  }
  for (const int line_axis : {-1, 0, 2}) {
    SCOPED_TRACE(::testing::Message() << "lines along " << line_axis);
    Grid3<double> fine = level.x;
    lin::prolong_add(groups, lin::Field3<const double>(want.view()), fine.view(), line_axis);
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i) {
          const int across = line_axis == 0 ? j + k : line_axis == 2 ? i + j : i + j + k;
          const double added = want(groups.coarse[0][std::size_t(i)], (j + 1) / 2, groups.coarse[2][std::size_t(k)]);
          const double expect = across % 2 == 0 ? level.x(i, j, k) + added : level.x(i, j, k);
          EXPECT_EQ(fine(i, j, k), expect) << i << ' ' << j << ' ' << k;
        }
  }
}

}  // namespace aggregation_multigrid_test

namespace aggregation_multigrid_test {

// The widths across a board of small parts in a larger box (m), as its grid has them: coarse
// cells before the board, a part and a gap in turn over it, and cells growing to the far wall.
std::vector<double> board_widths(int parts) {
  std::vector<double> w = {5e-3, 2.5e-3, 2.5e-3};
  for (int p = 0; p < parts; ++p) w.insert(w.end(), {1e-3, 0.5e-3});
  w.insert(w.end(), {4.75e-3, 22.6e-3, 34.5e-3, 34.5e-3, 34.5e-3, 34.5e-3, 41.3e-3, 41.3e-3, 41.3e-3, 41.3e-3});
  return w;
}

// The board's lines run on across the box: strips of cells 40 to 80 times longer than thick,
// thin across one axis in some strips and across another in others, which no one line axis
// suits, beside the box's wide cells, coupled across a hundred times more weakly than along.
// The sweeps solve lines along every axis in turn and the wide cells' planes stay unpaired
// across, so the cycle converges in few cycles, closed (the pressure correction's form) as well
// as open, and reaches the incomplete factor's answer without handing over to it. Measured: 19
// cycles closed, 10 and 9 open; with every plane paired 77 closed (a hand-over), 15 and 18 open.
TEST(AggregationMultigrid, ABoardOfStripsTakesFewCyclesWithoutHandingOver) {
  const std::vector<double> heights = {0.6e-3, 0.53e-3, 0.47e-3, 0.54e-3, 0.46e-3, 0.47e-3, 0.53e-3,
                                       0.63e-3, 0.75e-3, 0.9e-3, 1.08e-3, 1.3e-3, 1.56e-3, 1.87e-3,
                                       2.24e-3, 2.68e-3, 3.17e-3, 3.62e-3, 3.6e-3, 3e-3};
  struct Case {
    int parts;
    bool closed;
    int most_cycles;
  };
  const Case cases[] = {{10, true, 24}, {10, false, 13}, {40, false, 13}};
  for (const Case& c : cases) {
    Box<float> box(board_widths(c.parts), heights, board_widths(c.parts), c.closed);
    auto u = smooth_field(box);
    box.set_rhs(u);
    const lin::KrylovResult ic = box.solve(false, 1e-6);
    ASSERT_TRUE(ic.converged) << c.parts << " parts";
    std::vector<double> reference;
    double mean_ic = 0;
    for (int k = 1; k <= box.nk; ++k)
      for (int j = 1; j <= box.nj; ++j)
        for (int i = 1; i <= box.ni; ++i) reference.push_back(box.at(i, j, k)), mean_ic += reference.back();
    const lin::KrylovResult mg = box.solve(true, 1e-6);
    ASSERT_TRUE(mg.converged) << c.parts << " parts";
    EXPECT_FALSE(mg.multigrid_dropped) << c.parts << " parts";
    EXPECT_EQ(mg.multigrid_iterations, mg.iterations) << c.parts << " parts";
    EXPECT_LE(mg.iterations, c.most_cycles) << c.parts << " parts";
    // Every strip board sweeps lines along all three axes.
    EXPECT_EQ(box.mg.patience(lin::kMultigridPatience), lin::kMultigridPatience / 3) << c.parts << " parts";
    // The same field as the incomplete factor's (about the means where the box is closed).
    double mean_mg = 0, size = 0;
    for (int k = 1; k <= box.nk; ++k)
      for (int j = 1; j <= box.nj; ++j)
        for (int i = 1; i <= box.ni; ++i) mean_mg += box.at(i, j, k), size = std::max(size, std::abs(u(i, j, k)));
    mean_ic /= double(reference.size()), mean_mg /= double(reference.size());
    if (!c.closed) mean_ic = mean_mg = 0;
    double worst = 0;
    std::size_t m = 0;
    for (int k = 1; k <= box.nk; ++k)
      for (int j = 1; j <= box.nj; ++j)
        for (int i = 1; i <= box.ni; ++i)
          worst = std::max(worst, std::abs((box.at(i, j, k) - mean_mg) - (reference[m++] - mean_ic)));
    EXPECT_LT(worst, 1e-3 * size) << c.parts << " parts";
  }
}

}  // namespace aggregation_multigrid_test
