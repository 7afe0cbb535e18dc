#include "linear/block_krylov.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "errors/console.hpp"
#include "numkit/fortran_format.hpp"
#include "numkit/team_size.hpp"

namespace solver::linear {
namespace {

constexpr double kGuard = std::numeric_limits<double>::min();

// Per-plane partial sums for the reductions, sized for the largest block: `sets` of them, for
// sweeps that form several sums at once. The storage outlives the solve and only grows, so the
// solves of a run allocate it once.
class PlaneScratch {
 public:
  template <class Blocks>
  explicit PlaneScratch(const Blocks& blocks, int sets = 1) {
    int nk = 0;
    for (const auto& b : blocks) nk = std::max(nk, b.x.nk());
    std::vector<double>& sums = storage();
    set_ = static_cast<std::size_t>(nk) + 2;
    const std::size_t n = set_ * static_cast<std::size_t>(sets);
    if (sums.size() < n) sums.resize(n);
    std::fill_n(sums.begin(), n, 0.0);
    data_ = sums.data();
  }
  std::span<double> span(int set = 0) const { return std::span<double>(data_ + set_ * static_cast<std::size_t>(set), set_); }

 private:
  static std::vector<double>& storage() {
    thread_local std::vector<double> sums;
    return sums;
  }
  double* data_ = nullptr;
  std::size_t set_ = 0;
};

// Cyclic wrap-around terms of block 1 for a product with the lower coefficients `lo` (the
// coupling of cell 1 with cell N) and `hi` (the coupling of cell N with cell 1), per axis.
template <class Real>
struct WrapCoefs {
  Field3<const Real> lo_x, hi_x, lo_y, hi_y, lo_z, hi_z;
};

// y += the wrap terms of x; each term formed in doubles (`+=` rounds once when y is 4-byte).
template <class Real, class X, class Y>
void add_cyclic(const CyclicWrap& c, const WrapCoefs<Real>& w, Field3<X> x, Field3<Y> y) {
  const auto in = [](auto v) { return static_cast<double>(v); };
  const int ni = x.ni(), nj = x.nj(), nk = x.nk();
  if (c.x)
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j) {
        y(1, j, k) += in(w.lo_x(1, j, k)) * in(x(ni, j, k));
        y(ni, j, k) += in(w.hi_x(ni, j, k)) * in(x(1, j, k));
      }
  if (c.y)
    for (int k = 1; k <= nk; ++k)
      for (int i = 1; i <= ni; ++i) {
        y(i, 1, k) += in(w.lo_y(i, 1, k)) * in(x(i, nj, k));
        y(i, nj, k) += in(w.hi_y(i, nj, k)) * in(x(i, 1, k));
      }
  if (c.z)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        y(i, j, 1) += in(w.lo_z(i, j, 1)) * in(x(i, j, nk));
        y(i, j, nk) += in(w.hi_z(i, j, nk)) * in(x(i, j, 1));
      }
}

// Adds the zonal couplings of block ib's face entries: y(cell) += sum of coef x_neighbour.
template <class Block, class X, class Y>
void add_zonal(std::span<Block> blocks, const Block& self, Field3<X> Block::*role, Field3<Y> y) {
  for (const ZonalFace& f : self.zonal) {
    if (f.skip) continue;
    double sum = 0.0;
    for (const ZonalLink& l : f.links)
      sum += l.coef * static_cast<double>((blocks[static_cast<std::size_t>(l.block - 1)].*role)(l.i, l.j, l.k));
    y(f.i, f.j, f.k) += sum;
  }
}

// Ghost fill before a block's preconditioner solve: the area-weighted neighbour values.
template <class Block, class T>
void fill_ghosts(std::span<Block> blocks, const Block& self, Field3<T> Block::*role) {
  const Field3<T> target = self.*role;
  for (const ZonalFace& f : self.zonal) {
    if (f.skip || !f.fill_ghost) continue;
    double sum = 0.0;
    for (const ZonalLink& l : f.links)
      sum += l.weight * static_cast<double>((blocks[static_cast<std::size_t>(l.block - 1)].*role)(l.i, l.j, l.k));
    target(f.gi, f.gj, f.gk) = static_cast<T>(sum);
  }
}

template <class T>
double max_abs(Field3<T> x) {
  double m = 0.0;
  for (const T v : x.span()) m = std::max(m, std::abs(static_cast<double>(v)));
  return m;
}

template <class Real>
double residual_sum(Field3<const Real> b, Field3<Real> work, std::span<double> partial) {
  // work = b - work on the interior, then its squared norm.
  axpy<Real>(-1.0, work, b, work);
  return dot<Real, double>(work, work, partial);
}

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

// Whether any active block is large enough for the kernels to run in parallel.
template <class Block>
bool any_parallel(std::span<Block> blocks) {
  return std::any_of(blocks.begin(), blocks.end(), [](const Block& b) { return b.active && worth_parallel(b.x); });
}

// One line per iteration. Written piece by piece: each piece fits a short string, so a solve
// allocates nothing for its lines.
void print_iteration(int outer, int it, double l2, double r2, bool with_r2) {
  std::ostream& out = console();
  out << ' ' << textio::I(outer, 8) << " iter=" << textio::I(it, 8) << " L2:" << textio::E(l2, 9, 2);
  if (with_r2) out << " R2:" << textio::E(r2, 9, 2);
  out << '\n';
}

void write_summary(std::ostream& out, std::string_view name, const KrylovResult& r) {
  out << name << ":  R2 =" << textio::E(r.r2, 9, 2) << ", L2 =" << textio::E(r.l2, 9, 2)
      << ", Niter = " << textio::I(r.iterations, 5) << '\n';
}

// The closing line of a solve, on the console and, when asked, in the listing.
void print_summary(std::string_view name, const KrylovResult& r, std::ostream* listing) {
  write_summary(console(), name, r);
  if (listing) write_summary(*listing, name, r);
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
  AggregationMultigrid<Real>* const multigrid =
      blocks.size() == 1 && blocks[0].active && plain(0) ? blocks[0].multigrid : nullptr;
  if (multigrid) multigrid->begin_solve();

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
    double rho = 0.0, cross = 0.0;
    if (multigrid) {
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

template <class Real>
BicgResult bicgstab(std::span<BicgBlock<Real>> blocks, const BicgSettings& s, LineLocks& locks) {
  using Block = BicgBlock<Real>;
  using Vector = Field3<Real> Block::*;
  SolveTeam team(any_parallel(blocks));
  PlaneScratch scratch(blocks, 2);
  const std::span<double> partial = scratch.span(0), partial2 = scratch.span(1);
  const bool multi = blocks.size() > 1;
  const bool any_cyclic = s.cyclic.x || s.cyclic.y || s.cyclic.z;
  // Row (j, k) of y = A x of block b, its own seven (or five) terms; x is a work vector or the
  // 8-byte solution.
  auto product_row = [&]<class X>(const Block& b, Field3<X> x, Field3<Real> y, int j, int k) {
    const int ni = x.ni();
    const std::ptrdiff_t sj = x.row_stride(), sk = x.plane_stride();
    const Real *ap = b.ap.row(j, k), *aw = b.aw.row(j, k), *ae = b.ae.row(j, k), *as = b.as.row(j, k),
               *an = b.an.row(j, k), *ab = b.ab.row(j, k), *at = b.at.row(j, k);
    const X* xx = x.row(j, k);
    Real* yy = y.row(j, k);
    using D = double;
    if (!b.across_layer) {
      for (int i = 1; i <= ni; ++i)
        yy[i] = static_cast<Real>(D(ap[i]) * D(xx[i]) + D(aw[i]) * D(xx[i - 1]) + D(ae[i]) * D(xx[i + 1]) +
                                  D(as[i]) * D(xx[i - sj]) + D(an[i]) * D(xx[i + sj]));
      return;
    }
    for (int i = 1; i <= ni; ++i)
      yy[i] = static_cast<Real>(D(ap[i]) * D(xx[i]) + D(aw[i]) * D(xx[i - 1]) + D(ae[i]) * D(xx[i + 1]) +
                                D(as[i]) * D(xx[i - sj]) + D(an[i]) * D(xx[i + sj]) + D(ab[i]) * D(xx[i - sk]) +
                                D(at[i]) * D(xx[i + sk]));
  };
  // y = A x of block n, with its cyclic and zonal terms.
  auto block_product = [&]<class X>(std::size_t n, Field3<X> Block::*in, Vector out) {
    Block& b = blocks[n];
    const Field3<X> x = b.*in;
    const Field3<Real> y = b.*out;
    const int nj = x.nj();
    parallel_for(worth_parallel(x), 1, x.nk(), [&](int k) {
      for (int j = 1; j <= nj; ++j) product_row(b, x, y, j, k);
    });
    if (n == 0) add_cyclic(s.cyclic, WrapCoefs<Real>{b.aw, b.ae, b.as, b.an, b.ab, b.at}, x, y);
    add_zonal<Block>(blocks, b, in, y);
  };
  // y = A x over every active block.
  auto product = [&]<class X>(Field3<X> Block::*in, Vector out) {
    for (std::size_t n = 0; n < blocks.size(); ++n)
      if (blocks[n].active) block_product(n, in, out);
  };
  // A block whose product has no terms but its own: its sums can be formed in the product's
  // own sweep, plane by plane in the order dot() adds them, so to the same bits.
  auto plain = [&](std::size_t n) { return blocks[n].zonal.empty() && !(n == 0 && any_cyclic); };
  // y = A x over every active block and the sum of w y, as product() and then sum(w, y).
  auto product_sum = [&](Vector in, Vector out, Vector with) {
    double total = 0.0;
    for (std::size_t n = 0; n < blocks.size(); ++n) {
      Block& b = blocks[n];
      if (!b.active) continue;
      if (!plain(n)) {
        // Its zonal terms read the other blocks' x only: its y is complete here.
        block_product(n, in, out);
        total += dot<Real, double>(b.*with, b.*out, partial);
        continue;
      }
      const Field3<Real> x = b.*in, y = b.*out, w = b.*with;
      const int ni = x.ni(), nj = x.nj();
      total += sum_over_planes(x.nk(), partial, worth_parallel(x), [&](int k) {
        double acc = 0.0;
        for (int j = 1; j <= nj; ++j) {
          product_row(b, x, y, j, k);
          const Real *yy = y.row(j, k), *ww = w.row(j, k);
          for (int i = 1; i <= ni; ++i) acc += static_cast<double>(double(ww[i]) * double(yy[i]));
        }
        return acc;
      });
    }
    return total;
  };
  // The sums a a and a c of the active blocks in one sweep, as sum(a, a) and sum(a, c).
  auto sum_pair = [&](Vector a, Vector c) {
    double aa = 0.0, ac = 0.0;
    for (Block& b : blocks) {
      if (!b.active) continue;
      const Field3<Real> u = b.*a, w = b.*c;
      const int ni = u.ni(), nj = u.nj(), nk = u.nk();
      parallel_for(worth_parallel(u), 1, nk, [&](int k) {
        double s1 = 0.0, s2 = 0.0;
        for (int j = 1; j <= nj; ++j) {
          const Real *uu = u.row(j, k), *ww = w.row(j, k);
          for (int i = 1; i <= ni; ++i) {
            s1 += static_cast<double>(double(uu[i]) * double(uu[i]));
            s2 += static_cast<double>(double(uu[i]) * double(ww[i]));
          }
        }
        partial[static_cast<std::size_t>(k)] = s1;
        partial2[static_cast<std::size_t>(k)] = s2;
      });
      double t1 = 0.0, t2 = 0.0;
      for (int k = 1; k <= nk; ++k) t1 += partial[static_cast<std::size_t>(k)], t2 += partial2[static_cast<std::size_t>(k)];
      aa += t1;
      ac += t2;
    }
    return std::pair<double, double>{aa, ac};
  };
  auto precondition = [&](Vector in, Vector out) {
    for (Block& b : blocks) {
      if (!b.active) continue;
      if (multi) fill_ghosts<Block>(blocks, b, out);
      lusolve<Real, double>(b.factor, b.*in, b.*out, locks, b.across_layer);
    }
  };
  auto sum = [&](Vector a, Vector c) {
    double total = 0.0;
    for (Block& b : blocks)
      if (b.active) total += dot<Real, double>(b.*a, b.*c, partial);
    return total;
  };
  // x += alpha ph (the half step), + omega sh with the whole step.
  auto advance = [&](double alpha, double omega, bool whole) {
    for (Block& b : blocks) {
      if (!b.active) continue;
      const Field3<double> x = b.x;
      const Field3<const Real> ph = b.ph, sh = b.sh;
      const int ni = x.ni(), nj = x.nj(), nk = x.nk();
      parallel_for(worth_parallel(x), 1, nk, [&](int k) {
        for (int j = 1; j <= nj; ++j)
          for (int i = 1; i <= ni; ++i) {
            if (whole)
              x(i, j, k) += alpha * static_cast<double>(ph(i, j, k)) + omega * static_cast<double>(sh(i, j, k));
            else
              x(i, j, k) += alpha * static_cast<double>(ph(i, j, k));
          }
      });
    }
  };

  BicgResult result;
  result.threads = team.threads();
  double alpha = 1.0, omega = 1.0, rho_prev = 1.0, rho = 0.0, bb = 0.0;
  product(&Block::x, &Block::r);
  for (Block& b : blocks) {
    if (!b.active) continue;
    axpy<Real>(-1.0, b.r, b.b, b.r);
    std::copy_n(b.r.data(), b.r.size(), b.rb.data());
    std::copy_n(b.r.data(), b.r.size(), b.p.data());
    rho += dot<Real, double>(b.r, b.r, partial);
    bb += dot<Real, double>(b.b, b.b, partial);
  }
  const double inv_norm_b = bb < kGuard ? 1.0 : 1.0 / std::sqrt(bb);
  result.l2 = std::sqrt(rho) * inv_norm_b;
  if (s.print_level > 1) print_iteration(s.outer_iteration, 0, result.l2, 0.0, false);
  if (result.l2 < kGuard) {
    result.converged = true;
    return result;
  }

  // Residual measures of the current x and r (= the last update's residual).
  auto measure = [&]() {
    double S = 0.0, q = 0.0;
    for (Block& b : blocks) {
      if (!b.active) continue;
      q = std::max(q, max_abs(b.x));
      const Field3<Real> r = b.r;
      const int ni = r.ni(), nj = r.nj();
      S += sum_over_planes(r.nk(), partial, worth_parallel(r), [&](int k) {
        double acc = 0.0;
        for (int j = 1; j <= nj; ++j)
          for (int i = 1; i <= ni; ++i) {
            const double v = static_cast<double>(r(i, j, k)) * static_cast<double>(b.scale(i, j, k));
            acc += v * v;
          }
        return acc;
      });
    }
    q /= s.temp_scale;
    if (std::abs(q) < kGuard) q = s.temp_scale;
    result.r2 = std::sqrt(S / static_cast<double>(std::max<std::int64_t>(s.total_cells, 1))) / q;
    // sh = b - A x and the sum of its squares, block by block (a block's product reads the
    // others' x only); a plain block's in one sweep, as the product and residual_sum form them.
    double T = 0.0;
    for (std::size_t n = 0; n < blocks.size(); ++n) {
      Block& b = blocks[n];
      if (!b.active) continue;
      if (!plain(n)) {
        block_product(n, &Block::x, &Block::sh);
        T += residual_sum<Real>(b.b, b.sh, partial);
        continue;
      }
      const Field3<double> x = b.x;
      const Field3<Real> y = b.sh;
      const int ni = x.ni(), nj = x.nj();
      T += sum_over_planes(x.nk(), partial, worth_parallel(x), [&](int k) {
        double acc = 0.0;
        for (int j = 1; j <= nj; ++j) {
          product_row(b, x, y, j, k);
          Real* yy = y.row(j, k);
          const Real* bb = b.b.row(j, k);
          for (int i = 1; i <= ni; ++i) {
            yy[i] = static_cast<Real>(-1.0 * static_cast<double>(yy[i]) + static_cast<double>(bb[i]));
            acc += static_cast<double>(double(yy[i]) * double(yy[i]));
          }
        }
        return acc;
      });
    }
    result.l2 = std::sqrt(T) * inv_norm_b;
    const double ratio = (result.l2 > kGuard && !s.flow_rows_dominate) ? std::abs(result.r2 / result.l2) : 1.0;
    result.accepted = (ratio < 0.1 || ratio > 10.0) ? std::max(result.r2, result.l2) : std::min(result.r2, result.l2);
  };

  std::int64_t e = 1;
  for (; e <= s.total_cells; ++e) {
    team.follow();
    precondition(&Block::p, &Block::ph);
    const double d1 = product_sum(&Block::ph, &Block::v, &Block::rb);
    alpha = std::abs(d1) > kGuard ? rho / d1 : d1;
    for (Block& b : blocks)
      if (b.active) axpy<Real>(-alpha, b.v, b.r, b.r);
    precondition(&Block::r, &Block::sh);
    product(&Block::sh, &Block::t);
    const auto [tt, ts] = sum_pair(&Block::t, &Block::r);
    if (std::abs(tt) <= kGuard) {
      // s vanished: the half step alone solves the system. Take it before testing.
      if (s.verbose) console() << "  BiCGStab: wd = 0.0." << '\n';
      advance(alpha, 0.0, false);
      measure();
      if (result.accepted < s.tol) {
        result.converged = true;
        break;
      }
      continue;
    }
    omega = ts / tt;
    advance(alpha, omega, true);
    for (Block& b : blocks)
      if (b.active) axpy<Real>(-omega, b.t, b.r, b.r);
    measure();
    if (s.print_level > 1)
      print_iteration(s.outer_iteration, static_cast<int>(e), result.l2, result.r2, true);
    if ((result.accepted < s.tol && e >= 5) || result.accepted < s.tol * s.tol) {
      result.converged = true;
      break;
    }
    if (e >= s.limit) {
      result.exhausted = true;
      break;
    }
    rho_prev = rho;
    rho = sum(&Block::r, &Block::rb);
    const double beta = std::abs(omega * rho_prev) > kGuard ? (rho * alpha) / (omega * rho_prev) : 0.0;
    for (Block& b : blocks) {
      if (!b.active) continue;
      const Field3<Real> p = b.p, r = b.r, v = b.v;
      const int ni = p.ni(), nj = p.nj(), nk = p.nk();
      parallel_for(worth_parallel(p), 1, nk, [&](int k) {
        for (int j = 1; j <= nj; ++j)
          for (int i = 1; i <= ni; ++i)
            p(i, j, k) = static_cast<Real>(static_cast<double>(r(i, j, k)) +
                                           beta * (static_cast<double>(p(i, j, k)) - omega * static_cast<double>(v(i, j, k))));
      });
    }
  }
  result.iterations = static_cast<int>(std::min<std::int64_t>(e, s.total_cells + 1));
  result.threads = team.threads();
  print_summary("   BCG", result, s.listing);
  if (s.verbose) {
    if (std::abs(rho_prev) < kGuard)
      console() << "  BiCGStab: rho = " << rho_prev << '\n';
    else if (std::abs(omega) < kGuard)
      console() << "  BiCGStab: w = " << omega << '\n';
  }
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
BicgResult bicgstab_blocks(std::span<BicgBlock<float>> blocks, const BicgSettings& s, LineLocks& locks) {
  return bicgstab<float>(blocks, s, locks);
}
BicgResult bicgstab_blocks(std::span<BicgBlock<double>> blocks, const BicgSettings& s, LineLocks& locks) {
  return bicgstab<double>(blocks, s, locks);
}

}  // namespace solver::linear
