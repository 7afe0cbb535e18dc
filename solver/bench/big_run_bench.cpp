// The solver's side of the big-board timings (not a test): a run folder the modeller exported
// (big_model_bench leaves one) run through the program's own stages, the set-up before the first
// pass and the passes timed apart, the best of a few rounds. The set-up is Run_StartUp whole
// (input, marking, wall distances, ...); a pass's cost a cell is the loop's time over the passes
// the task asks for and the grid's cells.
//   big_run_bench FOLDER RUN-FILE-LIST [threads (4)] [rounds (1)]
// With BIG_RUN_PROF set the run also keeps the program's stage timers ("-prof": prof.txt in the
// folder), which split a pass into its pressure solve and the rest, and prints the heat step's own
// split (assembly, solve, bodies).
#include <omp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "heat/heat_state.hpp"
#include "run/solver_run.hpp"
#include "state/grid_block.hpp"
#include "state/run_state.hpp"
#include "turbulence/wall_distance.hpp"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help") {
    std::printf("usage: big_run_bench FOLDER RUN-FILE-LIST [threads (4)] [rounds (1)]\n");
    return argc < 3 ? 2 : 0;
  }
  const int threads = argc > 3 ? std::max(1, std::atoi(argv[3])) : 4;
  const int rounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 1;
  std::filesystem::current_path(argv[1]);
  std::ifstream list_file(argv[2]);
  std::stringstream list;
  list << list_file.rdbuf();
  omp_set_num_threads(threads);
  std::ofstream quiet("big_run_bench.out");
  const solver::ConsoleRedirect redirect(quiet);
  double best_setup = 1e300, best_pass = 1e300;
  std::int64_t cells = 0;
  std::int32_t passes = 0;
  for (int r = 0; r < rounds; ++r) {
    solver::Reset_SolverState();
    std::istringstream files(list.str());
    solver::run_file_source() = &files;
    const bool prof = std::getenv("BIG_RUN_PROF") != nullptr;
    const char* const args[] = {"solver", "-prof"};
    double setup = 0, loop = 0;
    try {
      const auto t0 = std::chrono::steady_clock::now();
      solver::Run_StartUp(prof ? 2 : 1, args);
      setup = Seconds(t0);
      // At once: a run whose passes take too long is stopped by hand after this line.
      const solver::WallDistanceCounts wall = solver::Last_WallDistanceCounts();
      std::fprintf(stderr, "round %d: set-up %.2f s; wall distances: %lld cells, %lld candidates, %.1f looked at a cell\n",
                   r + 1, setup, static_cast<long long>(wall.cells), static_cast<long long>(wall.candidates),
                   static_cast<double>(wall.scanned) / static_cast<double>(std::max<std::int64_t>(wall.cells, 1)));
      const solver::GridBlock& g = solver::grid();
      cells = 0;
      for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) cells += static_cast<std::int64_t>(g.Ni[ib]) * g.Nj[ib] * g.Nk[ib];
      const std::int32_t before = solver::run_state().IterCount;
      const auto t1 = std::chrono::steady_clock::now();
      solver::Run_Loop();
      loop = Seconds(t1);
      passes = solver::run_state().IterCount - before;
      if (prof) {
        // The heat step's own split, which the stage timers keep as one.
        const solver::heat::HeatState& h = solver::heat::heat_state();
        std::fprintf(stderr, "round %d: heat assembly %.2f s, solve %.2f s, bodies %.2f s, %ld BiCGStab solves, %ld iterations\n",
                     r + 1, h.time_assembly, h.time_solve, h.time_bodies, static_cast<long>(h.solves),
                     static_cast<long>(h.solve_iterations));
      }
      solver::Run_End();
    } catch (const solver::SolverExit& stop) {
      if (stop.status() != 0) {
        std::fprintf(stderr, "the run stopped with status %d (see %s/big_run_bench.out)\n", stop.status(), argv[1]);
        return 1;
      }
    }
    solver::run_file_source() = nullptr;
    best_setup = std::min(best_setup, setup);
    if (passes > 0) best_pass = std::min(best_pass, loop / passes);
  }
  std::printf("cells %lld, threads %d, best of %d: set-up %.2f s, %d passes, %.3f s a pass, %.2f us a cell\n",
              static_cast<long long>(cells), threads, rounds, best_setup, passes, best_pass,
              1e6 * best_pass / static_cast<double>(std::max<std::int64_t>(cells, 1)));
  return 0;
}
