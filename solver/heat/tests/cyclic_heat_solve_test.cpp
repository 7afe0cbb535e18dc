// The heat solve of a block that is cyclic across a board of strips: the modified incomplete
// factor cuts every periodic line at the seam, and the lines' coarse correction beside it gives
// back the iterations that cut costs, without changing what the solve converges to.
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "heat/heat_block.hpp"
#include "heat/milu.hpp"
#include "linear/block_krylov.hpp"
#include "numkit/line_locks.hpp"
#include "numkit/team_regions.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "systems/pool_systems.hpp"
#include "testing/test_model.hpp"

namespace solver::testing {
namespace cyclic_heat_solve_test {
namespace {

// 30 x 12 x 16 cells of 2 mm across x and z. Across y (cyclic) a board of four layers of
// 0.05 mm (cells 40 times longer than thick, 20 W/(m K)) lies between layers of air of 0.2 mm
// (0.026 W/(m K)); the air moves along z at 0.5 m/s (upwind, entering at 0 K at k = 1) and
// carries away the 1 mW a cell the board's middle gives off: nothing else holds the
// temperatures, as in a closed enclosure.
constexpr int kNi = 30, kNj = 12, kNk = 16;
constexpr double kDx = 2e-3, kDz = 2e-3;
constexpr double kBoardDy = 5e-5, kAirDy = 2e-4;

bool board(int j) { return j >= 5 && j <= 8; }
double dy(int j) { return board(j) ? kBoardDy : kAirDy; }
double conductivity(int j) { return board(j) ? 20.0 : 0.026; }

// The conductance between two cells across a face of area `area`, each half a cell away.
double series(double area, double half_a, double lambda_a, double half_b, double lambda_b) {
  return area / (half_a / lambda_a + half_b / lambda_b);
}

struct Couplings {
  double w = 0, e = 0, s = 0, n = 0, b = 0, t = 0;  // conductances (W/K)
};

// The cell's conductances toward its neighbours (y wraps around where `periodic`).
Couplings couplings(int i, int j, int k, bool periodic) {
  Couplings c;
  const double lam = conductivity(j), h = dy(j);
  const double gx = lam * h * kDz / kDx, gz = lam * h * kDx / kDz;
  c.w = i > 1 ? gx : 0.0;
  c.e = i < kNi ? gx : 0.0;
  c.b = k > 1 ? gz : 0.0;
  c.t = k < kNk ? gz : 0.0;
  const int js = j > 1 ? j - 1 : kNj, jn = j < kNj ? j + 1 : 1;
  const double area = kDx * kDz;
  if (j > 1 || periodic) c.s = series(area, h / 2, lam, dy(js) / 2, conductivity(js));
  if (j < kNj || periodic) c.n = series(area, h / 2, lam, dy(jn) / 2, conductivity(jn));
  return c;
}

// The air's flow through a cell's z faces, rho c u A (W/K).
double flow(int j) { return board(j) ? 0.0 : 1.2 * 1005.0 * 0.5 * kDx * dy(j); }

// Writes the block's heat system (rows divided by their diagonal's size, as the step scales
// them) and its right-hand side, and starts the temperatures at 0.
void write_system(bool periodic) {
  const PoolView ap = Field(DoubleArray::aph), aw = Field(DoubleArray::awh), ae = Field(DoubleArray::aeh),
                 as = Field(DoubleArray::ash), an = Field(DoubleArray::anh), ab = Field(DoubleArray::adh),
                 at = Field(DoubleArray::auh), rhs = Field(DoubleArray::RHS_bb), scale = Field(DoubleArray::thScale);
  const FieldView<double> x = ThR8Field();
  std::fill_n(x.data(), x.size(), 0.0);
  std::fill_n(scale.data(), scale.size(), PoolReal(1));
  for (const PoolView& a : {ap, aw, ae, as, an, ab, at, rhs}) std::fill_n(a.data(), a.size(), PoolReal(0));
  for (int k = 1; k <= kNk; ++k)
    for (int j = 1; j <= kNj; ++j)
      for (int i = 1; i <= kNi; ++i) {
        const Couplings c = couplings(i, j, k, periodic);
        const double f = flow(j);
        const double diag = c.w + c.e + c.s + c.n + c.b + c.t + f;
        const double source = board(j) && i > 8 && i < 24 && k > 4 && k < 12 ? 1e-3 : 0.0;
        const double unit = 1.0 / diag;
        ap(i, j, k) = PoolReal(1);
        aw(i, j, k) = static_cast<PoolReal>(-c.w * unit);
        ae(i, j, k) = static_cast<PoolReal>(-c.e * unit);
        as(i, j, k) = static_cast<PoolReal>(-c.s * unit);
        an(i, j, k) = static_cast<PoolReal>(-c.n * unit);
        ab(i, j, k) = static_cast<PoolReal>(-(c.b + (k > 1 ? f : 0.0)) * unit);
        at(i, j, k) = static_cast<PoolReal>(-c.t * unit);
        rhs(i, j, k) = static_cast<PoolReal>(source * unit);
      }
}

// The block's relative residual |b - A x| / |b|, the wrap-around terms in where y is cyclic.
double relative_residual(bool periodic) {
  const ConstPoolView ap = Field(DoubleArray::aph), aw = Field(DoubleArray::awh), ae = Field(DoubleArray::aeh),
                      as = Field(DoubleArray::ash), an = Field(DoubleArray::anh), ab = Field(DoubleArray::adh),
                      at = Field(DoubleArray::auh), rhs = Field(DoubleArray::RHS_bb);
  const FieldView<double> x = ThR8Field();
  double rr = 0, bb = 0;
  for (int k = 1; k <= kNk; ++k)
    for (int j = 1; j <= kNj; ++j)
      for (int i = 1; i <= kNi; ++i) {
        const int js = j > 1 ? j - 1 : (periodic ? kNj : 0), jn = j < kNj ? j + 1 : (periodic ? 1 : kNj + 1);
        const double y = ap(i, j, k) * x(i, j, k) + aw(i, j, k) * x(i - 1, j, k) + ae(i, j, k) * x(i + 1, j, k) +
                         as(i, j, k) * x(i, js, k) + an(i, j, k) * x(i, jn, k) + ab(i, j, k) * x(i, j, k - 1) +
                         at(i, j, k) * x(i, j, k + 1);
        rr += (rhs(i, j, k) - y) * (rhs(i, j, k) - y);
        bb += double(rhs(i, j, k)) * rhs(i, j, k);
      }
  return std::sqrt(rr / bb);
}

struct Solve {
  int iterations = 0;
  bool failed = false;
  std::vector<double> temperatures;
};

// The run's road: the factor, then BICGSTAB to the run's tolerance 1e-3 on its relative
// residual, on `threads` threads.
Solve solve(bool periodic, int threads) {
  TestModel().box({kNi, kNj, kNk}).build();
  heat::Make_Current(1);
  CyclicStore& cy = cyclics();
  cy.periodicX = cy.periodicZ = false;
  cy.periodicY = periodic;
  write_system(periodic);
  reset_error_context();
  reset_heat_solve();
  const int saved = omp_get_max_threads();
  omp_set_num_threads(threads);
  heat::PRECONDMILU();
  std::ostringstream out;
  {
    const ConsoleRedirect quiet(out);
    // The relative residual L2 decides: the scaled R2 is far below it here.
    BicgScales scales;
    scales.flow_rows_dominate = false;
    BICGSTAB(1e-3, scales);
  }
  omp_set_num_threads(saved);
  const FieldView<double> x = ThR8Field();
  return {NIterBiCG(), HeatSolveFailed(), std::vector<double>(x.data(), x.data() + x.size())};
}

struct TeamsFromAnySize {
  std::int64_t kept = linear::min_parallel_cells();
  TeamsFromAnySize() { linear::min_parallel_cells() = 0; }
  ~TeamsFromAnySize() { linear::min_parallel_cells() = kept; }
  TeamsFromAnySize(const TeamsFromAnySize&) = delete;
  TeamsFromAnySize& operator=(const TeamsFromAnySize&) = delete;
};

// The factor alone did not converge on the cyclic board in the 5,000 iterations allowed (its
// residual stalled at 0.4 %); with its lines corrected it takes 29. The board cut open at the
// seam (no cyclic axis: the factor alone) takes 72. Every solve meets the tolerance, on one
// thread as on three to the bit.
TEST(CyclicHeatSolve, ABoardOfStripsAcrossTheCyclicAxisTakesFewIterations) {
  reset_task();
  const TeamsFromAnySize teams;
  struct Case {
    bool periodic;
    int most_iterations;
  } cases[] = {{true, 40}, {false, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.periodic ? "cyclic in y" : "cut at the seam");
    const Solve one = solve(c.periodic, 1);
    EXPECT_FALSE(one.failed);
    EXPECT_LT(relative_residual(c.periodic), 1e-3);
    EXPECT_LE(one.iterations, c.most_iterations);
    const Solve three = solve(c.periodic, 3);
    EXPECT_EQ(three.iterations, one.iterations);
    EXPECT_EQ(three.temperatures, one.temperatures);
  }
}

}  // namespace
}  // namespace cyclic_heat_solve_test
}  // namespace solver::testing
