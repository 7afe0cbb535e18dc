// Seven-point Poisson benchmark of the linear solvers: a manufactured solution on cubes of n^3
// cells, solved by ICCG, BiCGStab (incomplete LU), BoomerAMG and BoomerAMG-preconditioned PCG,
// with one thread and with all threads. Prints cells, iterations, seconds per solve and the
// largest error against the manufactured solution.
//   poisson_bench [n ...]        (default 32 64 128)
#include <omp.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "errors/console.hpp"
#include "linear/amg_hypre.hpp"
#include "linear/block_krylov.hpp"
#include "linear/krylov_workspace.hpp"
#include "linear/poisson_problem.hpp"
#include "numkit/fortran_format.hpp"

namespace lin = solver::linear;
namespace amg = solver::amg;

namespace {

struct Row {
  std::string method;
  int threads = 1;
  long cells = 0;
  int iterations = 0;
  double seconds = 0.0;
  double error = 0.0;
};

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double norm(const lin::Grid3<double>& a) {
  double s = 0;
  for (double v : a.values()) s += v * v;
  return std::sqrt(s);
}

Row run_iccg(const lin::PoissonProblem& p, lin::LineLocks& locks) {
  const int n = p.n;
  lin::KrylovWorkspace w(n, n, n);
  const auto t0 = std::chrono::steady_clock::now();
  w.factor_ic(p);
  std::vector<lin::IccgBlock> blocks{w.iccg(p, p.b, p.widths, p.widths, p.widths)};
  lin::IccgSettings s;
  s.tol = 1e-8;
  s.total_cells = static_cast<std::int64_t>(n) * n * n;
  // R2 as the residual relative to the right-hand side.
  s.r2_factor = std::pow(p.h, 3) * std::sqrt(static_cast<double>(s.total_cells)) / norm(p.b);
  const auto result = lin::iccg_blocks(blocks, s, locks);
  return {"ICCG", 0, s.total_cells, result.iterations, seconds_since(t0), p.max_error(w.x.view())};
}

Row run_bicgstab(const lin::PoissonProblem& p, lin::LineLocks& locks) {
  const int n = p.n;
  lin::KrylovWorkspace w(n, n, n);
  const long cells = static_cast<long>(n) * n * n;
  // Scale that makes R2 the residual relative to the right-hand side (|x| peaks at 1).
  w.scale.fill(std::sqrt(static_cast<double>(cells)) / norm(p.b));
  const auto t0 = std::chrono::steady_clock::now();
  w.factor_ilu(p);
  std::vector<lin::BicgBlock> blocks{w.bicg(p, p.b)};
  lin::BicgSettings s;
  s.tol = 1e-8;
  s.total_cells = cells;
  s.limit = 5000;
  const auto result = lin::bicgstab_blocks(blocks, s, locks);
  return {"BiCGStab", 0, cells, result.iterations, seconds_since(t0), p.max_error(w.x.view())};
}

Row run_amg(const lin::PoissonProblem& p, bool pcg) {
  const auto t0 = std::chrono::steady_clock::now();
  const amg::CsrMatrix a = p.csr_matrix();
  amg::AmgParamSet params;
  params.as_precond = pcg;
  params.tol = 1e-8;
  params.max_iters = 200;
  params.strong = 0.5;  // the usual value for three-dimensional problems
  amg::AmgSystem system(1);
  system.set_matrix(a);
  system.create_solver(params);
  std::vector<double> x(static_cast<std::size_t>(a.n), 0.0);
  const auto result = system.solve(p.in_row_order(p.b), x);
  const lin::Grid3<double> xs = p.from_row_order(x);
  return {pcg ? "AMG-PCG" : "BoomerAMG", 0, static_cast<long>(a.n), result.iterations, seconds_since(t0),
          p.max_error(xs.view())};
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int a = 1; a < argc; ++a) sizes.push_back(std::atoi(argv[a]));
  if (sizes.empty()) sizes = {32, 64, 128};
  amg::Mpi_Start();
  std::ostringstream solver_lines;  // the solvers' own summary lines stay out of the table
  solver::ConsoleRedirect redirect(solver_lines);
  const int all = omp_get_num_procs();
  std::cout << "  method     threads      cells  iterations   s/solve   max error\n";
  for (int n : sizes) {
    lin::PoissonProblem p(n);
    lin::LineLocks locks(n, n);
    for (int threads : {1, all}) {
      omp_set_num_threads(threads);
      for (Row row : {run_iccg(p, locks), run_bicgstab(p, locks), run_amg(p, false), run_amg(p, true)}) {
        row.threads = threads;
        std::cout << "  " << textio::fixed_width(row.method, 10) << textio::I(row.threads, 8) << textio::I(row.cells, 11)
                  << textio::I(row.iterations, 12) << textio::F(row.seconds, 10, 3) << textio::E(row.error, 12, 3)
                  << '\n'
                  << std::flush;
      }
    }
  }
  amg::Mpi_Stop();
  return 0;
}
