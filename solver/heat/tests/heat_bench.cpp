// Benchmark of the heat step (not a test): a heated channel of 96 x 32 x 32 cells with a
// prescribed flow of 0.5 m/s along x, openings at both ends, a heated solid block in the middle
// and a conjugate porous block behind it, solved by BiCGStab with the modified incomplete-LU
// factor. Per thread count (1, 2, 4, 8): seconds per iteration of the whole heat step and of its
// stages (assembly, factor and solve, body stage), seconds per million cell-iterations, and the
// heap allocations inside the timed iterations (all of them, not a rounded mean per iteration,
// so a few allocations in a long loop still show).
//   heat_bench [iterations]     (default 10, after 2 warm-up iterations)
#include <omp.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <ostream>

#include "bench/bench_usage.hpp"
#include "errors/console.hpp"
#include "heat/heat_state.hpp"
#include "testing/allocation_count.hpp"
#include "testing/heat_case.hpp"

namespace {

using solver::testing::allocation_count::allocations;
using solver::testing::allocation_count::counting;

}  // namespace

using namespace solver;
using namespace solver::testing;

int main(int argc, char** argv) {
  solver::bench::Check_BenchArgs(argc, argv, "heat_bench [iterations]");
  counting = true;  // every allocation of the timed iterations counts
  const int iterations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  constexpr int nx = 96, ny = 32, nz = 32;
  const double cells = double(nx) * ny * nz;
  std::printf("heated channel %d x %d x %d, %d iterations after 2 warm-up ones\n", nx, ny, nz, iterations);
  std::printf("threads  heat s/it  assembly  MILU+BiCG  bodies   s per 1e6 cell-it  allocations\n");
  for (int threads : {1, 2, 4, 8}) {
    omp_set_num_threads(threads);
    RunFolder folder;
    HeatCase c({nx, ny, nz}, {0.3, 0.1, 0.1});
    c.solid({40, 56, 10, 22, 10, 22}).heat_source({39, 56, 9, 22, 9, 22}, 50.0).porous({60, 70, 8, 24, 8, 24});
    c.open({1, 0, 1, ny, 1, nz}).open({1, nx, 1, ny, 1, nz}).adiabatic_sides();
    std::ostream quiet(nullptr);
    ConsoleRedirect redirect(quiet);
    if (c.start(folder).stopped) {
      std::fprintf(stderr, "the case did not start\n");
      return 1;
    }
    set_velocity_x(0.5);
    run_heat(2);
    heat::HeatState& st = heat::heat_state();
    st.time_assembly = st.time_solve = st.time_bodies = 0.0;
    const long before = allocations.load();
    const double t0 = omp_get_wtime();
    run_heat(iterations);
    const double total = (omp_get_wtime() - t0) / iterations;
    const long made = allocations.load() - before;
    std::printf("%7d  %9.4f  %8.4f  %9.4f  %7.4f  %17.3f  %11ld\n", threads, total, st.time_assembly / iterations,
                st.time_solve / iterations, st.time_bodies / iterations, total / (cells / 1e6), made);
  }
  return 0;
}
