// The linear solvers on a manufactured Poisson problem with the arrays of both pool widths: the
// 4-byte arrays of `solver` and the 8-byte arrays of `vadizu8` (every program has both). The
// 8-byte solves reach a relative residual of 1e-10; the solutions of the two widths agree within
// 1e-5 relative; both converge to the analytic solution at second order.
#include <gtest/gtest.h>

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "errors/console.hpp"
#include "linear/amg_hypre.hpp"
#include "linear/block_krylov.hpp"
#include "linear/krylov_workspace.hpp"
#include "linear/poisson_problem.hpp"

namespace lin = solver::linear;
namespace amg = solver::amg;

namespace {

enum class Method { iccg, bicgstab, amg_pcg };

std::string name(Method m) {
  switch (m) {
    case Method::iccg:
      return "ICCG";
    case Method::bicgstab:
      return "BiCGStab";
    case Method::amg_pcg:
      return "AMG-PCG";
  }
  return "";
}

// A solve: the solution in the order of the cells (i fastest) and its relative residual
// |b - A x| / |b| against the problem's own stored matrix and right-hand side, in doubles.
struct Solution {
  std::vector<double> x;
  double residual = 0.0;
  double error = 0.0;  // largest error against the analytic solution
  bool converged = false;
};

template <class Real>
double norm(const lin::Grid3<Real>& a) {
  double s = 0;
  for (Real v : a.values()) s += static_cast<double>(v) * v;
  return std::sqrt(s);
}

template <class Real, class X>
Solution finish(const lin::PoissonProblem<Real>& p, const lin::Grid3<X>& x, bool converged) {
  const int n = p.n;
  const auto c = [](auto v) { return static_cast<double>(v); };
  const auto at = [&](int i, int j, int k) { return c(x(i, j, k)); };
  Solution s;
  s.converged = converged;
  double rr = 0, bb = 0;
  for (int k = 1; k <= n; ++k)
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i) {
        // Couplings out of the cube are 0 in the stored matrix; the ghosts of x are 0.
        const double ax = c(p.ap(i, j, k)) * at(i, j, k) + c(p.aw(i, j, k)) * at(i - 1, j, k) +
                          c(p.ae(i, j, k)) * at(i + 1, j, k) + c(p.as(i, j, k)) * at(i, j - 1, k) +
                          c(p.an(i, j, k)) * at(i, j + 1, k) + c(p.ab(i, j, k)) * at(i, j, k - 1) +
                          c(p.at(i, j, k)) * at(i, j, k + 1);
        const double r = c(p.b(i, j, k)) - ax;
        rr += r * r;
        bb += c(p.b(i, j, k)) * c(p.b(i, j, k));
        s.x.push_back(at(i, j, k));
        s.error = std::max(s.error, std::abs(at(i, j, k) - p.exact(i, j, k)));
      }
  s.residual = std::sqrt(rr / bb);
  return s;
}

template <class Real>
Solution solve(Method m, int n, double tol) {
  const lin::PoissonProblem<Real> p(n);
  lin::LineLocks locks(n, n);
  const std::int64_t cells = static_cast<std::int64_t>(n) * n * n;
  std::ostringstream quiet;
  solver::ConsoleRedirect redirect(quiet);
  lin::KrylovWorkspace<Real> w(n, n, n);
  switch (m) {
    case Method::iccg: {
      w.factor_ic(p);
      std::vector<lin::IccgBlock<Real>> blocks{w.iccg(p, p.b, p.widths, p.widths, p.widths)};
      lin::IccgSettings s;
      s.tol = tol;
      s.total_cells = cells;
      // R2 = |r| / |b|.
      s.r2_factor = std::pow(p.h, 3) * std::sqrt(static_cast<double>(cells)) / norm(p.b);
      const bool converged = lin::iccg_blocks(blocks, s, locks).converged;
      return finish(p, w.x, converged);
    }
    case Method::bicgstab: {
      w.factor_ilu(p);
      // R2 = |r| / |b| / max |x|, and max |x| is close to 1.
      w.scale.fill(static_cast<Real>(std::sqrt(static_cast<double>(cells)) / norm(p.b)));
      std::vector<lin::BicgBlock<Real>> blocks{w.bicg(p, p.b)};
      lin::BicgSettings s;
      s.tol = tol;
      s.total_cells = cells;
      s.limit = 2000;
      const bool converged = lin::bicgstab_blocks(blocks, s, locks).converged;
      return finish(p, w.x8, converged);
    }
    case Method::amg_pcg: {
      amg::AmgParamSet params;
      params.as_precond = true;
      params.tol = tol;
      params.max_iters = 100;
      params.strong = 0.5;
      params.relax = 6;  // symmetric Gauss-Seidel: a symmetric preconditioner for PCG
      amg::AmgSystem system(1);
      system.set_matrix(p.csr_matrix());
      system.create_solver(params);
      std::vector<double> x(static_cast<std::size_t>(cells), 0.0);
      const bool converged = system.solve(p.in_row_order(p.b), x).converged;
      return finish(p, p.from_row_order(x), converged);
    }
  }
  return {};
}

// Relative residual, against the 4-byte system, of the 8-byte solution rounded to 4 bytes: what
// storing the solution in 4-byte reals costs by itself.
double rounded_residual(int n, const std::vector<double>& x) {
  const lin::PoissonProblem<float> p(n);
  lin::Grid3<float> stored(n, n, n);
  std::size_t c = 0;
  for (int k = 1; k <= n; ++k)
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i) stored(i, j, k) = static_cast<float>(x[c++]);
  return finish(p, stored, true).residual;
}

class PoissonWidths : public ::testing::TestWithParam<Method> {
 protected:
  static void SetUpTestSuite() { amg::Mpi_Start(); }
};

// The 8-byte solve goes to a relative residual of 1e-10; the 4-byte one as far as its stored
// reals carry: its residual, taken against its own stored system, is no larger than a few times
// that of the 8-byte solution rounded to 4 bytes (far smaller where the solution itself is
// 8-byte, as in BiCGStab and the multigrid solver).
TEST_P(PoissonWidths, BothWidthsSolveAndAgree) {
  const Method m = GetParam();
  std::vector<double> errors[2];
  for (int n : {12, 24}) {
    SCOPED_TRACE(name(m) + " on " + std::to_string(n) + " cubed cells");
    const Solution wide = solve<double>(m, n, 1e-11);
    const Solution narrow = solve<float>(m, n, 1e-11);
    EXPECT_TRUE(wide.converged);
    EXPECT_LT(wide.residual, 1e-10);
    EXPECT_TRUE(narrow.converged);
    EXPECT_LT(narrow.residual, 4 * rounded_residual(n, wide.x));
    double diff = 0, size = 0;
    for (std::size_t c = 0; c < wide.x.size(); ++c) {
      diff = std::max(diff, std::abs(narrow.x[c] - wide.x[c]));
      size = std::max(size, std::abs(wide.x[c]));
    }
    EXPECT_LT(diff / size, 1e-5);
    errors[0].push_back(narrow.error);
    errors[1].push_back(wide.error);
  }
  // Halving the cell size quarters the error against the analytic solution, in both widths.
  for (const auto& e : errors) {
    const double order = std::log2(e[0] / e[1]);
    EXPECT_GT(order, 1.8);
    EXPECT_LT(order, 2.2);
  }
}

INSTANTIATE_TEST_SUITE_P(Solvers, PoissonWidths, ::testing::Values(Method::iccg, Method::bicgstab, Method::amg_pcg),
                         [](const ::testing::TestParamInfo<Method>& info) {
                           std::string s = name(info.param);
                           s.erase(std::remove(s.begin(), s.end(), '-'), s.end());
                           return s;
                         });

}  // namespace
