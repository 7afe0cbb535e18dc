// A seven-point Poisson problem on a cube of n^3 cells with a manufactured solution, for the
// tests and the benchmark of the linear solvers: -lap u = f on the unit cube, u = 0 on its
// faces (held through half a cell), u = sin(pi x) sin(pi y) sin(pi z).
#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include "linear/field3.hpp"
#include "linear/ic13_kernels.hpp"
#include "linear/ilu_kernels.hpp"

namespace solver::linear {

struct PoissonProblem {
  int n = 0;
  double h = 0.0;
  Grid3<double> ap, aw, as, ab, ae, an, at, b, exact;
  std::vector<double> widths;

  explicit PoissonProblem(int cells)
      : n(cells), h(1.0 / cells), ap(n, n, n), aw(n, n, n), as(n, n, n), ab(n, n, n), ae(n, n, n), an(n, n, n),
        at(n, n, n), b(n, n, n), exact(n, n, n), widths(static_cast<std::size_t>(n) + 2, 1.0 / cells) {
    const double g = h;  // face area h^2 over distance h
    const double pi = std::numbers::pi;
    for (int k = 1; k <= n; ++k)
      for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i) {
          aw(i, j, k) = i > 1 ? -g : 0.0;
          as(i, j, k) = j > 1 ? -g : 0.0;
          ab(i, j, k) = k > 1 ? -g : 0.0;
          ae(i, j, k) = i < n ? -g : 0.0;
          an(i, j, k) = j < n ? -g : 0.0;
          at(i, j, k) = k < n ? -g : 0.0;
          double diag = 0.0;
          for (int idx : {i, j, k}) diag += (idx > 1 ? g : 2 * g) + (idx < n ? g : 2 * g);
          ap(i, j, k) = diag;
          const double x = (i - 0.5) * h, y = (j - 0.5) * h, z = (k - 0.5) * h;
          exact(i, j, k) = std::sin(pi * x) * std::sin(pi * y) * std::sin(pi * z);
          // The integral of f = 3 pi^2 u over the cell, to second order.
          b(i, j, k) = 3.0 * pi * pi * exact(i, j, k) * h * h * h;
        }
  }
  SevenPointMatrix<double> matrix() const { return {ap.view(), aw.view(), as.view(), ab.view()}; }
  // Largest error of x against the manufactured solution.
  double max_error(Field3<const double> x) const {
    double err = 0.0;
    for (int k = 1; k <= n; ++k)
      for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i) err = std::max(err, std::abs(x(i, j, k) - exact(i, j, k)));
    return err;
  }
};

}  // namespace solver::linear
