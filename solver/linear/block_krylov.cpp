#include "linear/block_krylov.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "errors/console.hpp"
#include "numkit/fortran_format.hpp"
#include "numkit/team_size.hpp"

namespace solver::linear {
namespace {

constexpr double kGuard = std::numeric_limits<double>::min();

// Per-plane partial sums for the reductions, sized for the largest block.
class PlaneScratch {
 public:
  template <class Blocks>
  explicit PlaneScratch(const Blocks& blocks) {
    int nk = 0;
    for (const auto& b : blocks) nk = std::max(nk, b.x.nk());
    sums_.assign(static_cast<std::size_t>(nk) + 2, 0.0);
  }
  std::span<double> span() { return sums_; }

 private:
  std::vector<double> sums_;
};

// Cyclic wrap-around terms of block 1 for a product with the lower coefficients `lo` (the
// coupling of cell 1 with cell N) and `hi` (the coupling of cell N with cell 1), per axis.
struct WrapCoefs {
  ConstView lo_x, hi_x, lo_y, hi_y, lo_z, hi_z;
};

void add_cyclic(const CyclicWrap& c, const WrapCoefs& w, ConstView x, View y) {
  const int ni = x.ni(), nj = x.nj(), nk = x.nk();
  if (c.x)
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j) {
        y(1, j, k) += w.lo_x(1, j, k) * x(ni, j, k);
        y(ni, j, k) += w.hi_x(ni, j, k) * x(1, j, k);
      }
  if (c.y)
    for (int k = 1; k <= nk; ++k)
      for (int i = 1; i <= ni; ++i) {
        y(i, 1, k) += w.lo_y(i, 1, k) * x(i, nj, k);
        y(i, nj, k) += w.hi_y(i, nj, k) * x(i, 1, k);
      }
  if (c.z)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        y(i, j, 1) += w.lo_z(i, j, 1) * x(i, j, nk);
        y(i, j, nk) += w.hi_z(i, j, nk) * x(i, j, 1);
      }
}

// Adds the zonal couplings of block ib's face entries: y(cell) += sum of coef x_neighbour.
template <class Block>
void add_zonal(std::span<Block> blocks, const Block& self, View Block::*role, View y) {
  for (const ZonalFace& f : self.zonal) {
    if (f.skip) continue;
    double sum = 0.0;
    for (const ZonalLink& l : f.links) sum += l.coef * (blocks[static_cast<std::size_t>(l.block - 1)].*role)(l.i, l.j, l.k);
    y(f.i, f.j, f.k) += sum;
  }
}

// Ghost fill before a block's preconditioner solve: the area-weighted neighbour values.
template <class Block>
void fill_ghosts(std::span<Block> blocks, const Block& self, View Block::*role) {
  View target = self.*role;
  for (const ZonalFace& f : self.zonal) {
    if (f.skip || !f.fill_ghost) continue;
    double sum = 0.0;
    for (const ZonalLink& l : f.links) sum += l.weight * (blocks[static_cast<std::size_t>(l.block - 1)].*role)(l.i, l.j, l.k);
    target(f.gi, f.gj, f.gk) = sum;
  }
}

double max_abs(ConstView x) {
  double m = 0.0;
  for (const double* v = x.data(); v != x.data() + x.size(); ++v) m = std::max(m, std::abs(*v));
  return m;
}

double residual_sum(ConstView b, View work, std::span<double> partial) {
  // work = b - work on the interior, then its squared norm.
  axpy<double>(-1.0, work, b, work);
  return dot<double>(work, work, partial);
}

// DOTPRD11CELL: sum of (r / (V w))^2, or (r / V)^2, over the cells not masked out.
double cell_measure(const IccgBlock& blk, std::span<double> partial) {
  const View r = blk.r;
  const int ni = r.ni(), nj = r.nj();
  return sum_over_planes(r.nk(), partial, worth_parallel(r), [&](int k) {
    double s = 0.0;
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        if (blk.skip_mask.data() && blk.skip_mask(i, j, k) == -1) continue;
        double v = blk.dz[static_cast<std::size_t>(k)] * blk.dy[static_cast<std::size_t>(j)] * blk.dx[static_cast<std::size_t>(i)];
        if (blk.density.data()) v *= blk.density(i, j, k);
        s += r(i, j, k) * r(i, j, k) / (v * v);
      }
    return s;
  });
}

// Whether any active block is large enough for the kernels to run in parallel.
template <class Block>
bool any_parallel(std::span<Block> blocks) {
  return std::any_of(blocks.begin(), blocks.end(), [](const Block& b) { return b.active && worth_parallel(b.x); });
}

std::string iteration_line(int outer, int it, double l2, double r2, bool with_r2) {
  std::string line = " " + textio::I(outer, 8) + " iter=" + textio::I(it, 8) + " L2:" + textio::E(l2, 9, 2);
  if (with_r2) line += " R2:" + textio::E(r2, 9, 2);
  return line;
}

// The closing line of a solve, on the console and, when asked, in the listing.
void print_summary(std::string_view name, const KrylovResult& r, std::ostream* listing) {
  const std::string line = std::string(name) + ":  R2 =" + textio::E(r.r2, 9, 2) + ", L2 =" + textio::E(r.l2, 9, 2) +
                           ", Niter = " + textio::I(r.iterations, 5) + '\n';
  console() << line;
  if (listing) *listing << line;
}

}  // namespace

std::int64_t krylov_iteration_limit(std::int64_t total_cells) {
  return 5000 * std::max<std::int64_t>(1, total_cells / 1000000);
}

KrylovResult iccg_blocks(std::span<IccgBlock> blocks, const IccgSettings& s, LineLocks& locks) {
  const SolveTeam team(any_parallel(blocks));
  PlaneScratch scratch(blocks);
  const std::span<double> partial = scratch.span();
  const std::int64_t nmax = krylov_iteration_limit(s.total_cells);
  const double sqrt_cells = std::sqrt(static_cast<double>(std::max<std::int64_t>(s.total_cells, 1)));
  // y = A x over every active block, with cyclic and zonal terms.
  auto product = [&](View IccgBlock::*in, View IccgBlock::*out) {
    for (std::size_t n = 0; n < blocks.size(); ++n) {
      IccgBlock& b = blocks[n];
      if (!b.active) continue;
      amult7<double>(b.a, b.*in, b.*out);
      if (n == 0) {
        // The wrap coefficient of the high end is the low coefficient stored past it (N+1).
        const View x = b.*in, y = b.*out;
        const int ni = x.ni(), nj = x.nj(), nk = x.nk();
        if (s.cyclic.x)
          for (int k = 1; k <= nk; ++k)
            for (int j = 1; j <= nj; ++j) {
              y(1, j, k) += b.a.aw(1, j, k) * x(ni, j, k);
              y(ni, j, k) += b.a.aw(ni + 1, j, k) * x(1, j, k);
            }
        if (s.cyclic.y)
          for (int k = 1; k <= nk; ++k)
            for (int i = 1; i <= ni; ++i) {
              y(i, 1, k) += b.a.as(i, 1, k) * x(i, nj, k);
              y(i, nj, k) += b.a.as(i, nj + 1, k) * x(i, 1, k);
            }
        if (s.cyclic.z)
          for (int j = 1; j <= nj; ++j)
            for (int i = 1; i <= ni; ++i) {
              y(i, j, 1) += b.a.ab(i, j, 1) * x(i, j, nk);
              y(i, j, nk) += b.a.ab(i, j, nk + 1) * x(i, j, 1);
            }
      }
      add_zonal<IccgBlock>(blocks, b, in, b.*out);
    }
  };

  KrylovResult result;
  result.threads = team.threads();
  double S = 0.0, RR = 0.0, BB = 0.0, V1 = 0.0;
  for (IccgBlock& b : blocks) {
    if (!b.active) continue;
    std::fill_n(b.q.data(), b.q.size(), 0.0);
    std::fill_n(b.p.data(), b.p.size(), 0.0);
  }
  if (!blocks.empty() && blocks[0].active) {
    const IccgBlock& b1 = blocks[0];
    double w = 0, h = 0, d = 0;
    for (int i = 1; i <= b1.x.ni(); ++i) w += b1.dx[static_cast<std::size_t>(i)];
    for (int j = 1; j <= b1.x.nj(); ++j) h += b1.dy[static_cast<std::size_t>(j)];
    for (int k = 1; k <= b1.x.nk(); ++k) d += b1.dz[static_cast<std::size_t>(k)];
    V1 = (w / b1.x.ni()) * (h / b1.x.nj()) * (d / b1.x.nk());
  }
  product(&IccgBlock::x, &IccgBlock::q);
  for (IccgBlock& b : blocks) {
    if (!b.active) continue;
    axpy<double>(-1.0, b.q, b.b, b.r);
    S += cell_measure(b, partial);
    RR += dot<double>(b.r, b.r, partial);
    BB += dot<double>(b.b, b.b, partial);
  }
  result.r2 = std::sqrt(S) / sqrt_cells * (s.heat_theta ? s.heat_factor : s.r2_factor);
  if (BB < kGuard) BB = 1.0;
  const double sB = 1.0 / std::sqrt(BB);
  result.l2 = std::sqrt(RR) * sB;
  if (s.print_level > 1) console() << iteration_line(s.outer_iteration, 0, result.l2, result.r2, true) << '\n';
  if (std::min(result.l2, result.r2) < kGuard) {
    result.converged = true;
    return result;
  }

  double rho_old = 1.0;
  std::int64_t it = 1;
  for (; it <= nmax; ++it) {
    double rho = 0.0;
    for (IccgBlock& b : blocks) {
      if (!b.active) continue;
      solvm13<double>(b.factor, b.r, b.z, locks);
      rho += dot<double>(b.r, b.z, partial);
    }
    const double beta = rho / rho_old;
    rho_old = rho;
    for (IccgBlock& b : blocks)
      if (b.active) axpy<double>(beta, b.p, b.z, b.p);
    product(&IccgBlock::p, &IccgBlock::q);
    double pAp = 0.0;
    for (IccgBlock& b : blocks)
      if (b.active) pAp += dot<double>(b.q, b.p, partial);
    if (std::abs(pAp) < kGuard) break;
    const double alpha = rho / pAp;
    double theta = kGuard;
    S = 0.0;
    for (IccgBlock& b : blocks) {
      if (!b.active) continue;
      axpy<double>(alpha, b.p, b.x, b.x);
      if (s.heat_theta) theta = std::max(theta, max_abs(b.x));
      axpy<double>(-alpha, b.q, b.r, b.r);
    }
    double raw;
    if (rho <= 0.0 && !(std::sqrt(-rho) < s.tol)) {
      raw = std::sqrt(-rho) / V1;
    } else {
      for (IccgBlock& b : blocks)
        if (b.active) S += cell_measure(b, partial);
      raw = std::sqrt(S);
    }
    result.r2 = raw / sqrt_cells * (s.heat_theta ? s.heat_factor / theta : s.r2_factor);
    // True residual relative to the norm of b; z is free until the next preconditioning.
    product(&IccgBlock::x, &IccgBlock::z);
    double T = 0.0;
    for (IccgBlock& b : blocks)
      if (b.active) T += residual_sum(b.b, b.z, partial);
    result.l2 = std::sqrt(T) * sB;
    if (s.print_level > 1)
      console() << iteration_line(s.outer_iteration, static_cast<int>(it), result.l2, result.r2, true) << '\n';
    if ((result.r2 < s.tol && it >= 5) || result.r2 < s.tol * s.tol) {
      result.converged = true;
      break;
    }
  }
  result.iterations = static_cast<int>(std::min(it, nmax + 1));
  result.exhausted = it > nmax;
  print_summary("  ICCG", result, s.listing);
  return result;
}

BicgResult bicgstab_blocks(std::span<BicgBlock> blocks, const BicgSettings& s, LineLocks& locks) {
  const SolveTeam team(any_parallel(blocks));
  PlaneScratch scratch(blocks);
  const std::span<double> partial = scratch.span();
  const bool multi = blocks.size() > 1;
  auto product = [&](View BicgBlock::*in, View BicgBlock::*out) {
    for (std::size_t n = 0; n < blocks.size(); ++n) {
      BicgBlock& b = blocks[n];
      if (!b.active) continue;
      const View x = b.*in, y = b.*out;
      const int ni = x.ni(), nj = x.nj(), nk = x.nk();
      const std::ptrdiff_t sj = x.row_stride(), sk = x.plane_stride();
#pragma omp parallel for schedule(static) if (worth_parallel(x))
      for (int k = 1; k <= nk; ++k)
        for (int j = 1; j <= nj; ++j) {
          const double *ap = b.ap.row(j, k), *aw = b.aw.row(j, k), *ae = b.ae.row(j, k), *as = b.as.row(j, k),
                       *an = b.an.row(j, k), *ab = b.ab.row(j, k), *at = b.at.row(j, k), *xx = x.row(j, k);
          double* yy = y.row(j, k);
          for (int i = 1; i <= ni; ++i)
            yy[i] = ap[i] * xx[i] + aw[i] * xx[i - 1] + ae[i] * xx[i + 1] + as[i] * xx[i - sj] + an[i] * xx[i + sj] +
                    ab[i] * xx[i - sk] + at[i] * xx[i + sk];
        }
      if (n == 0) add_cyclic(s.cyclic, WrapCoefs{b.aw, b.ae, b.as, b.an, b.ab, b.at}, x, y);
      add_zonal<BicgBlock>(blocks, b, in, y);
    }
  };
  auto precondition = [&](View BicgBlock::*in, View BicgBlock::*out) {
    for (BicgBlock& b : blocks) {
      if (!b.active) continue;
      if (multi) fill_ghosts<BicgBlock>(blocks, b, out);
      lusolve<double>(b.factor, b.*in, b.*out, locks);
    }
  };
  auto sum = [&](View BicgBlock::*a, View BicgBlock::*c) {
    double total = 0.0;
    for (BicgBlock& b : blocks)
      if (b.active) total += dot<double>(b.*a, b.*c, partial);
    return total;
  };

  BicgResult result;
  result.threads = team.threads();
  double alpha = 1.0, omega = 1.0, rho_prev = 1.0, rho = 0.0, bb = 0.0;
  product(&BicgBlock::x, &BicgBlock::r);
  for (BicgBlock& b : blocks) {
    if (!b.active) continue;
    axpy<double>(-1.0, b.r, b.b, b.r);
    std::copy_n(b.r.data(), b.r.size(), b.rb.data());
    std::copy_n(b.r.data(), b.r.size(), b.p.data());
    rho += dot<double>(b.r, b.r, partial);
    bb += dot<double>(b.b, b.b, partial);
  }
  const double inv_norm_b = bb < kGuard ? 1.0 : 1.0 / std::sqrt(bb);
  result.l2 = std::sqrt(rho) * inv_norm_b;
  if (s.print_level > 1) console() << iteration_line(s.outer_iteration, 0, result.l2, 0.0, false) << '\n';
  if (result.l2 < kGuard) {
    result.converged = true;
    return result;
  }

  // Residual measures of the current x and r (= the last update's residual).
  auto measure = [&]() {
    double S = 0.0, q = 0.0;
    for (BicgBlock& b : blocks) {
      if (!b.active) continue;
      q = std::max(q, max_abs(b.x));
      const View r = b.r;
      const int ni = r.ni(), nj = r.nj();
      S += sum_over_planes(r.nk(), partial, worth_parallel(r), [&](int k) {
        double acc = 0.0;
        for (int j = 1; j <= nj; ++j)
          for (int i = 1; i <= ni; ++i) {
            const double v = r(i, j, k) * b.scale(i, j, k);
            acc += v * v;
          }
        return acc;
      });
    }
    q /= s.temp_scale;
    if (std::abs(q) < kGuard) q = s.temp_scale;
    result.r2 = std::sqrt(S / static_cast<double>(std::max<std::int64_t>(s.total_cells, 1))) / q;
    product(&BicgBlock::x, &BicgBlock::sh);
    double T = 0.0;
    for (BicgBlock& b : blocks)
      if (b.active) T += residual_sum(b.b, b.sh, partial);
    result.l2 = std::sqrt(T) * inv_norm_b;
    const double ratio = (result.l2 > kGuard && !s.flow_rows_dominate) ? std::abs(result.r2 / result.l2) : 1.0;
    result.accepted = (ratio < 0.1 || ratio > 10.0) ? std::max(result.r2, result.l2) : std::min(result.r2, result.l2);
  };

  std::int64_t e = 1;
  for (; e <= s.total_cells; ++e) {
    precondition(&BicgBlock::p, &BicgBlock::ph);
    product(&BicgBlock::ph, &BicgBlock::v);
    const double d1 = sum(&BicgBlock::rb, &BicgBlock::v);
    alpha = std::abs(d1) > kGuard ? rho / d1 : d1;
    for (BicgBlock& b : blocks)
      if (b.active) axpy<double>(-alpha, b.v, b.r, b.r);
    precondition(&BicgBlock::r, &BicgBlock::sh);
    product(&BicgBlock::sh, &BicgBlock::t);
    const double tt = sum(&BicgBlock::t, &BicgBlock::t);
    const double ts = sum(&BicgBlock::t, &BicgBlock::r);
    if (std::abs(tt) <= kGuard) {
      // s vanished: the half step alone solves the system. Take it before testing.
      if (s.verbose) console() << "  BiCGStab: wd = 0.0." << '\n';
      for (BicgBlock& b : blocks)
        if (b.active) axpy<double>(alpha, b.ph, b.x, b.x);
      measure();
      if (result.accepted < s.tol) {
        result.converged = true;
        break;
      }
      continue;
    }
    omega = ts / tt;
    for (BicgBlock& b : blocks) {
      if (!b.active) continue;
      const View x = b.x, ph = b.ph, sh = b.sh;
      const int ni = x.ni(), nj = x.nj(), nk = x.nk();
#pragma omp parallel for schedule(static) if (worth_parallel(x))
      for (int k = 1; k <= nk; ++k)
        for (int j = 1; j <= nj; ++j)
          for (int i = 1; i <= ni; ++i) x(i, j, k) += alpha * ph(i, j, k) + omega * sh(i, j, k);
      axpy<double>(-omega, b.t, b.r, b.r);
    }
    measure();
    if (s.print_level > 1)
      console() << iteration_line(s.outer_iteration, static_cast<int>(e), result.l2, result.r2, true) << '\n';
    if ((result.accepted < s.tol && e >= 5) || result.accepted < s.tol * s.tol) {
      result.converged = true;
      break;
    }
    if (e >= s.limit) {
      result.exhausted = true;
      break;
    }
    rho_prev = rho;
    rho = sum(&BicgBlock::r, &BicgBlock::rb);
    const double beta = std::abs(omega * rho_prev) > kGuard ? (rho * alpha) / (omega * rho_prev) : 0.0;
    for (BicgBlock& b : blocks) {
      if (!b.active) continue;
      const View p = b.p, r = b.r, v = b.v;
      const int ni = p.ni(), nj = p.nj(), nk = p.nk();
#pragma omp parallel for schedule(static) if (worth_parallel(p))
      for (int k = 1; k <= nk; ++k)
        for (int j = 1; j <= nj; ++j)
          for (int i = 1; i <= ni; ++i) p(i, j, k) = r(i, j, k) + beta * (p(i, j, k) - omega * v(i, j, k));
    }
  }
  result.iterations = static_cast<int>(std::min<std::int64_t>(e, s.total_cells + 1));
  print_summary("   BCG", result, s.listing);
  if (s.verbose) {
    if (std::abs(rho_prev) < kGuard)
      console() << "  BiCGStab: rho = " << rho_prev << '\n';
    else if (std::abs(omega) < kGuard)
      console() << "  BiCGStab: w = " << omega << '\n';
  }
  return result;
}

}  // namespace solver::linear
