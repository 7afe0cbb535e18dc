// A seven-point Poisson problem on a cube of n^3 cells with a manufactured solution, for the
// tests and the benchmark of the linear solvers: -lap u = f on the unit cube, u = 0 on its
// faces (held through half a cell), u = sin(pi x) sin(pi y) sin(pi z). Real is the stored type
// of the matrix and right-hand side, as the pool's element type in a run: each value is formed
// in doubles and rounded once.
#pragma once

#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "linear/amg_hypre.hpp"
#include "linear/krylov_workspace.hpp"
#include "numkit/field3.hpp"

namespace solver::linear {

template <class Real>
struct PoissonProblem : SevenPointArrays<Real> {
  using SevenPointArrays<Real>::ap;
  using SevenPointArrays<Real>::aw;
  using SevenPointArrays<Real>::as;
  using SevenPointArrays<Real>::ab;
  using SevenPointArrays<Real>::ae;
  using SevenPointArrays<Real>::an;
  using SevenPointArrays<Real>::at;
  int n = 0;
  double h = 0.0;
  Grid3<Real> b;
  Grid3<double> exact;
  std::vector<double> widths;

  explicit PoissonProblem(int cells)
      : SevenPointArrays<Real>(cells, cells, cells), n(cells), h(1.0 / cells), b(n, n, n), exact(n, n, n),
        widths(static_cast<std::size_t>(n) + 2, 1.0 / cells) {
    const double g = h;  // face area h^2 over distance h
    const double pi = std::numbers::pi;
    for (int k = 1; k <= n; ++k)
      for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i) {
          aw(i, j, k) = static_cast<Real>(i > 1 ? -g : 0.0);
          as(i, j, k) = static_cast<Real>(j > 1 ? -g : 0.0);
          ab(i, j, k) = static_cast<Real>(k > 1 ? -g : 0.0);
          ae(i, j, k) = static_cast<Real>(i < n ? -g : 0.0);
          an(i, j, k) = static_cast<Real>(j < n ? -g : 0.0);
          at(i, j, k) = static_cast<Real>(k < n ? -g : 0.0);
          double diag = 0.0;
          for (int idx : {i, j, k}) diag += (idx > 1 ? g : 2 * g) + (idx < n ? g : 2 * g);
          ap(i, j, k) = static_cast<Real>(diag);
          const double x = (i - 0.5) * h, y = (j - 0.5) * h, z = (k - 0.5) * h;
          exact(i, j, k) = std::sin(pi * x) * std::sin(pi * y) * std::sin(pi * z);
          // The integral of f = 3 pi^2 u over the cell, to second order.
          b(i, j, k) = static_cast<Real>(3.0 * pi * pi * exact(i, j, k) * h * h * h);
        }
  }
  // Largest error of x against the manufactured solution.
  template <class T>
  double max_error(Field3<T> x) const {
    double err = 0.0;
    for (int k = 1; k <= n; ++k)
      for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i) err = std::max(err, std::abs(static_cast<double>(x(i, j, k)) - exact(i, j, k)));
    return err;
  }

  // The matrix as the multigrid solver's rows, one row a cell with i running fastest.
  amg::CsrMatrix csr_matrix() const {
    std::vector<amg::AmgBlockRows<Real>> rows(1);
    rows[0].ap = ap.view();
    rows[0].aw = aw.view();
    rows[0].as = as.view();
    rows[0].ab = ab.view();
    return amg::assemble_block_rows(rows);
  }
  // A field in the multigrid rows' order, and back.
  template <class T>
  std::vector<double> in_row_order(const Grid3<T>& f) const {
    std::vector<double> u;
    u.reserve(static_cast<std::size_t>(n) * n * n);
    for (int k = 1; k <= n; ++k)
      for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i) u.push_back(static_cast<double>(f(i, j, k)));
    return u;
  }
  Grid3<double> from_row_order(std::span<const double> u) const {
    Grid3<double> f(n, n, n);
    std::size_t m = 0;
    for (int k = 1; k <= n; ++k)
      for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i) f(i, j, k) = u[m++];
    return f;
  }
};

}  // namespace solver::linear
