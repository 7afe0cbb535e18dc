// The momentum sweeps on a board crowded with bodies: each sweep wakes its thread team once,
// however many bodies start its lines (a region per body made a busy machine's pass three times
// dearer), and four threads give one thread's increments to the bit, bodies whose lines cross
// (boxes of open cells, which leave a line running on through them) included.
#include <gtest/gtest.h>

#include <omp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "codes/code_word.hpp"
#include "core/thread_count.hpp"
#include "elements/element_lists.hpp"
#include "flow/flow_arrays.hpp"
#include "flow/implicit_stage.hpp"
#include "flow/predictor_kernels.hpp"
#include "numkit/team_regions.hpp"
#include "state/fixed_codes.hpp"
#include "state/model_codes.hpp"
#include "state/task_params.hpp"
#include "state/work_arrays.hpp"
#include "testing/test_model.hpp"

namespace solver::flow {
namespace sweep_teams_test {
namespace {

constexpr int kNi = 40, kNj = 40, kNk = 6;

// A 40 x 40 x 6 block, walls all round, with rows x rows solid bodies of 2 x 2 x 2 cells on a
// pitch of 40 / rows, every third listed twice (the same start: the later one takes no line), and
// a box of open cut cells over each fifth that overlaps it by a cell along x (lines from both run
// through the same cells). Velocities and properties vary along every axis.
void crowded_board(int rows, int team) {
  reset_task();
  task().second = true;
  task().V_scale = 1.0;
  struct Body {
    std::int32_t kind;
    std::array<int, 3> lo, hi;
  };
  std::vector<Body> bodies;
  const int pitch = kNi / rows;
  for (int bi = 0; bi < rows; ++bi)
    for (int bj = 0; bj < rows; ++bj) {
      const Body b{kVolSolid, {pitch * bi + 2, pitch * bj + 2, 2}, {pitch * bi + 3, pitch * bj + 3, 3}};
      const auto n = bodies.size();
      bodies.push_back(b);
      if (n % 3 == 0) bodies.push_back(b);
      if (n % 5 == 0) bodies.push_back({kVolTricell, {b.lo[0] + 1, b.lo[1], 1}, {b.hi[0] + 1, b.hi[1], 4}});
    }
  testing::TestModel()
      .box({kNi, kNj, kNk})
      .count(&GridBlock::N_VOLEL, 1, static_cast<std::int32_t>(bodies.size()) + 1)
      .count(&GridBlock::N_SOLID, 1, static_cast<std::int32_t>(bodies.size()))
      .build();
  GridBlock& g = grid();
  g.MaxN1 = std::max(g.MaxN1, kNi + 1);
  threads().NThreads = team;
  omp_set_num_threads(team);
  Allocate_MainWorkArrays();
  VolElem& block = VolElemList(1, 1);
  block.kind = kVolBlock;
  block.iBeg = block.jBeg = block.kBeg = 1;
  block.iEnd = kNi, block.jEnd = kNj, block.kEnd = kNk;
  auto cell = IntField(IntArray::idCell, 1);
  auto fx = IntField(IntArray::idFaceX, 1), fy = IntField(IntArray::idFaceY, 1), fz = IntField(IntArray::idFaceZ, 1);
  for (int k = 0; k <= kNk + 1; ++k)
    for (int j = 0; j <= kNj + 1; ++j)
      for (int i = 0; i <= kNi + 1; ++i) {
        const bool inside = i >= 1 && i <= kNi && j >= 1 && j <= kNj && k >= 1 && k <= kNk;
        cell(i, j, k) = inside ? 0 : kGhostCellWord;
        if (i == 0 || i == kNi) fx(i, j, k) = Make_Code(kFaceWall, 1);
        if (j == 0 || j == kNj) fy(i, j, k) = Make_Code(kFaceWall, 1);
        if (k == 0 || k == kNk) fz(i, j, k) = Make_Code(kFaceWall, 1);
      }
  for (std::size_t n = 0; n < bodies.size(); ++n) {
    const Body& b = bodies[n];
    VolElem& v = VolElemList(static_cast<std::int32_t>(n) + 2, 1);
    v.kind = b.kind;
    v.iBeg = b.lo[0], v.jBeg = b.lo[1], v.kBeg = b.lo[2];
    v.iEnd = b.hi[0], v.jEnd = b.hi[1], v.kEnd = b.hi[2];
    if (b.kind != kVolSolid) continue;
    for (int k = b.lo[2]; k <= b.hi[2]; ++k)
      for (int j = b.lo[1]; j <= b.hi[1]; ++j)
        for (int i = b.lo[0]; i <= b.hi[0]; ++i) cell(i, j, k) = Make_Code(kCellSolid, 1);
  }
  PoolView rho = Field(DoubleArray::rho), mu = Field(DoubleArray::mu), muG = Field(DoubleArray::mu_GAS),
           tau = Field(DoubleArray::tau);
  for (int k = 0; k <= kNk + 1; ++k)
    for (int j = 0; j <= kNj + 1; ++j)
      for (int i = 0; i <= kNi + 1; ++i) {
        rho(i, j, k) = static_cast<PoolReal>(1.1 + 0.003 * i + 0.002 * j - 0.01 * k);
        mu(i, j, k) = static_cast<PoolReal>(1.8e-5 * (1.0 + 0.03 * i + 0.02 * j + 0.1 * k));
        muG(i, j, k) = static_cast<PoolReal>(1.8e-5);
        tau(i, j, k) = static_cast<PoolReal>(0.02 + 0.005 * ((i + 2 * j + k) % 4));
        for (int a = 0; a < 3; ++a) {
          const double phase = 0.9 * i + 1.3 * j + 0.7 * k + 2.1 * a;
          Field(a == 0   ? DoubleArray::u
                : a == 1 ? DoubleArray::v
                         : DoubleArray::w)(i, j, k) = static_cast<PoolReal>(0.4 * std::sin(phase) + 0.05 * a);
        }
      }
}

struct Sweep {
  const char* name;
  std::function<void(const BlockArrays&)> run;
  int written;  // the component whose increments (or diagonal, 3 + a) the sweep leaves
};

// Every sweep over the bodies' lines, each on fresh increments and diagonals.
std::vector<Sweep> sweeps() {
  std::vector<Sweep> out;
  for (int a = 0; a < 3; ++a) {
    out.push_back({"normal fluxes", [a](const BlockArrays& A) { Normal_Fluxes(A, a); }, a});
    out.push_back({"streamwise diagonal", [a](const BlockArrays& A) { Streamwise_DiagonalSweep(A, a); }, 3 + a});
    out.push_back({"streamwise lines", [a](const BlockArrays& A) { Streamwise_LineSweep(A, a); }, a});
    for (int d = 0; d < 3; ++d) {
      if (d == a) continue;
      out.push_back({"tangential fluxes", [a, d](const BlockArrays& A) { Tangential_Fluxes(A, a, d); }, a});
      out.push_back(
          {"cross-stream diagonal", [a, d](const BlockArrays& A) { CrossStream_DiagonalSweep(A, a, d); }, 3 + a});
      out.push_back({"cross-stream lines", [a, d](const BlockArrays& A) { CrossStream_LineSweep(A, a, d); }, a});
    }
  }
  return out;
}

struct Outcome {
  std::vector<PoolReal> values;
  std::int64_t regions = 0;
};

// Sweep s on a board of rows x rows bodies with `threads` threads: what it wrote, and the team
// regions it entered.
Outcome run_sweep(const Sweep& s, int rows, int threads) {
  crowded_board(rows, threads);
  const std::int64_t cells_before = linear::min_parallel_cells();
  linear::min_parallel_cells() = 0;
  const BlockArrays A = Block_Arrays(1);
  for (int a = 0; a < 3; ++a) {
    std::fill_n(A.dd[a].data(), A.dd[a].size(), PoolReal{1});
    const PoolView du = A.dvel[a];
    for (std::int64_t n = 0; n < du.size(); ++n) du.data()[n] = static_cast<PoolReal>(0.01 * std::cos(0.37 * n + a));
  }
  const std::int64_t before = linear::regions_in_teams().load();
  s.run(A);
  Outcome o;
  o.regions = linear::regions_in_teams().load() - before;
  const PoolView& w = s.written < 3 ? A.dvel[s.written] : A.dd[s.written - 3];
  o.values.assign(w.data(), w.data() + w.size());
  linear::min_parallel_cells() = cells_before;
  return o;
}

TEST(SweepTeams, EachSweepWakesItsTeamOnceHoweverManyBodiesStartItsLines) {
  const int threads = omp_get_max_threads();
  for (const Sweep& s : sweeps()) {
    const Outcome few = run_sweep(s, 2, 4), many = run_sweep(s, 10, 4);
    // One for the sweep's lines, one where the sweep forms its faces' coefficients itself.
    EXPECT_GE(few.regions, 1) << s.name;
    EXPECT_LE(few.regions, 2) << s.name;
    EXPECT_EQ(many.regions, few.regions) << s.name << ": about 150 bodies against 6";
  }
  omp_set_num_threads(threads);
}

TEST(SweepTeams, FourThreadsGiveOneThreadsBitsAmongCrowdedAndCrossingBodies) {
  const int threads = omp_get_max_threads();
  for (const Sweep& s : sweeps()) {
    const Outcome one = run_sweep(s, 10, 1), four = run_sweep(s, 10, 4);
    EXPECT_EQ(one.regions, 0) << s.name;
    ASSERT_EQ(one.values.size(), four.values.size());
    std::int64_t differ = 0, moved = 0;
    for (std::size_t n = 0; n < one.values.size(); ++n) {
      differ += one.values[n] != four.values[n] ? 1 : 0;
      moved +=
          s.written < 3
              ? (one.values[n] != static_cast<PoolReal>(0.01 * std::cos(0.37 * static_cast<double>(n) + s.written)))
              : (one.values[n] != PoolReal{1});
    }
    EXPECT_EQ(differ, 0) << s.name;
    EXPECT_GT(moved, 1000) << s.name << ": the sweep must reach the board's lines";
  }
  omp_set_num_threads(threads);
}

}  // namespace
}  // namespace sweep_teams_test
}  // namespace solver::flow
