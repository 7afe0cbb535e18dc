#include "linear/block_krylov.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "errors/console.hpp"
#include "linear/krylov_parts.hpp"
#include "numkit/fortran_format.hpp"
#include "numkit/team_size.hpp"

namespace solver::linear {
namespace {

using namespace krylov_parts;

// DOTPRD11CELL: sum of (r / (V w))^2, or (r / V)^2, over the cells not masked out.
template <class Real>
double cell_measure(const IccgBlock<Real>& blk, std::span<double> partial) {
  const Field3<Real> r = blk.r;
  const int ni = r.ni(), nj = r.nj();
  return sum_over_planes(r.nk(), partial, worth_parallel(r), [&](int k) {
    double s = 0.0;
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        if (blk.skip_mask.data() && blk.skip_mask(i, j, k) == -1) continue;
        double v = blk.dz[static_cast<std::size_t>(k)] * blk.dy[static_cast<std::size_t>(j)] * blk.dx[static_cast<std::size_t>(i)];
        if (blk.density.data()) v *= static_cast<double>(blk.density(i, j, k));
        const double rr = r(i, j, k);
        s += rr * rr / (v * v);
      }
    return s;
  });
}

// Cells of a row whose measure terms are formed together in advance_and_measure.
constexpr int kMeasureStretch = 256;

// x += alpha p and r -= alpha q, then cell_measure of the new r, in one sweep: the same values
// and the same sums, in the same order, as the two axpy calls and cell_measure one after the
// other. On small blocks the three loops' own overhead and the measure's divisions, which
// nothing else overlapped, had cost as much as the arithmetic. The terms (r / V)^2 of a stretch
// are formed first, in vector lanes (a masked cell's term is formed too and left out of the
// sum), so that the divisions overlap; only their sum follows the order of the cells.
template <class Real>
double advance_and_measure(const IccgBlock<Real>& blk, double alpha, std::span<double> partial) {
  const Field3<Real> x = blk.x, r = blk.r;
  const Field3<const Real> p = blk.p, q = blk.q;
  const int ni = r.ni(), nj = r.nj();
  const double minus_alpha = -alpha;
  const bool masked = blk.skip_mask.data() != nullptr, weighted = blk.density.data() != nullptr;
  const double* dx = blk.dx.data();
  return sum_over_planes(r.nk(), partial, worth_parallel(r), [&](int k) {
    double s = 0.0;
    double term[kMeasureStretch];
    for (int j = 1; j <= nj; ++j) {
      Real* xx = x.row(j, k);
      Real* rr = r.row(j, k);
      const Real* pp = p.row(j, k);
      const Real* qq = q.row(j, k);
#pragma omp simd
      for (int i = 1; i <= ni; ++i) {
        xx[i] = static_cast<Real>(alpha * static_cast<double>(pp[i]) + static_cast<double>(xx[i]));
        rr[i] = static_cast<Real>(minus_alpha * static_cast<double>(qq[i]) + static_cast<double>(rr[i]));
      }
      const double area = blk.dz[static_cast<std::size_t>(k)] * blk.dy[static_cast<std::size_t>(j)];
      const std::int32_t* skip = masked ? blk.skip_mask.row(j, k) : nullptr;
      const Real* rho = weighted ? blk.density.row(j, k) : nullptr;
      for (int i0 = 1; i0 <= ni; i0 += kMeasureStretch) {
        const int i1 = std::min(ni, i0 + kMeasureStretch - 1);
        if (weighted) {
#pragma omp simd
          for (int i = i0; i <= i1; ++i) {
            const double v = area * dx[i] * static_cast<double>(rho[i]);
            const double e = rr[i];
            term[i - i0] = e * e / (v * v);
          }
        } else {
#pragma omp simd
          for (int i = i0; i <= i1; ++i) {
            const double v = area * dx[i];
            const double e = rr[i];
            term[i - i0] = e * e / (v * v);
          }
        }
        for (int i = i0; i <= i1; ++i) {
          if (masked && skip[i] == -1) continue;
          s += term[i - i0];
        }
      }
    }
    return s;
  });
}


// Relative true residual, in round-offs of the vectors' element type, at which a solve stops.
constexpr double kIccgFloor = 1.0;

template <class Real>
KrylovResult iccg(std::span<IccgBlock<Real>> blocks, const IccgSettings& s, LineLocks& locks) {
  using Block = IccgBlock<Real>;
  using Vector = Field3<Real> Block::*;
  SolveTeam team(any_parallel(blocks));
  PlaneScratch scratch(blocks);
  const std::span<double> partial = scratch.span();
  const std::int64_t nmax = krylov_iteration_limit(s.total_cells);
  const double sqrt_cells = std::sqrt(static_cast<double>(std::max<std::int64_t>(s.total_cells, 1)));
  const bool any_cyclic = s.cyclic.x || s.cyclic.y || s.cyclic.z;
  // y = A x of block n, with its cyclic and zonal terms.
  auto block_product = [&](std::size_t n, Vector in, Vector out) {
    Block& b = blocks[n];
    amult7<Real, double>(b.a, b.*in, b.*out, b.across_layer);
    if (n == 0) {
      // The wrap coefficient of the high end is the low coefficient stored past it (N+1).
      const Field3<Real> x = b.*in, y = b.*out;
      const int ni = x.ni(), nj = x.nj(), nk = x.nk();
      const auto in8 = [](Real v) { return static_cast<double>(v); };
      if (s.cyclic.x)
        for (int k = 1; k <= nk; ++k)
          for (int j = 1; j <= nj; ++j) {
            y(1, j, k) += in8(b.a.aw(1, j, k)) * in8(x(ni, j, k));
            y(ni, j, k) += in8(b.a.aw(ni + 1, j, k)) * in8(x(1, j, k));
          }
      if (s.cyclic.y)
        for (int k = 1; k <= nk; ++k)
          for (int i = 1; i <= ni; ++i) {
            y(i, 1, k) += in8(b.a.as(i, 1, k)) * in8(x(i, nj, k));
            y(i, nj, k) += in8(b.a.as(i, nj + 1, k)) * in8(x(i, 1, k));
          }
      if (s.cyclic.z)
        for (int j = 1; j <= nj; ++j)
          for (int i = 1; i <= ni; ++i) {
            y(i, j, 1) += in8(b.a.ab(i, j, 1)) * in8(x(i, j, nk));
            y(i, j, nk) += in8(b.a.ab(i, j, nk + 1)) * in8(x(i, j, 1));
          }
    }
    add_zonal<Block>(blocks, b, in, b.*out);
  };
  // y = A x over every active block.
  auto product = [&](Vector in, Vector out) {
    for (std::size_t n = 0; n < blocks.size(); ++n)
      if (blocks[n].active) block_product(n, in, out);
  };
  // A block whose product has no terms but its own seven-point ones: its sums can be formed in
  // the product's own sweep (the zonal terms read other blocks' vectors, the wrap terms are added
  // after the sweep).
  auto plain = [&](std::size_t n) { return blocks[n].zonal.empty() && !(n == 0 && any_cyclic); };
  // The sum of f(n, block) over the active blocks, added in block order.
  auto block_sum = [&](auto&& f) {
    double sum = 0.0;
    for (std::size_t n = 0; n < blocks.size(); ++n)
      if (blocks[n].active) sum += f(n, blocks[n]);
    return sum;
  };

  // The multigrid cycle preconditions a lone plain block only.
  AggregationMultigrid<Real>* multigrid =
      blocks.size() == 1 && blocks[0].active && plain(0) ? blocks[0].multigrid : nullptr;
  if (multigrid) multigrid->begin_solve();
  const std::int64_t patience = multigrid ? multigrid->patience(kMultigridPatience) : 0;

  KrylovResult result;
  result.threads = team.threads();
  double S = 0.0, RR = 0.0, BB = 0.0, V1 = 0.0;
  for (Block& b : blocks) {
    if (!b.active) continue;
    std::fill_n(b.q.data(), b.q.size(), Real(0));
    std::fill_n(b.p.data(), b.p.size(), Real(0));
  }
  if (!blocks.empty() && blocks[0].active) {
    const Block& b1 = blocks[0];
    double w = 0, h = 0, d = 0;
    for (int i = 1; i <= b1.x.ni(); ++i) w += b1.dx[static_cast<std::size_t>(i)];
    for (int j = 1; j <= b1.x.nj(); ++j) h += b1.dy[static_cast<std::size_t>(j)];
    for (int k = 1; k <= b1.x.nk(); ++k) d += b1.dz[static_cast<std::size_t>(k)];
    V1 = (w / b1.x.ni()) * (h / b1.x.nj()) * (d / b1.x.nk());
  }
  product(&Block::x, &Block::q);
  for (Block& b : blocks) {
    if (!b.active) continue;
    axpy<Real>(-1.0, b.q, b.b, b.r);
    S += cell_measure(b, partial);
    RR += dot<Real, double>(b.r, b.r, partial);
    BB += dot<Real, double>(b.b, b.b, partial);
  }
  result.r2 = std::sqrt(S) / sqrt_cells * (s.heat_theta ? s.heat_factor : s.r2_factor);
  if (BB < kGuard) BB = 1.0;
  const double sB = 1.0 / std::sqrt(BB);
  result.l2 = std::sqrt(RR) * sB;
  result.r2_start = result.r2;
  result.l2_start = result.l2;
  if (s.print_level > 1) print_iteration(s.outer_iteration, 0, result.l2, result.r2, true);
  if (std::min(result.l2, result.r2) < kGuard) {
    result.converged = true;
    return result;
  }

  double rho_old = 1.0;
  std::int64_t it = 1;
  for (; it <= nmax; ++it) {
    team.follow();
    if (multigrid && it > patience) {
      // The flexible iteration has stalled (its recurred residual drifts from the true one on
      // some systems of weak couplings): the conjugate gradients start again from x with the
      // incomplete factor, whose iteration is fixed.
      multigrid = nullptr;
      result.multigrid_dropped = true;
      product(&Block::x, &Block::q);
      for (Block& b : blocks) {
        if (!b.active) continue;
        axpy<Real>(-1.0, b.q, b.b, b.r);
        std::fill_n(b.p.data(), b.p.size(), Real(0));
      }
      rho_old = 1.0;
    }
    double rho = 0.0, cross = 0.0;
    if (multigrid) {
      result.multigrid_iterations = static_cast<int>(it);
      // Flexible step: the cycle is not a fixed linear map, so beta takes the change of r.
      const auto [rz, previous_rz] = multigrid->apply(blocks[0].r, blocks[0].z);
      rho = rz;
      cross = previous_rz;
    } else {
      for (Block& b : blocks) {
        if (!b.active) continue;
        solvm13<Real, double>(b.factor, b.r, b.z, locks, b.across_layer);
        rho += dot<Real, double>(b.r, b.z, partial);
      }
    }
    const double beta = (rho - cross) / rho_old;
    rho_old = rho;
    for (Block& b : blocks)
      if (b.active) axpy<Real>(beta, b.p, b.z, b.p);
    // q = A p and pAp, block by block: a block's q is complete once its own product is, since
    // the zonal terms of the others write their own q only.
    const double pAp = block_sum([&](std::size_t n, Block& b) {
      if (plain(n)) return amult7_dot<Real, double>(b.a, b.p, b.q, partial, b.across_layer);
      block_product(n, &Block::p, &Block::q);
      return dot<Real, double>(b.q, b.p, partial);
    });
    if (std::abs(pAp) < kGuard) break;
    const double alpha = rho / pAp;
    double theta = kGuard;
    S = 0.0;
    // A block's measure reads only its own r, so it is formed in the sweep that updates it.
    const bool measured = !(rho <= 0.0 && !(std::sqrt(-rho) < s.tol));
    for (Block& b : blocks) {
      if (!b.active) continue;
      if (measured) {
        S += advance_and_measure(b, alpha, partial);
      } else {
        axpy<Real>(alpha, b.p, b.x, b.x);
        axpy<Real>(-alpha, b.q, b.r, b.r);
      }
      if (s.heat_theta) theta = std::max(theta, max_abs(b.x));
    }
    const double raw = measured ? std::sqrt(S) : std::sqrt(-rho) / V1;
    result.r2 = raw / sqrt_cells * (s.heat_theta ? s.heat_factor / theta : s.r2_factor);
    // True residual relative to the norm of b; z is free until the next preconditioning. The
    // other blocks' x is final here, so each block's sum follows its own product.
    const double T = block_sum([&](std::size_t n, Block& b) {
      if (plain(n)) return residual_dot<Real, double>(b.a, b.x, b.b, partial, b.across_layer);
      block_product(n, &Block::x, &Block::z);
      return residual_sum<Real>(b.b, b.z, partial);
    });
    result.l2 = std::sqrt(T) * sB;
    if (s.print_level > 1)
      print_iteration(s.outer_iteration, static_cast<int>(it), result.l2, result.r2, true);
    // Vectors of 4-byte reals carry the true residual no lower than about their round-off;
    // iterating on from there only amplifies the rounding and spoils the solution.
    const bool at_floor = result.l2 < kIccgFloor * std::numeric_limits<Real>::epsilon();
    if ((result.r2 < s.tol && it >= 5) || result.r2 < s.tol * s.tol || at_floor) {
      result.converged = true;
      break;
    }
  }
  result.iterations = static_cast<int>(std::min(it, nmax + 1));
  result.exhausted = it > nmax;
  result.threads = team.threads();
  print_summary(multigrid ? "  MGCG" : "  ICCG", result, s.listing);
  return result;
}

}  // namespace

std::int64_t krylov_iteration_limit(std::int64_t total_cells) {
  return 5000 * std::max<std::int64_t>(1, total_cells / 1000000);
}

KrylovResult iccg_blocks(std::span<IccgBlock<float>> blocks, const IccgSettings& s, LineLocks& locks) {
  return iccg<float>(blocks, s, locks);
}
KrylovResult iccg_blocks(std::span<IccgBlock<double>> blocks, const IccgSettings& s, LineLocks& locks) {
  return iccg<double>(blocks, s, locks);
}

}  // namespace solver::linear
