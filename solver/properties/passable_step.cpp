#include "properties/passable_step.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "codes/code_word.hpp"
#include "numkit/team_regions.hpp"
#include "numkit/team_size.hpp"
#include "properties/active_blocks.hpp"
#include "properties/courant_ceiling.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"

namespace solver {
namespace {

// Below this the halving stops: a step of a billionth of the asked one is no step at all, and a
// pass that diverged anyway reports its own velocity.
constexpr int kMostHalvings = 30;

double block_rate(std::int32_t ib) {
  const GridBlock& g = grid();
  const BlockMetrics& m = g.metrics[ib];
  const auto u = Field(DoubleArray::u, ib), v = Field(DoubleArray::v, ib), w = Field(DoubleArray::w, ib);
  const auto cell = IntField(IntArray::idCell, ib);
  const int ni = g.Ni[ib], nj = g.Nj[ib], nk = g.Nk[ib];
  const double* const rdx = m.rdx.data() - m.rdx.lower();
  const double* const rdy = m.rdy.data() - m.rdy.lower();
  const double* const rdz = m.rdz.data() - m.rdz.lower();
  auto speed = [](double a, double b) { return std::fabs(0.5 * (a + b)); };
  // Each plane's largest rate, planes in parallel with the team the passes' kernels take; the
  // storage only grows, so the passes of a run allocate nothing.
  static std::vector<double> planes;
  if (planes.size() < static_cast<std::size_t>(nk) + 1) planes.resize(static_cast<std::size_t>(nk) + 1);
  double* const plane = planes.data();
  const bool parallel = linear::block_takes_teams(ni, nj, nk);
  const linear::SolveTeam team(parallel);
  linear::parallel_for(parallel, 1, nk, [&](int k) {
    double largest = 0.0;
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        const std::int32_t kind = Code_Kind(cell(i, j, k));
        if (kind != kCellFluid && kind != kCellPorous) continue;
        const double r = std::max({speed(u(i - 1, j, k), u(i, j, k)) * rdx[i], speed(v(i, j - 1, k), v(i, j, k)) * rdy[j],
                                   speed(w(i, j, k - 1), w(i, j, k)) * rdz[k]});
        // A NaN speed is the pass's own failure to report, not a reason to shorten the step.
        if (r > largest) largest = r;
      }
    plane[k] = largest;
  });
  return nk >= 1 ? *std::max_element(plane + 1, plane + nk + 1) : 0.0;
}

}  // namespace

double Largest_CellRate() {
  double largest = 0.0;
  for (std::int32_t ib = 1; ib <= grid().NBlocks; ++ib)
    if (Block_IsActive(ib)) largest = std::max(largest, block_rate(ib));
  return largest;
}

double Passable_Step(double step, double rate) {
  if (!(rate > 0.0) || !std::isfinite(rate)) return step;
  for (int n = 0; n < kMostHalvings && step * rate > kCellCourant; ++n) step *= 0.5;
  return step;
}

}  // namespace solver
