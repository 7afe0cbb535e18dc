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
#include "linear/poisson_problem.hpp"
#include "textio/fortran_format.hpp"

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
  lin::Grid3<double> d(n, n, n), fw(n, n, n), fs(n, n, n), fb(n, n, n), fnb(n, n, n), feb(n, n, n), fes(n, n, n);
  lin::Grid3<double> x(n, n, n), r(n, n, n), z(n, n, n), pp(n, n, n), q(n, n, n);
  const auto t0 = std::chrono::steady_clock::now();
  lin::IcFactor<double> f{d.view(), fw.view(), fs.view(), fb.view(), fnb.view(), feb.view(), fes.view()};
  lin::factor_ic13<double>(p.matrix(), f);
  std::vector<lin::IccgBlock> blocks(1);
  blocks[0].a = p.matrix();
  blocks[0].factor = f;
  blocks[0].x = x.view();
  blocks[0].b = p.b.view();
  blocks[0].r = r.view();
  blocks[0].z = z.view();
  blocks[0].p = pp.view();
  blocks[0].q = q.view();
  blocks[0].dx = blocks[0].dy = blocks[0].dz = p.widths;
  lin::IccgSettings s;
  s.tol = 1e-8;
  s.total_cells = static_cast<std::int64_t>(n) * n * n;
  // R2 as the residual relative to the right-hand side.
  s.r2_factor = std::pow(p.h, 3) * std::sqrt(static_cast<double>(s.total_cells)) / norm(p.b);
  const auto result = lin::iccg_blocks(blocks, s, locks);
  return {"ICCG", 0, s.total_cells, result.iterations, seconds_since(t0), p.max_error(x.view())};
}

Row run_bicgstab(const lin::PoissonProblem& p, lin::LineLocks& locks) {
  const int n = p.n;
  lin::Grid3<double> d(n, n, n), lw(n, n, n), ls(n, n, n), lb(n, n, n);
  lin::Grid3<double> x(n, n, n), r(n, n, n), rb(n, n, n), pp(n, n, n), ph(n, n, n), v(n, n, n), sh(n, n, n),
      t(n, n, n);
  const auto t0 = std::chrono::steady_clock::now();
  lin::ilu0_factor<double>(p.ap.view(), p.aw.view(), p.ae.view(), p.as.view(), p.an.view(), p.ab.view(), p.at.view(),
                           d.view(), lw.view(), ls.view(), lb.view());
  const long cells = static_cast<long>(n) * n * n;
  // Scale that makes R2 the residual relative to the right-hand side (|x| peaks at 1).
  lin::Grid3<double> scale(n, n, n, std::sqrt(static_cast<double>(cells)) / norm(p.b));
  std::vector<lin::BicgBlock> blocks(1);
  lin::BicgBlock& b = blocks[0];
  b.ap = p.ap.view();
  b.aw = p.aw.view();
  b.ae = p.ae.view();
  b.as = p.as.view();
  b.an = p.an.view();
  b.ab = p.ab.view();
  b.at = p.at.view();
  b.factor = {d.view(), lw.view(), ls.view(), lb.view(), p.ae.view(), p.an.view(), p.at.view()};
  b.x = x.view();
  b.b = p.b.view();
  b.r = r.view();
  b.rb = rb.view();
  b.p = pp.view();
  b.ph = ph.view();
  b.v = v.view();
  b.sh = sh.view();
  b.t = t.view();
  b.scale = scale.view();
  lin::BicgSettings s;
  s.tol = 1e-8;
  s.total_cells = cells;
  s.limit = 5000;
  const auto result = lin::bicgstab_blocks(blocks, s, locks);
  return {"BiCGStab", 0, cells, result.iterations, seconds_since(t0), p.max_error(x.view())};
}

Row run_amg(const lin::PoissonProblem& p, bool pcg) {
  const int n = p.n;
  const auto t0 = std::chrono::steady_clock::now();
  std::vector<amg::AmgBlockRows> rows(1);
  rows[0].ap = p.ap.view();
  rows[0].aw = p.aw.view();
  rows[0].as = p.as.view();
  rows[0].ab = p.ab.view();
  const amg::CsrMatrix a = amg::assemble_block_rows(rows);
  amg::AmgParamSet params;
  params.as_precond = pcg;
  params.tol = 1e-8;
  params.max_iters = 200;
  params.strong = 0.5;  // the usual value for three-dimensional problems
  amg::AmgSystem system(1);
  system.set_matrix(a);
  system.create_solver(params);
  std::vector<double> b(static_cast<std::size_t>(a.n)), x(static_cast<std::size_t>(a.n), 0.0);
  for (int k = 1, u = 0; k <= n; ++k)
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i) b[static_cast<std::size_t>(u++)] = p.b(i, j, k);
  const auto result = system.solve(b, x);
  lin::Grid3<double> xs(n, n, n);
  for (int k = 1, u = 0; k <= n; ++k)
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i) xs(i, j, k) = x[static_cast<std::size_t>(u++)];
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
