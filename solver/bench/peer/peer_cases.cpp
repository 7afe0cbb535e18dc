// The solver's side of the peer comparison (not a test): builds one of the comparison cases with
// the tests' case builder, runs it to convergence through the program entry in this process and
// prints one line the peer script reads: cells, iterations, seconds, whether the run converged,
// and the case's accuracy figure beside its analytic or benchmark value. "grid" prints the face
// coordinates (and the body and side patches) so the script builds the other program's mesh
// from the very same faces.
//
//   peer_cases <case> [threads (1)]
//   peer_cases grid <case>
//
// With PEER_CONSOLE=<file> in the environment the run's whole console text is written there;
// with PEER_COURANT=<number> the case runs at that Courant number instead of its own, with
// PEER_ITERATIONS=<n> to that iteration limit (a look at a long case's first passes); with
// PEER_INNER=<number> with that inner (pressure) precision from the first pass, with
// PEER_OPEN_ADVECTION=1 (or 0) with the openings' outflow advection term on (off), with
// PEER_SECOND=1 (or 0) with the second-order upwind convection of momentum (first order), with
// PEER_FACE_SPEEDS=1 with the solver's "-facespeeds" (momentum carried at the faces' own speeds), with
// PEER_LISTING=<file> the run's listing (each pass's residual peaks and their cells) is kept there;
// with PEER_PROF=<file> the run's stage timers (the program's "-prof" report) and the heat step's
// split (assembly, solve, bodies); with PEER_LAYER_FORM=3d the heat step and the solvers keep
// their three-dimensional kernels on a one-layer model; with PEER_CELLS=<file> every cell's
// centre velocity and pressure, then the velocities of its three high faces; with
// PEER_TEAM_CELLS=<n> the steps take teams from n cells instead of their own threshold (a look at
// where a team pays).
//
// Cases: poiseuille, heated_channel, cavity_1e4, cavity_1e5, sa_channel, laminar_plate, enclosure_coarse,
// enclosure, enclosure_medium, enclosure_16k, enclosure_100k, split_channel_coarse, split_channel,
// board_slice, board_slice_fine, board_slice_finer, jet_box, jet_box_fine, jet_box_board, jet_box_empty,
// jet_box_board_fine, jet_box_board_finer, jet_box_empty_fine, wall_jet, wall_jet_fine, plate_edge, plate_edge_fine,
// plate_edge_finer.
#include <omp.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <string>
#include <vector>

#include "bench/bench_usage.hpp"
#include "bench/peer/peer_case_table.hpp"
#include "heat/heat_state.hpp"
#include "linear/multigrid_rule.hpp"
#include "linear/one_layer_form.hpp"
#include "numkit/team_regions.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/run_state.hpp"
#include "testing/capture.hpp"
#include "testing/program_run.hpp"

namespace {

using namespace solver::testing;
using namespace solver::bench::peer;

void print_axis(const char* name, const std::vector<double>& f) {
  std::printf("\"%s\": [", name);
  for (std::size_t i = 0; i < f.size(); ++i) std::printf("%s%.17g", i ? ", " : "", f[i]);
  std::printf("]");
}

// Every cell's centre velocity (the mean of its two faces along each axis) and pressure, one line
// a cell: i j k (0-based, as the twin's mesh numbers them) u v w p.
void write_cells(const char* path) {
  const solver::GridBlock& g = solver::grid();
  const solver::ConstPoolView u = solver::Field(solver::DoubleArray::u, 1), v = solver::Field(solver::DoubleArray::v, 1),
                              w = solver::Field(solver::DoubleArray::w, 1), p = solver::Field(solver::DoubleArray::p, 1);
  std::FILE* f = std::fopen(path, "w");
  if (f == nullptr) return;
  for (int k = 1; k <= g.Nk[1]; ++k)
    for (int j = 1; j <= g.Nj[1]; ++j)
      for (int i = 1; i <= g.Ni[1]; ++i)
        std::fprintf(f, "%d %d %d %.9g %.9g %.9g %.9g %.9g %.9g %.9g\n", i - 1, j - 1, k - 1,
                     0.5 * (double(u(i - 1, j, k)) + double(u(i, j, k))),
                     0.5 * (double(v(i, j - 1, k)) + double(v(i, j, k))),
                     0.5 * (double(w(i, j, k - 1)) + double(w(i, j, k))), double(p(i, j, k)), double(u(i, j, k)),
                     double(v(i, j, k)), double(w(i, j, k)));
  std::fclose(f);
}

int print_grid(const PeerCase& pc) {
  const CaseSpec desc = pc.build();
  const GridBlockSpec& b = desc.grid.blocks.at(0);
  std::printf("{");
  print_axis("x", b.x);
  std::printf(", ");
  print_axis("y", b.y);
  std::printf(", ");
  print_axis("z", b.z);
  std::printf("}\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* usage = "peer_cases <case> [threads] | peer_cases grid <case>";
  solver::bench::Check_BenchArgs(argc, argv, usage,
                                 {"grid", "poiseuille", "heated_channel", "cavity_1e4", "cavity_1e5", "sa_channel",
                                  "laminar_plate", "enclosure_coarse", "enclosure", "enclosure_medium", "enclosure_16k",
                                  "enclosure_100k", "split_channel_coarse",
                                  "split_channel", "board_slice", "board_slice_fine", "board_slice_finer", "jet_box",
                                  "jet_box_fine", "jet_box_board", "jet_box_empty", "jet_box_board_fine",
                                  "jet_box_board_finer", "jet_box_empty_fine", "wall_jet", "wall_jet_fine", "plate_edge",
                                  "plate_edge_fine", "plate_edge_finer"});
  const bool grid_only = argc > 1 && std::string(argv[1]) == "grid";
  const std::string name = argc > (grid_only ? 2 : 1) ? argv[grid_only ? 2 : 1] : "";
  const PeerCase* pc = find_peer_case(name);
  if (pc == nullptr) {
    std::fprintf(stderr, "no case \"%s\"\nusage: %s\n", name.c_str(), usage);
    return 2;
  }
  if (grid_only) return print_grid(*pc);
  const int threads = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
  omp_set_num_threads(threads);
  CaseSpec desc = pc->build();
  if (const char* courant = std::getenv("PEER_COURANT")) {
    char* end = nullptr;
    const double f = std::strtod(courant, &end);
    if (end == courant || *end != '\0' || !(f > 0.0 && f < 1e3)) {
      std::fprintf(stderr, "PEER_COURANT must be a positive number, not \"%s\"\n", courant);
      return 2;
    }
    desc.task.CurNum_0 = desc.task.CurNum_1 = f;
  }
  if (const char* inner = std::getenv("PEER_INNER")) {
    char* end = nullptr;
    const double f = std::strtod(inner, &end);
    if (end == inner || *end != '\0' || !(f > 0.0 && f < 1.0)) {
      std::fprintf(stderr, "PEER_INNER must be a number between 0 and 1, not \"%s\"\n", inner);
      return 2;
    }
    desc.task.IntIterPrec = f;
  }
  if (const char* heat = std::getenv("PEER_HEAT_PREC")) {
    char* end = nullptr;
    const double f = std::strtod(heat, &end);
    if (end == heat || *end != '\0' || !(f > 0.0 && f < 1.0)) {
      std::fprintf(stderr, "PEER_HEAT_PREC must be a number between 0 and 1, not \"%s\"\n", heat);
      return 2;
    }
    desc.task.Prec_heat = f;
  }
  if (const char* mg = std::getenv("PEER_PRESSURE_MULTIGRID")) {
    char* end = nullptr;
    const long long n = std::strtoll(mg, &end, 10);
    if (end == mg || *end != '\0' || n < 0) {
      std::fprintf(stderr, "PEER_PRESSURE_MULTIGRID must be a whole number of cells (0: never), not \"%s\"\n", mg);
      return 2;
    }
    solver::linear::Set_PressureMultigridCells(n);
    solver::linear::Set_PressureMultigridOnFlatCells(true);
  }
  if (const char* layer = std::getenv("PEER_LAYER_FORM")) solver::linear::Set_OneLayerForm(std::string(layer) != "3d");
  if (const char* team = std::getenv("PEER_TEAM_CELLS")) {
    char* end = nullptr;
    const long n = std::strtol(team, &end, 10);
    if (end == team || *end != '\0' || n < 0) {
      std::fprintf(stderr, "PEER_TEAM_CELLS must be a whole number of cells, 0 or more, not \"%s\"\n", team);
      return 2;
    }
    solver::linear::min_parallel_cells() = n;
  }
  if (const char* second = std::getenv("PEER_SECOND")) desc.task.second = std::string(second) == "1";
  if (const char* open = std::getenv("PEER_OPEN_ADVECTION")) desc.task.AdvOpenBC = std::string(open) == "1";
  if (const char* limit = std::getenv("PEER_ITERATIONS")) {
    char* end = nullptr;
    const long n = std::strtol(limit, &end, 10);
    if (end == limit || *end != '\0' || n < 1 || n > 1000000) {
      std::fprintf(stderr, "PEER_ITERATIONS must be a whole number from 1 to 1000000, not \"%s\"\n", limit);
      return 2;
    }
    desc.task.MIter = static_cast<std::int32_t>(n);
  }
  // The listing carries each pass's residual peaks with their cells (the console gives only the values).
  const char* listing = std::getenv("PEER_LISTING");
  if (listing != nullptr) desc.task.printFields = true;
  RunFolder folder;
  // Timed as the user waits for it: input, every iteration and the result files.
  const auto t0 = std::chrono::steady_clock::now();
  // With PEER_PROF the run keeps its stage timers ("-prof" writes prof.txt in the working folder).
  const char* prof = std::getenv("PEER_PROF");
  std::vector<std::string> args{"-inp:" + folder.write(desc).string()};
  if (prof != nullptr) args.push_back("-prof");
  if (const char* faces = std::getenv("PEER_FACE_SPEEDS"); faces != nullptr && std::string(faces) == "1")
    args.push_back("-facespeeds");
  const ProgramRun r = run_program(args);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const bool converged = r.out.find("Case converged") != std::string::npos;
  const double figure = r.status == 0 ? pc->figure() : std::nan("");
  // From the case's own faces: a run that stops before it reads its grid leaves no grid tables.
  const GridBlockSpec& b = desc.grid.blocks.at(0);
  const double cells = static_cast<double>(b.x.size() - 1) * static_cast<double>(b.y.size() - 1) *
                       static_cast<double>(b.z.size() - 1);
  std::printf("RESULT case=%s program=solver threads=%d cells=%.0f iterations=%d limit=%d seconds=%.3f status=%d "
              "converged=%d figure=%s value=%.6g reference=%.6g tolerance=%.4g\n",
              pc->name, threads, cells, solver::run_state().IterCount, desc.task.MIter, seconds, r.status,
              converged ? 1 : 0, pc->figure_name, figure, pc->reference, pc->tolerance);
  if (r.status == 0 && pc->detail) std::printf("DETAIL case=%s %s\n", pc->name, pc->detail().c_str());
  if (const char* keep = std::getenv("PEER_CONSOLE")) std::ofstream(keep) << r.out;
  if (listing != nullptr) std::ofstream(listing) << folder.read("task.lst");
  if (const char* cells_file = std::getenv("PEER_CELLS"); cells_file != nullptr && r.status == 0) write_cells(cells_file);
  if (prof != nullptr) {
    std::ofstream out(prof);
    out << std::ifstream("prof.txt").rdbuf();
    // The heat step's own split, which the stage timers keep as one.
    const solver::heat::HeatState& h = solver::heat::heat_state();
    out << "heat assembly " << h.time_assembly << " s, solve " << h.time_solve << " s, bodies " << h.time_bodies
        << " s, " << h.solves << " BiCGStab solves, " << h.solve_iterations << " iterations\n";
  }
  if (r.status != 0 || !converged) std::fprintf(stderr, "%s\n", console_tail(r.out).c_str());
  return r.status;
}
