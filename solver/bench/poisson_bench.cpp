// Seven-point Poisson benchmark of the linear solvers: a manufactured solution on cubes of n^3
// cells, solved by ICCG, BiCGStab (incomplete LU), BoomerAMG, BoomerAMG-preconditioned PCG and
// the conjugate gradients with our own aggregation multigrid (MGCG),
// with one thread and with all threads on the idle machine, and with all threads while as many
// busy processes as there are processors compete for them (the benchmark starts and ends those
// itself): "apart", each in a session of its own like programs started elsewhere, and "here",
// in the benchmark's own session like programs started from the same terminal. Prints the team
// the solve ran with, cells, iterations, set-up (factor or multigrid hierarchy) and solve
// seconds, the largest error against the manufactured solution and, for the multigrid sets,
// the operator complexity. Times are the median of up to five solves. Every solve runs once with
// the arrays in 4-byte reals, as the pools of `solver` hold them, and once in 8-byte reals, as
// those of `vadizu8` (column "pool"); --pool 4 or --pool 8 runs one width only. --no-busy leaves
// out the rows with busy processes (on a machine shared with other work they would load it);
// --iccg runs the ICCG rows and those of our own multigrid's conjugate gradients (MGCG) alone
// (quick before-and-after timings of their kernels).
//   poisson_bench [--pool 4|8] [--no-busy] [--iccg] [n ...]   (default both widths, 32 64 128)
#include <omp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <functional>
#include <iterator>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "bench/bench_usage.hpp"
#include "errors/console.hpp"
#include "linear/amg_hypre.hpp"
#include "linear/block_krylov.hpp"
#include "linear/krylov_workspace.hpp"
#include "linear/poisson_problem.hpp"
#include "numkit/fortran_format.hpp"

namespace lin = solver::linear;
namespace amg = solver::amg;

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Processes that do nothing but compute until they are killed, to load every processor. They
// die with this program however it ends: killed by the destructor, and by the kernel when the
// parent goes (a crash or a signal skips destructors).
class BusyProcesses {
 public:
  // `own_session`: each in a session of its own, as programs started elsewhere run (the
  // scheduler shares a processor between sessions before it shares it between processes).
  BusyProcesses(int count, bool own_session) {
    const pid_t parent = getpid();
    try {
      for (int n = 0; n < count; ++n) {
        const pid_t pid = fork();
        if (pid < 0) throw std::system_error(errno, std::generic_category(), "fork");
        if (pid == 0) {
          // Only async-signal-safe calls from here: the parent has threads.
          prctl(PR_SET_PDEATHSIG, SIGKILL);
          if (getppid() != parent) _exit(0);  // the parent went before the line above
          if (own_session) setsid();
          volatile double x = 1.0;
          for (;;) x = x * 0.999999 + 1e-6;
        }
        children_.push_back(pid);
      }
    } catch (...) {
      stop();
      throw;
    }
    // Let the scheduler spread them before anything is timed.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  ~BusyProcesses() { stop(); }
  BusyProcesses(const BusyProcesses&) = delete;
  BusyProcesses& operator=(const BusyProcesses&) = delete;

 private:
  void stop() noexcept {
    for (pid_t pid : children_) kill(pid, SIGKILL);
    for (pid_t pid : children_)
      while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
      }
    children_.clear();
  }
  std::vector<pid_t> children_;
};

struct Solve {
  int team = 1;  // threads the solve ran with
  int iterations = 0;
  double setup = 0.0, solve = 0.0;  // seconds
  double error = 0.0;
  double complexity = 0.0;  // multigrid operator complexity; 0 for the others
  double total() const { return setup + solve; }
};

struct Row {
  std::string method;
  int pool = 8;  // bytes per stored real
  int threads = 1;
  std::string busy;  // "none", or the busy processes and whether they run in sessions of their own
  long cells = 0;
  Solve median;
};

template <class Real>
double norm(const lin::Grid3<Real>& a) {
  double s = 0;
  for (Real v : a.values()) s += static_cast<double>(v) * v;
  return std::sqrt(s);
}

template <class Real>
Solve run_iccg(const lin::PoissonProblem<Real>& p, lin::LineLocks& locks) {
  const int n = p.n;
  lin::KrylovWorkspace<Real> w(n, n, n);
  Solve out;
  auto t0 = Clock::now();
  w.factor_ic(p);
  out.setup = seconds_since(t0);
  std::vector<lin::IccgBlock<Real>> blocks{w.iccg(p, p.b, p.widths, p.widths, p.widths)};
  lin::IccgSettings s;
  s.tol = 1e-8;
  s.total_cells = static_cast<std::int64_t>(n) * n * n;
  // R2 as the residual relative to the right-hand side.
  s.r2_factor = std::pow(p.h, 3) * std::sqrt(static_cast<double>(s.total_cells)) / norm(p.b);
  t0 = Clock::now();
  const lin::KrylovResult result = lin::iccg_blocks(blocks, s, locks);
  out.iterations = result.iterations;
  out.team = result.threads;
  out.solve = seconds_since(t0);
  out.error = p.max_error(w.x.view());
  return out;
}

template <class Real>
Solve run_bicgstab(const lin::PoissonProblem<Real>& p, lin::LineLocks& locks) {
  const int n = p.n;
  lin::KrylovWorkspace<Real> w(n, n, n);
  const long cells = static_cast<long>(n) * n * n;
  // Scale that makes R2 the residual relative to the right-hand side (|x| peaks at 1).
  w.scale.fill(static_cast<Real>(std::sqrt(static_cast<double>(cells)) / norm(p.b)));
  Solve out;
  auto t0 = Clock::now();
  w.factor_ilu(p);
  out.setup = seconds_since(t0);
  std::vector<lin::BicgBlock<Real>> blocks{w.bicg(p, p.b)};
  lin::BicgSettings s;
  s.tol = 1e-8;
  s.total_cells = cells;
  s.limit = 5000;
  t0 = Clock::now();
  const lin::BicgResult result = lin::bicgstab_blocks(blocks, s, locks);
  out.iterations = result.iterations;
  out.team = result.threads;
  out.solve = seconds_since(t0);
  out.error = p.max_error(w.x8.view());
  return out;
}

// The conjugate gradients with the multigrid cycle of our own (set-up: its levels).
template <class Real>
Solve run_mgcg(const lin::PoissonProblem<Real>& p, lin::LineLocks& locks) {
  const int n = p.n;
  lin::KrylovWorkspace<Real> w(n, n, n);
  lin::AggregationMultigrid<Real> mg;
  Solve out;
  std::vector<lin::IccgBlock<Real>> blocks{w.iccg(p, p.b, p.widths, p.widths, p.widths)};
  auto t0 = Clock::now();
  mg.prepare(blocks[0].a);
  out.setup = seconds_since(t0);
  blocks[0].multigrid = &mg;
  lin::IccgSettings s;
  s.tol = 1e-8;
  s.total_cells = static_cast<std::int64_t>(n) * n * n;
  s.r2_factor = std::pow(p.h, 3) * std::sqrt(static_cast<double>(s.total_cells)) / norm(p.b);
  t0 = Clock::now();
  const lin::KrylovResult result = lin::iccg_blocks(blocks, s, locks);
  out.iterations = result.iterations;
  out.team = result.threads;
  out.solve = seconds_since(t0);
  out.error = p.max_error(w.x.view());
  return out;
}

// The multigrid solver keeps its own 8-byte copies: only the matrix and the right-hand side
// come from the stored reals.
template <class Real>
Solve run_amg(const lin::PoissonProblem<Real>& p, bool pcg) {
  const amg::CsrMatrix a = p.csr_matrix();
  amg::AmgParamSet params;
  params.as_precond = pcg;
  params.tol = 1e-8;
  params.max_iters = 200;
  params.strong = 0.5;  // the usual value for three-dimensional problems
  // PCG needs a symmetric preconditioner: symmetric Gauss-Seidel instead of the forward sweep
  // (with which it stalls after a few digits and runs to its limit).
  if (pcg) params.relax = 6;
  Solve out;
  out.team = omp_get_max_threads();
  auto t0 = Clock::now();
  amg::AmgSystem system(1);
  system.set_matrix(a);
  system.create_solver(params);
  out.setup = seconds_since(t0);
  out.complexity = system.operator_complexity();
  std::vector<double> x(static_cast<std::size_t>(a.n), 0.0);
  t0 = Clock::now();
  out.iterations = system.solve(p.in_row_order(p.b), x).iterations;
  out.solve = seconds_since(t0);
  out.error = p.max_error(p.from_row_order(x).view());
  return out;
}

// Runs a solve up to five times (fewer when they are slow) and keeps the one of median time.
Solve median_of_runs(const std::function<Solve()>& run) {
  std::vector<Solve> runs;
  const auto start = Clock::now();
  do runs.push_back(run());
  while (runs.size() < 5 && seconds_since(start) < 1.5);
  std::sort(runs.begin(), runs.end(), [](const Solve& a, const Solve& b) { return a.total() < b.total(); });
  return runs[runs.size() / 2];
}

void print_header() {
  std::cout << "  method    pool threads  team  busy          cells  iterations   setup s   solve s   total s   max error  op.cx.\n";
}

void print(const Row& row) {
  const Solve& s = row.median;
  std::cout << "  " << textio::fixed_width(row.method, 10) << textio::I(row.pool, 4) << textio::I(row.threads, 8)
            << textio::I(s.team, 6)
            << "  " << textio::fixed_width(row.busy, 8)
            << textio::I(row.cells, 11) << textio::I(s.iterations, 12) << textio::F(s.setup, 10, 3)
            << textio::F(s.solve, 10, 3) << textio::F(s.total(), 10, 3) << textio::E(s.error, 12, 3);
  if (s.complexity > 0.0) std::cout << textio::F(s.complexity, 8, 2);
  std::cout << '\n' << std::flush;
}

template <class Real>
void run_size(int n, int all, bool busy_rows, bool iccg_only) {
  const lin::PoissonProblem<Real> p(n);
  lin::LineLocks locks(n, n);
  const long cells = static_cast<long>(n) * n * n;
  const int pool = static_cast<int>(sizeof(Real));
  struct Method {
    const char* name;
    std::function<Solve()> run;
  };
  const Method methods[] = {{"ICCG", [&] { return run_iccg(p, locks); }},
                            {"BiCGStab", [&] { return run_bicgstab(p, locks); }},
                            {"BoomerAMG", [&] { return run_amg(p, false); }},
                            {"AMG-PCG", [&] { return run_amg(p, true); }},
                            {"MGCG", [&] { return run_mgcg(p, locks); }}};
  // Total seconds of ICCG and BiCGStab with one thread and no busy processes, and the rows to
  // compare with them.
  double alone[2] = {0.0, 0.0};
  std::string ratios;
  const auto rows = [&](int threads, const std::string& busy) {
    omp_set_num_threads(threads);
    for (std::size_t m = 0; m < std::size(methods); ++m) {
      if (iccg_only && m != 0 && m != 4) continue;
      const Row row{methods[m].name, pool, threads, busy, cells, median_of_runs(methods[m].run)};
      print(row);
      if (m >= 2) continue;
      if (threads == 1 && busy == "none")
        alone[m] = row.median.total();
      else if (busy != "none" && alone[m] > 0.0)
        ratios += "  " + row.method + " (" + busy + ") " + textio::F(row.median.total() / alone[m], 6, 2);
    }
  };
  rows(1, "none");
  rows(all, "none");
  if (!busy_rows) return;
  for (const bool own_session : {true, false}) {
    const BusyProcesses load(all, own_session);
    rows(all, std::to_string(all) + (own_session ? " apart" : " here"));
  }
  std::cout << "  " << pool << "-byte busy rows over one thread without busy processes:" << ratios << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  solver::bench::Check_BenchArgs(argc, argv, "poisson_bench [--pool 4|8] [--no-busy] [--iccg] [n ...]",
                                  {"--pool", "--no-busy", "--iccg"});
  std::vector<int> sizes;
  std::vector<int> pools{4, 8};
  bool busy_rows = true, iccg_only = false;
  for (int a = 1; a < argc; ++a) {
    if (std::string(argv[a]) == "--iccg") {
      iccg_only = true;
      continue;
    }
    if (std::string(argv[a]) == "--no-busy") {
      busy_rows = false;
      continue;
    }
    if (std::string(argv[a]) == "--pool") {
      const std::string width = a + 1 < argc ? argv[++a] : "";
      if (width != "4" && width != "8") {
        std::cerr << "poisson_bench: --pool takes 4 or 8, not \"" << width << "\"\n";
        return 2;
      }
      pools = {std::stoi(width)};
      continue;
    }
    const int n = std::atoi(argv[a]);
    if (n < 2 || n > 512) {
      std::cerr << "poisson_bench: the cube size must be a whole number from 2 to 512, not \"" << argv[a] << "\"\n";
      return 2;
    }
    sizes.push_back(n);
  }
  if (sizes.empty()) sizes = {32, 64, 128};
  try {
    amg::Mpi_Start();
    std::ostringstream solver_lines;  // the solvers' own summary lines stay out of the table
    solver::ConsoleRedirect redirect(solver_lines);
    const int all = omp_get_num_procs();
    double load[3] = {0.0, 0.0, 0.0};
    if (getloadavg(load, 3) == 3)
      std::cout << "  load average at start " << textio::F(load[0], 6, 2) << " (1 min) on " << all
                << " processors\n";
    print_header();
    for (int n : sizes)
      for (int pool : pools) {
        if (pool == 4)
          run_size<float>(n, all, busy_rows, iccg_only);
        else
          run_size<double>(n, all, busy_rows, iccg_only);
      }
    amg::Mpi_Stop();
  } catch (const std::exception& e) {
    std::cerr << "poisson_bench: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
