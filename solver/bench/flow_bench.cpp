// Benchmark of the flow step (not a test): a laminar channel with a fan, an opening, a solid
// and a perforated plate on one block of about a million cells; with the line stage and without
// it, for 1, 2, 4, 8 and all threads, and for all threads while the bench keeps half the
// processors busy with processes of its own (the teams then follow the load, as in a run), it
// times a fixed number of passes (element flows, time step, flow step) and prints seconds per
// pass and per million cell-passes, the pressure solver's iterations, the heap allocations made
// inside the timed passes, and the bandwidth the field traffic of a pass reaches against a
// plain triad loop on the same threads. The load average is printed: on a loaded machine the
// numbers mean little.
//
//   flow_bench [million cells] [passes] [largest thread count of the fixed teams] [kernels]
//   flow_bench heated [million cells] [passes] [largest thread count]
//
//   flow_bench pressure [passes] [largest thread count] [n ...]
//
// With "kernels" it prints the time of each kernel of the flow step instead, for 1, 2, 4 and 8
// threads up to the largest count, with the line stage's sum. "heated" solves the
// heat equation on the same channel as well (a heat source in the solid, the fan blowing air of
// a fixed temperature) and times whole iterations as the run's loop does them, splitting off the
// flow step and the heat step with its stages (assembly, MILU factor and BiCGStab, body stage),
// for 1, 2, 4, 8 and all threads, with the bandwidth the whole iteration's field traffic (the flow
// pass's and the heat step's, field_traffic.hpp) reaches against the triad on the same threads.
// "pressure" studies the pressure solve on channels of n^3 cells (2n x n x n/2, default n = 32,
// 64, 128) for 1, 2 and 4 threads (the ICCG teams follow the machine's load as in a run; the
// column "team" gives the smallest one): per pass the solver's iterations, the tolerance, the start
// and final residual measures and the solve's wall and processor seconds, with ICCG, with our
// own multigrid cycle (MGCG, whatever the size rule) and with the multigrid path of "amg.in" (BoomerAMG alone with the modeller's defaults, and as the
// preconditioner of PCG), whose hierarchy set-up is timed apart.
#include <omp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <functional>
#include <numeric>
#include <sstream>
#include <new>
#include <string>
#include <vector>

#include "bench/bench_usage.hpp"
#include "bench/field_traffic.hpp"
#include "linear/multigrid_rule.hpp"
#include "flow/element_flows.hpp"
#include "flow/flow_step.hpp"
#include "flow/implicit_stage.hpp"
#include "flow/predictor_kernels.hpp"
#include "heat/heat_state.hpp"
#include "heat/heat_step.hpp"
#include "properties/conductivity.hpp"
#include "properties/element_coefficients.hpp"
#include "properties/thermal_elements.hpp"
#include "turbulence/effective_transport.hpp"
#include "testing/element_records.hpp"
#include "properties/fluid_properties.hpp"
#include "numkit/ic13_kernels.hpp"
#include "numkit/team_size.hpp"
#include "properties/time_step.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/model_codes.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "state/work_arrays.hpp"
#include "systems/pool_systems.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "testing/allocation_count.hpp"
#include "testing/fixed_console.hpp"
#include "testing/flow_case.hpp"
#include "testing/program_run.hpp"

namespace {

using solver::testing::allocation_count::allocations;
using solver::testing::allocation_count::counting;

}  // namespace

namespace {

using namespace solver;
using namespace solver::testing;
using bench::flow_bytes;
using bench::heat_bytes_per_cell;

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The start of an iteration as the run's loop does it: counters, block 1, element flows and
// the time step.
void start_iteration(GridBlock& g) {
  ++run_state().RunPass;
  ++run_state().IterCount;
  g.CurBlock = 1;
  Select_Block(1);
  Calc_ElemFlows();
  Calc_TimeStep();
}

// Bandwidth of a[i] = b[i] + s c[i] over arrays far larger than the caches, in GB/s (three
// arrays moved, the write counted once).
double triad_bandwidth(int threads) {
  const std::size_t n = 1 << 24;
  std::vector<double> a(n, 0.0), b(n, 1.0), c(n, 2.0);
  double best = 0.0;
  for (int rep = 0; rep < 3; ++rep) {
    const auto t0 = std::chrono::steady_clock::now();
#pragma omp parallel for schedule(static) num_threads(threads)
    for (std::size_t i = 0; i < n; ++i) a[i] = b[i] + 0.5 * c[i];
    const double s = seconds_since(t0);
    best = std::max(best, 3.0 * sizeof(double) * static_cast<double>(n) / s / 1e9);
  }
  if (a[n / 2] != 2.0) std::printf("triad check failed\n");
  return best;
}


std::string load_average() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

// Processes that keep processors busy while they live (the machine of a user who runs other
// programs beside the solver); killed when the set goes out of scope.
class BusyProcesses {
 public:
  explicit BusyProcesses(int count) {
    for (int n = 0; n < count; ++n) {
      const pid_t pid = fork();
      if (pid == 0) {
        volatile unsigned long spin = 0;
        for (;;) spin = spin + 1;
      }
      if (pid > 0) pids_.push_back(pid);
    }
    // Let the scheduler and the load sample see them.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  ~BusyProcesses() {
    for (pid_t pid : pids_) kill(pid, SIGKILL);
    for (pid_t pid : pids_) waitpid(pid, nullptr, 0);
  }
  BusyProcesses(const BusyProcesses&) = delete;
  BusyProcesses& operator=(const BusyProcesses&) = delete;

 private:
  std::vector<pid_t> pids_;
};

FlowCase bench_case(double million_cells, bool implicit) {
  const double L = 1.0, H = 0.1;
  const int ny = static_cast<int>(std::lround(std::cbrt(million_cells * 1e6 / 4.0)));
  const int nx = 4 * ny;
  FlowCase c({L, H, H}, {nx, ny, ny});
  c.fluid(1.2, 1.8e-5);
  c.side(kSideXLow, fan_velocity(1.0)).side(kSideXHigh, opening(0.0));
  for (int s : {kSideYLow, kSideYHigh, kSideZLow, kSideZHigh}) c.side(s, wall());
  c.solid({0.3, 0.0, 0.0}, {0.4, 0.04, 0.1});
  c.perforated_plate(0, 0.7, 0.002, 100.0, 1e-6);
  c.task().V_scale = 1.0;
  c.task().MIter = 1000;
  c.task().implPredict = implicit;
  c.task().CurNum_0 = c.task().CurNum_1 = 0.5;
  return c;
}

// The processor seconds each thread of a team of `threads` has used so far. The pool keeps
// the same threads for every team of one size, so the differences across a kernel call are the
// work of each of its threads; with OMP_WAIT_POLICY=passive a waiting thread sleeps instead of
// spinning, and the sum and the largest share then tell the work and its balance whatever else
// the machine is running.
std::vector<double> thread_cpu_seconds(int threads) {
  std::vector<double> seconds(static_cast<std::size_t>(threads), 0.0);
#pragma omp parallel num_threads(threads)
  {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    seconds[static_cast<std::size_t>(omp_get_thread_num())] = static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
  }
  return seconds;
}

// Seconds of one call of each kernel of the flow step (best of three), on the started block,
// with the processor seconds of its threads (summed, and the largest share).
void kernel_table(int threads) {
  using namespace solver::flow;
  omp_set_num_threads(threads);
  const BlockArrays A = Block_Arrays(1);
  struct Row {
    std::string name;
    std::function<void()> call;
  };
  std::vector<Row> rows;
  const char* axis = "xyz";
  // One row per axis, or per pair of different axes, of a kernel taking (arrays, axis[, axis]).
  const auto per_axis = [&](const char* name, auto kernel) {
    for (int a = 0; a < 3; ++a) rows.push_back({std::string(name) + axis[a], [&A, a, kernel] { kernel(A, a); }});
  };
  const auto per_pair = [&](const char* name, auto kernel) {
    for (int a = 0; a < 3; ++a)
      for (int d = 0; d < 3; ++d)
        if (d != a)
          rows.push_back({std::string(name) + axis[a] + axis[d], [&A, a, d, kernel] { kernel(A, a, d); }});
  };
  per_axis("normal ", [](const BlockArrays& b, int a) { Normal_Fluxes(b, a); });
  per_pair("tangential ", [](const BlockArrays& b, int a, int d) { Tangential_Fluxes(b, a, d); });
  per_axis("diag stream ", [](const BlockArrays& b, int a) { Streamwise_DiagonalSweep(b, a); });
  per_pair("diag cross ", [](const BlockArrays& b, int a, int d) { CrossStream_DiagonalSweep(b, a, d); });
  per_axis("line stream ", [](const BlockArrays& b, int a) { Streamwise_LineSweep(b, a); });
  per_pair("line cross ", [](const BlockArrays& b, int a, int d) { CrossStream_LineSweep(b, a, d); });
  rows.push_back({"gravitation", [&A] { ADD_GRAVITATION(A); }});
  rows.push_back({"mass residual", [&A] { Calc_MassResidual(A, A.delta_p, false); }});
  rows.push_back({"fluid props", [] { Calc_FluidProps(); }});
  rows.push_back({"time step", [] { Calc_TimeStep(); }});
  rows.push_back({"element flows", [] { Calc_ElemFlows(); }});
  const double cells = static_cast<double>(A.N[0]) * A.N[1] * A.N[2];
  std::printf("%-18s %7s %12s %12s %10s %10s %8s\n", "kernel", "threads", "ms/call", "ns/cell", "cpu ms", "max thr ms",
              "cpu/max");
  FixedConsoleBuffer text(1 << 20);
  std::ostream stream(&text);
  const ConsoleRedirect redirect(stream);
  double line_stage = 0.0, line_cpu = 0.0, line_max = 0.0;  // the nine line sweeps of one pass
  for (const Row& r : rows) {
    double best = 1e30, cpu = 0.0, slowest = 0.0;
    for (int rep = 0; rep < 3; ++rep) {
      const std::vector<double> before = thread_cpu_seconds(threads);
      const auto t0 = std::chrono::steady_clock::now();
      r.call();
      const double wall = seconds_since(t0);
      const std::vector<double> after = thread_cpu_seconds(threads);
      if (wall < best) {
        best = wall;
        cpu = slowest = 0.0;
        for (int n = 0; n < threads; ++n) {
          cpu += after[n] - before[n];
          slowest = std::max(slowest, after[n] - before[n]);
        }
      }
    }
    std::printf("%-18s %7d %12.3f %12.2f %10.3f %10.3f %8.2f\n", r.name.c_str(), threads, best * 1e3,
                best / cells * 1e9, cpu * 1e3, slowest * 1e3, slowest > 0.0 ? cpu / slowest : 0.0);
    if (r.name.starts_with("line ")) {
      line_stage += best;
      line_cpu += cpu;
      line_max += slowest;
    }
  }
  std::printf("%-18s %7d %12.3f %12.2f %10.3f %10.3f %8.2f\n", "line stage (sum)", threads, line_stage * 1e3,
              line_stage / cells * 1e9, line_cpu * 1e3, line_max * 1e3, line_max > 0.0 ? line_cpu / line_max : 0.0);
}

// The channel with the heat equation on: a heat source filling the solid's cells (the fan's
// inflow temperature is the fixed 293.15 K of its table).
CaseSpec heated_case(double million_cells) {
  FlowCase c = bench_case(million_cells, true);
  CaseSpec desc = c.description();
  const GridBlockSpec& b = desc.grid.blocks[0];
  // Cells whose centres lie inside low..high along one axis, as the case builder picks a body's.
  auto range = [](const std::vector<double>& f, double low, double high) {
    int first = 0, last = -1;
    for (std::size_t i = 1; i < f.size(); ++i) {
      const double centre = 0.5 * (f[i - 1] + f[i]);
      if (centre > low && centre < high) {
        if (first == 0) first = static_cast<int>(i);
        last = static_cast<int>(i);
      }
    }
    return std::array<int, 2>{first, last};
  };
  const auto x = range(b.x, 0.3, 0.4), y = range(b.y, 0.0, 0.04), z = range(b.z, 0.0, 0.1);
  ElementBlockSpec& block = desc.elements.blocks.at(0);
  append(block.records, hsrc_record(900, "Heater", {x[0], x[1], y[0], y[1], z[0], z[1]}, 200.0));
  ++block.counts.hsrc;
  return desc;
}

// Seconds of the timed iterations of one thread count, summed stage by stage.
struct HeatedTimes {
  double whole = 0.0, flow = 0.0, heat = 0.0, assembly = 0.0, solve = 0.0, bodies = 0.0;
  long allocations = 0;
  double cells = 0.0;
  // Sums over the timed iterations: the pressure solves' iterations and their cycles' bytes,
  // the heat solves' BiCGStab iterations.
  double pressure_iterations = 0.0, cycle_bytes = 0.0, heat_iterations = 0.0;
  bool mgcg = false;
};

// One run of `iterations` timed iterations on `threads` threads; false (with the console
// printed) when the start-up or an iteration stopped.
bool heated_run(double million, int iterations, int threads, HeatedTimes& out) {
  omp_set_num_threads(threads);
  RunFolder folder;
  const CaseSpec desc = heated_case(million);
  const Captured up = start_up(folder, desc);
  if (up.stopped) {
    std::printf("start-up failed:\n%s\n", up.out.c_str());
    return false;
  }
  // A steady run starts on the flow alone; here the heat is solved from the first iteration.
  task().set_sol_state(SolutionState::flow_and_heat);
  GridBlock& g = grid();
  out.cells = static_cast<double>(g.Ni[1]) * g.Nj[1] * g.Nk[1];
  double flow_seconds = 0.0, heat_seconds = 0.0;
  // One iteration in the order of the run's loop: element flows and time step, the flow step,
  // the properties step (as the run takes it), the heat step and the time step after it.
  auto iteration = [&] {
    start_iteration(g);
    Update_ThermElems();
    auto t0 = std::chrono::steady_clock::now();
    Solv_Dynamics(work_arrays());
    flow_seconds += seconds_since(t0);
    out.pressure_iterations += last_pressure_solve().iterations;
    out.cycle_bytes += last_pressure_solve().cycle_bytes;
    out.mgcg = last_pressure_solve().mgcg;
    {
      // The properties under the load-following team the run gives them.
      const linear::SolveTeam team(true);
      Calc_FluidProps();
      Calc_ResistCoef();
      Calc_Conductivity();
      CALC_EFFTRANS();
    }
    t0 = std::chrono::steady_clock::now();
    Solv_Heat();
    heat_seconds += seconds_since(t0);
    out.heat_iterations += NIterBiCG();
    g.CurBlock = 1;
    Select_Block(1);
    Calc_TimeStep();
  };
  const Captured warm = capture([&] {
    iteration();
    iteration();
  });
  if (warm.stopped) {
    std::printf("first iterations stopped:\n%s\n", warm.out.c_str());
    return false;
  }
  heat::HeatState& st = heat::heat_state();
  st.time_assembly = st.time_solve = st.time_bodies = 0.0;
  flow_seconds = heat_seconds = 0.0;
  out.pressure_iterations = out.cycle_bytes = out.heat_iterations = 0.0;
  allocations = 0;
  FixedConsoleBuffer text(1 << 22);
  std::ostream stream(&text);
  bool stopped = false;
  {
    const ConsoleRedirect redirect(stream);
    try {
      counting = true;
      const auto t0 = std::chrono::steady_clock::now();
      for (int n = 0; n < iterations; ++n) iteration();
      out.whole = seconds_since(t0);
    } catch (const SolverExit&) {
      stopped = true;
    }
    counting = false;
  }
  if (stopped) {
    std::printf("iterations stopped:\n%s\n", text.text().c_str());
    return false;
  }
  if (std::getenv("FLOW_BENCH_CONSOLE") != nullptr) std::printf("%s", text.text().c_str());
  out.flow = flow_seconds;
  out.heat = heat_seconds;
  out.assembly = st.time_assembly;
  out.solve = st.time_solve;
  out.bodies = st.time_bodies;
  out.allocations = allocations.load();
  return true;
}

int heated_table(double million, int iterations, int max_threads) {
  std::printf("Flow and heat benchmark: heated laminar channel, %.2f million cells, %d iterations per run\n", million,
              iterations);
  std::printf("load average at start: %s\n", load_average().c_str());
  std::printf("%7s %8s %10s %9s %9s %9s %9s %9s %11s %6s %4s %5s %5s %8s %7s %7s %7s\n", "threads", "cells", "whole s/it",
              "flow", "heat", "assembly", "MILU+BiCG", "bodies", "s/Mcell-it", "alloc", "p", "p it", "h it", "kB/cell",
              "GB/s", "triad", "ratio");
  // 1, 2, 4, 8 and all the processors, up to the largest count asked for.
  const int processors = omp_get_num_procs();
  std::vector<int> counts;
  for (int t : {1, 2, 4, 8, processors})
    if (t <= max_threads && t <= processors && (counts.empty() || t > counts.back())) counts.push_back(t);
  for (int t : counts) {
    HeatedTimes r;
    if (!heated_run(million, iterations, t, r)) return 1;
    const double n = iterations;
    // The iteration's field bytes: the flow pass with its pressure solve, and the heat step.
    const double p_it = r.pressure_iterations / n, h_it = r.heat_iterations / n;
    const double bytes = flow_bytes(r.cells, p_it, r.mgcg, r.cycle_bytes / n, sizeof(PoolReal)) +
                         r.cells * heat_bytes_per_cell(h_it, sizeof(PoolReal));
    const double bandwidth = bytes / (r.whole / n) / 1e9, triad = triad_bandwidth(t);
    std::printf("%7d %8.0f %10.4f %9.4f %9.4f %9.4f %9.4f %9.4f %11.4f %6ld %4s %5.1f %5.1f %8.3f %7.2f %7.2f %7.2f\n", t,
                r.cells, r.whole / n, r.flow / n, r.heat / n, r.assembly / n, r.solve / n, r.bodies / n,
                r.whole / n / (r.cells / 1e6), r.allocations, r.mgcg ? "MGCG" : "ICCG", p_it, h_it,
                bytes / r.cells / 1e3, bandwidth, triad, triad / bandwidth);
    std::fflush(stdout);
  }
  std::printf("field bytes a cell: the flow pass %d + %d per ICCG or %d per MGCG iteration and its cycle's own; the heat"
              " step %.0f + %.0f per BiCGStab iteration (kB/cell: the whole iteration's)\n",
              bench::kStepPasses * static_cast<int>(sizeof(PoolReal)), bench::kIccgPasses * static_cast<int>(sizeof(PoolReal)),
              bench::kCgPasses * static_cast<int>(sizeof(PoolReal)), heat_bytes_per_cell(0.0, sizeof(PoolReal)),
              bench::bytes_of(bench::kBicgIteration, sizeof(PoolReal)));
  std::printf("load average at end: %s\n", load_average().c_str());
  return 0;
}


// The channel of the pressure study: n^3 cells as 2n x n x n/2 on a duct 0.5 x 0.1 x 0.05 m,
// so that its cells have the shape of those of the million-cell case (2.5 : 1 : 1), with the
// fan, the opening and a solid across the duct's height, without the plate (whose porous
// scaling the multigrid copy of the matrix does not follow).
FlowCase pressure_case(int n) {
  FlowCase c({0.5, 0.1, 0.05}, {2 * n, n, n / 2});
  c.fluid(1.2, 1.8e-5);
  c.side(kSideXLow, fan_velocity(1.0)).side(kSideXHigh, opening(0.0));
  for (int s : {kSideYLow, kSideYHigh, kSideZLow, kSideZHigh}) c.side(s, wall());
  c.solid({0.15, 0.0, 0.0}, {0.2, 0.04, 0.05});
  c.task().V_scale = 1.0;
  c.task().MIter = 1000;
  c.task().implPredict = true;
  c.task().CurNum_0 = c.task().CurNum_1 = 0.5;
  // What the modeller writes: convergence precision 1e-3, the pressure tolerance a tenth of it.
  c.task().ConvergPrec = 1e-3;
  c.task().IntIterPrec = 1e-4;
  return c;
}

// One parameter set of "amg.in" in the modeller's layout.
std::string amg_in_set(bool use, bool precond, double tol, int max_iters, double strong, int relax) {
  std::ostringstream o;
  const auto flag = [&](bool v, const char* name) { o << "       " << (v ? 'T' : 'F') << "               " << name << '\n'; };
  const auto real = [&](double v, const char* name) {
    char text[32];
    std::snprintf(text, sizeof text, "%17.9E", v);
    o << text << "      " << name << '\n';
  };
  const auto integer = [&](int v, const char* name) {
    char text[16];
    std::snprintf(text, sizeof text, "%8d", v);
    o << text << "               " << name << '\n';
  };
  o << "#------------------------------------------\n";
  flag(use, "Use AMG");
  flag(precond, "Use As Preconditioner");
  real(tol, "Tolerance");
  integer(max_iters, "Max Iters");
  integer(25, "Max Levels");
  integer(9, "Max Coarse Size");
  real(strong, "Strong Threshold");
  real(0.9, "Max Row Sum");
  integer(6, "Coarsen Type");
  integer(1, "Cycle Type");
  integer(1, "Num Sweeps");
  integer(relax, "Relax Type");
  integer(9, "Coarse Relax Type");
  integer(0, "Interp Type");
  integer(0, "Agg Num Levels");
  integer(4, "Agg Interp Type");
  integer(1, "Agg Num Paths");
  return o.str();
}

struct PressureMethod {
  const char* name;
  std::string amg_in;  // empty: ICCG or MGCG, no "amg.in"
  std::int64_t multigrid_cells = 0;  // the size rule of the symmetric solve: 0 ICCG, 1 MGCG
};

// Per pass: the record of its pressure solve and the pass's wall seconds.
struct PressurePass {
  PressureSolveRecord solve;
  double pass_seconds = 0.0;
};

struct PressureRun {
  double setup = 0.0, setup_cpu = 0.0;  // multigrid hierarchy (0 for ICCG)
  std::vector<PressurePass> passes;
  long allocations = 0;  // heap allocations inside the passes after the first
  long cells = 0;
};

bool pressure_run(int n, const PressureMethod& method, int threads, int passes, PressureRun& out) {
  omp_set_num_threads(threads);
  linear::Set_PressureMultigridCells(method.multigrid_cells);
  // The run reads "amg.in" from its working folder.
  const numkit::testing::WorkingFolder work("flow-bench-pressure");
  if (!method.amg_in.empty()) std::ofstream("amg.in") << method.amg_in;
  RunFolder folder;
  const CaseSpec desc = pressure_case(n).description();
  const Captured up = start_up(folder, desc);
  if (up.stopped) {
    std::printf("start-up failed:\n%s\n", up.out.c_str());
    return false;
  }
  out.setup = last_pressure_solve().setup_seconds;
  out.setup_cpu = last_pressure_solve().setup_cpu_seconds;
  GridBlock& g = grid();
  out.cells = static_cast<long>(g.Ni[1]) * g.Nj[1] * g.Nk[1];
  auto pass = [&] {
    start_iteration(g);
    const auto t0 = std::chrono::steady_clock::now();
    Solv_Dynamics(work_arrays());
    out.passes.push_back({last_pressure_solve(), seconds_since(t0)});
  };
  out.passes.reserve(static_cast<std::size_t>(passes));
  FixedConsoleBuffer text(1 << 22);
  std::ostream stream(&text);
  bool stopped = false;
  {
    const ConsoleRedirect redirect(stream);
    try {
      for (int p = 0; p < passes; ++p) {
        counting = p > 0;
        if (p == 1) allocations = 0;
        pass();
      }
    } catch (const SolverExit&) {
      stopped = true;
    }
    counting = false;
  }
  out.allocations = allocations.load();
  // The library's objects go before the library itself ends with the process.
  Amg_Destroy();
  if (stopped) {
    std::printf("passes stopped:\n%s\n", text.text().c_str());
    return false;
  }
  if (std::getenv("FLOW_BENCH_CONSOLE") != nullptr) std::printf("%s", text.text().c_str());
  return true;
}

int pressure_table(int passes, int max_threads, const std::vector<int>& sizes) {
  // The heat and velocity sets stay off.
  const std::string off = amg_in_set(false, false, 1e-3, 10, 0.25, 3);
  const std::vector<PressureMethod> all = {
      {"ICCG", ""},
      // Our own multigrid cycle in the flexible conjugate gradients, at any size.
      {"MGCG", "", 1},
      // The modeller's defaults: BoomerAMG alone, relative tolerance 1e-4, at most 10 cycles.
      {"AMG", amg_in_set(true, false, 1e-4, 10, 0.25, 3) + off + off},
      // As the preconditioner of PCG, with the symmetric smoother PCG needs.
      {"AMG-PCG", amg_in_set(true, true, 1e-4, 50, 0.25, 6) + off + off},
      // The same stopped at the relative residual ICCG ends its solves with (L2 about 1e-3).
      {"PCG-1e-3", amg_in_set(true, true, 1e-3, 50, 0.25, 6) + off + off},
  };
  std::printf("Pressure solve study: channels of n^3 cells (2n x n x n/2), %d passes per run, pool of %d-byte reals\n",
              passes, static_cast<int>(sizeof(PoolReal)));
  std::printf("load average at start: %s\n", load_average().c_str());
  std::printf("%-8s %8s %3s %4s %8s %7s | %5s %9s %9s %9s %8s | %6s %5s %5s %9s %8s %8s %8s | %5s\n", "method", "cells",
              "thr", "team", "setup s", "cpu s", "it1", "tol1", "R2 start", "R2 end", "solve s", "it>1", "min", "max",
              "L2 end", "solve s", "cpu s", "pass s", "alloc");
  for (int n : sizes)
    for (const PressureMethod& m : all)
      for (int t : {1, 2, 4}) {
        if (t > max_threads) break;
        PressureRun r;
        if (!pressure_run(n, m, t, passes, r)) return 1;
        const PressurePass& first = r.passes.front();
        double it = 0, solve = 0, cpu = 0, pass = 0, l2 = 0;
        int lo = 1 << 30, hi = 0, team = t;
        for (const PressurePass& q : r.passes) team = std::min(team, q.solve.team);
        const std::size_t later = r.passes.size() - 1;
        for (std::size_t p = 1; p < r.passes.size(); ++p) {
          const PressurePass& q = r.passes[p];
          it += q.solve.iterations;
          solve += q.solve.seconds;
          cpu += q.solve.cpu_seconds;
          pass += q.pass_seconds;
          l2 = std::max(l2, q.solve.l2);
          lo = std::min(lo, q.solve.iterations);
          hi = std::max(hi, q.solve.iterations);
        }
        const double d = later > 0 ? static_cast<double>(later) : 1.0;
        std::printf("%-8s %8ld %3d %4d %8.3f %7.3f | %5d %9.2e %9.2e %9.2e %8.3f | %6.1f %5d %5d %9.2e %8.4f %8.4f %8.3f | %5ld\n",
                    m.name, r.cells, t, first.solve.multigrid ? 1 : team, r.setup, r.setup_cpu, first.solve.iterations, first.solve.tol,
                    first.solve.multigrid ? 0.0 : first.solve.r2_start, first.solve.multigrid ? first.solve.l2 : first.solve.r2,
                    first.solve.seconds, it / d, later ? lo : 0, hi, l2, solve / d, cpu / d, pass / d, r.allocations);
        // The iterations of every pass and, for ICCG, where each started and ended in R2.
        std::printf("         iterations per pass:");
        for (const PressurePass& q : r.passes) std::printf(" %d", q.solve.iterations);
        std::printf("\n");
        if (!first.solve.multigrid) {
          std::printf("         R2 start/end per pass:");
          for (const PressurePass& q : r.passes) std::printf(" %.1e/%.1e", q.solve.r2_start, q.solve.r2);
          std::printf("\n         L2 start per pass:");
          for (const PressurePass& q : r.passes) std::printf(" %.1e", q.solve.l2_start);
          std::printf("\n");
        }
        std::fflush(stdout);
      }
  std::printf("load average at end: %s\n", load_average().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  solver::bench::Check_BenchArgs(argc, argv, "flow_bench [million cells [passes [threads [kernels]]]] | flow_bench heated [million cells [iterations [threads]]] | flow_bench pressure [passes [threads [n ...]]]", {"heated", "kernels", "pressure"});
  if (argc > 1 && std::string(argv[1]) == "pressure") {
    // As in a run: on a busy machine the ICCG teams take only the processors left free (a fixed
    // team of locked sweeps waits for every thread that is off its processor).
    linear::team_follows_load() = true;
    const int passes = argc > 2 ? std::max(2, std::atoi(argv[2])) : 10;
    const int max_threads = argc > 3 ? std::max(1, std::atoi(argv[3])) : 4;
    std::vector<int> sizes;
    for (int a = 4; a < argc; ++a) sizes.push_back(std::max(4, std::atoi(argv[a]) / 2 * 2));
    if (sizes.empty()) sizes = {32, 64, 128};
    return pressure_table(passes, max_threads, sizes);
  }
  if (argc > 1 && std::string(argv[1]) == "heated") {
    // Fixed teams measure an idle machine; FLOW_BENCH_FOLLOW_LOAD=1 takes the run's own rule, for
    // rows measured beside other programs.
    const char* follow = std::getenv("FLOW_BENCH_FOLLOW_LOAD");
    linear::team_follows_load() = follow != nullptr && std::string(follow) == "1";
    const double million = argc > 2 ? std::atof(argv[2]) : 1.0;
    const int iterations = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    const int max_threads = argc > 4 ? std::max(1, std::atoi(argv[4])) : 8;
    return heated_table(million, iterations, max_threads);
  }
  // FLOW_BENCH_PRESSURE_MULTIGRID=cells sets the pressure solve's size rule (0: ICCG always).
  if (const char* rule = std::getenv("FLOW_BENCH_PRESSURE_MULTIGRID")) linear::Set_PressureMultigridCells(std::atoll(rule));
  const double million = argc > 1 ? std::atof(argv[1]) : 1.0;
  const int passes = argc > 2 ? std::atoi(argv[2]) : 5;
  const int max_threads = argc > 3 ? std::atoi(argv[3]) : 8;
  linear::team_follows_load() = false;
  if (argc > 4 && std::string(argv[4]) == "kernels") {
    // The time of each kernel on a started block, for 1 and the largest thread count.
    FlowCase c = bench_case(million, true);
    RunFolder folder;
    CaseSpec desc = c.description();
    const Captured up = start_up(folder, desc);
    if (up.stopped) {
      std::printf("start-up failed:\n%s\n", up.out.c_str());
      return 1;
    }
    grid().CurBlock = 1;
    Select_Block(1);
    const Captured warm = capture([] {
      Calc_ElemFlows();
      Calc_TimeStep();
      Solv_Dynamics(work_arrays());
    });
    std::printf("load average at start: %s\n", load_average().c_str());
    for (int t : {1, 2, 4, 8})
      if (t <= std::max(1, max_threads)) kernel_table(t);
    std::printf("load average at end: %s\n", load_average().c_str());
    return 0;
  }
  const int processors = omp_get_num_procs();
  std::printf("Flow step benchmark: laminar channel, %.2f million cells, %d passes per run, %d processors\n", million,
              passes, processors);
  std::printf("load average at start: %s\n", load_average().c_str());
  std::printf("%-9s %-6s %8s %7s %9s %11s %9s %6s %9s %9s %7s\n", "stage", "busy", "cells", "threads", "s/pass",
              "s/Mcell-pass", "pressure", "alloc", "GB/s", "triad", "ratio");
  std::vector<int> counts;
  for (int t : {1, 2, 4, 8, processors})
    if (t <= max_threads && t <= processors && (counts.empty() || t > counts.back())) counts.push_back(t);
  struct Run {
    bool implicit;
    int threads;
    int busy;  // busy processes started beside the run
  };
  std::vector<Run> runs;
  for (bool implicit : {true, false}) {
    for (int t : counts) runs.push_back({implicit, t, 0});
    // All threads while half the processors run other programs: the teams follow the load.
    runs.push_back({implicit, processors, processors / 2});
  }
  for (const Run& run : runs) {
    omp_set_num_threads(run.threads);
    FlowCase c = bench_case(million, run.implicit);
    // Start-up only: the run's input, marking and first properties; the passes are timed here.
    RunFolder folder;
    CaseSpec desc = c.description();
    const Captured up = start_up(folder, desc);
    if (up.stopped) {
      std::printf("start-up failed:\n%s\n", up.out.c_str());
      return 1;
    }
    GridBlock& g = grid();
    const double cells = static_cast<double>(g.Ni[1]) * g.Nj[1] * g.Nk[1];
    long iccg_iterations = 0;
    double cycle_bytes = 0.0;
    bool mgcg = false;
    auto pass = [&] {
      g.CurBlock = 1;
      Select_Block(1);
      Calc_ElemFlows();
      Calc_TimeStep();
      Solv_Dynamics(work_arrays());
      iccg_iterations += task().NIterPoisson;
      cycle_bytes += last_pressure_solve().cycle_bytes;
      mgcg = last_pressure_solve().mgcg;
    };
    const Captured warm = capture(pass);
    if (warm.stopped) {
      std::printf("first pass stopped:\n%s\n", warm.out.c_str());
      return 1;
    }
    // The solver's own rule on a busy machine: its teams take the processors left free.
    linear::team_follows_load() = run.busy > 0;
    const BusyProcesses busy(run.busy);
    allocations = 0;
    iccg_iterations = 0;
    cycle_bytes = 0.0;
    double seconds = 0.0;
    // A console of fixed size: its own growth is no allocation of the passes.
    FixedConsoleBuffer text(1 << 22);
    std::ostream stream(&text);
    bool stopped = false;
    {
      const ConsoleRedirect redirect(stream);
      try {
        counting = true;
        const auto t0 = std::chrono::steady_clock::now();
        for (int n = 0; n < passes; ++n) pass();
        seconds = seconds_since(t0);
      } catch (const SolverExit&) {
        stopped = true;
      }
      counting = false;
    }
    linear::team_follows_load() = false;
    if (stopped) {
      std::printf("passes stopped:\n%s\n", text.text().c_str());
      return 1;
    }
    if (std::getenv("FLOW_BENCH_CONSOLE") != nullptr) std::printf("%s", text.text().c_str());
    const double per_pass = seconds / passes, per_mcell = per_pass / (cells / 1e6);
    const double iterations = static_cast<double>(iccg_iterations) / passes;
    const double bytes = flow_bytes(cells, iterations, mgcg, cycle_bytes / passes, sizeof(PoolReal));
    const double step_bw = bytes / per_pass / 1e9, triad = triad_bandwidth(run.threads);
    std::printf("%-9s %-6d %8.0f %7d %9.3f %11.3f %4s %4.1f %6ld %9.2f %9.2f %7.2f\n", run.implicit ? "lines" : "explicit",
                run.busy, cells, run.threads, per_pass, per_mcell, mgcg ? "MGCG" : "ICCG", iterations,
                allocations.load(), step_bw, triad, triad / step_bw);
    if (mgcg && iterations > 0)
      std::printf("          MGCG: %.0f bytes a cell an iteration, %.0f of them its cycle's\n",
                  bench::kCgPasses * static_cast<double>(sizeof(PoolReal)) + cycle_bytes / passes / iterations / cells,
                  cycle_bytes / passes / iterations / cells);
  }
  std::printf("field bytes per cell-pass: %d + %d per ICCG iteration, or %d per MGCG iteration and its cycle's own;"
              " load average at end: %s\n", bench::kStepPasses * static_cast<int>(sizeof(PoolReal)),
              bench::kIccgPasses * static_cast<int>(sizeof(PoolReal)), bench::kCgPasses * static_cast<int>(sizeof(PoolReal)),
              load_average().c_str());
  return 0;
}
