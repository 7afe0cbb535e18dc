#include "linear/block_krylov.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "linear/krylov_parts.hpp"
#include "linear/line_aggregates.hpp"
#include "numkit/field3.hpp"
#include "numkit/ilu_kernels.hpp"
#include "numkit/krylov_start.hpp"

namespace solver::linear {
namespace {

using namespace krylov_parts;

// A row's sums go a stretch at a time: its terms formed first in vector lanes (each term its
// own), then added one by one in the row's order, so to the bits of one scalar loop. In one
// loop the sum's order kept the conversions and products scalar as well.
constexpr int kSumStretch = 64;

// acc += t[0], t[1], ..., t[n - 1], one after the other (four to a turn of the loop).
inline void add_in_order(double& acc, const double* t, int n) {
  int m = 0;
  for (; m + 4 <= n; m += 4) {
    acc += t[m];
    acc += t[m + 1];
    acc += t[m + 2];
    acc += t[m + 3];
  }
  for (; m < n; ++m) acc += t[m];
}

// acc += the sum over i = 1 to ni of u[i] w[i], each product in doubles, in the order of i.
template <class Real>
void add_products(double& acc, const Real* u, const Real* w, int ni) {
  for (int i0 = 1; i0 <= ni; i0 += kSumStretch) {
    const int n = std::min(kSumStretch, ni - i0 + 1);
    double term[kSumStretch];
#pragma omp simd
    for (int m = 0; m < n; ++m) term[m] = static_cast<double>(double(u[i0 + m]) * double(w[i0 + m]));
    add_in_order(acc, term, n);
  }
}

// The largest |x| over the ghost cells of a block (everything outside its interior).
double ghost_max_abs(Field3<double> x) {
  const int ni = x.ni(), nj = x.nj(), nk = x.nk();
  double m = 0.0;
  for (int k = 0; k <= nk + 1; ++k)
    for (int j = 0; j <= nj + 1; ++j) {
      const double* row = x.row(j, k);
      const bool inside = k >= 1 && k <= nk && j >= 1 && j <= nj;
      if (!inside) {
        for (int i = 0; i <= ni + 1; ++i) m = std::max(m, std::abs(row[i]));
      } else {
        m = std::max(m, std::abs(row[0]));
        m = std::max(m, std::abs(row[ni + 1]));
      }
    }
  return m;
}

// The largest |x| over a block's interior, its planes in parallel.
double interior_max_abs(Field3<double> x, std::span<double> partial) {
  const int ni = x.ni(), nj = x.nj(), nk = x.nk();
  parallel_for(worth_parallel(x), 1, nk, [&](int k) {
    double m = 0.0;
    for (int j = 1; j <= nj; ++j) {
      const double* row = x.row(j, k);
      for (int i = 1; i <= ni; ++i) m = std::max(m, std::abs(row[i]));
    }
    partial[static_cast<std::size_t>(k)] = m;
  });
  double m = 0.0;
  for (int k = 1; k <= nk; ++k) m = std::max(m, partial[static_cast<std::size_t>(k)]);
  return m;
}

// Sum over a block's interior of (r scale)^2, each term in doubles.
template <class Real>
double scaled_squares(Field3<const Real> r, Field3<const Real> scale, std::span<double> partial) {
  const int ni = r.ni(), nj = r.nj();
  return sum_over_planes(r.nk(), partial, worth_parallel(r), [&](int k) {
    double acc = 0.0;
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        const double v = static_cast<double>(r(i, j, k)) * static_cast<double>(scale(i, j, k));
        acc += v * v;
      }
    return acc;
  });
}

// The reciprocals of every active block's pivots, formed once a solve for its preconditioner's
// solves (two a BiCGStab iteration formed them in every backward sweep). The storage outlives the
// solve and only grows, so the solves of a run allocate it once.
class PivotInverses {
 public:
  template <class Real>
  explicit PivotInverses(std::span<BicgBlock<Real>> blocks) {
    std::size_t n = 0;
    for (const BicgBlock<Real>& b : blocks) n += static_cast<std::size_t>(b.factor.d.size());
    Storage& s = storage();
    if (s.values.size() < n) s.values.resize(n);
    if (s.views.size() < blocks.size()) s.views.resize(blocks.size());
    double* at = s.values.data();
    for (std::size_t m = 0; m < blocks.size(); ++m) {
      const Field3<const Real> d = blocks[m].factor.d;
      s.views[m] = Field3<double>(at, d.ni(), d.nj(), d.nk());
      at += d.size();
      if (blocks[m].active) ilu_pivot_inverses<Real, double>(d, s.views[m]);
    }
    views_ = s.views.data();
  }
  Field3<const double> of(std::size_t m) const { return views_[m]; }

 private:
  struct Storage {
    std::vector<double> values;
    std::vector<Field3<double>> views;
  };
  static Storage& storage() {
    thread_local Storage s;
    return s;
  }
  const Field3<double>* views_ = nullptr;
};

// The cyclic axis whose lines the correction takes: of several, the one with the fewest cells
// along it (the most lines, each of the fewest cells: the lines' system is the largest and each
// line's cells the likeliest to move together).
template <class Real>
int cyclic_axis(const CyclicWrap& c, Field3<const Real> a) {
  const bool on[3] = {c.x, c.y, c.z};
  const int n[3] = {a.ni(), a.nj(), a.nk()};
  int best = -1;
  for (int axis = 0; axis < 3; ++axis)
    if (on[axis] && (best < 0 || n[axis] < n[best])) best = axis;
  return best;
}

template <class Real>
BicgResult bicgstab(std::span<BicgBlock<Real>> blocks, const BicgSettings& s, LineLocks& locks) {
  using Block = BicgBlock<Real>;
  using Vector = Field3<Real> Block::*;
  SolveTeam team(any_parallel(blocks));
  PlaneScratch scratch(blocks, 3);
  const std::span<double> partial = scratch.span(0), partial2 = scratch.span(1), partial3 = scratch.span(2);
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
    // Each y is its own sum of its terms in their order: the lanes change no bit.
    if (!b.across_layer) {
#pragma omp simd
      for (int i = 1; i <= ni; ++i)
        yy[i] = static_cast<Real>(D(ap[i]) * D(xx[i]) + D(aw[i]) * D(xx[i - 1]) + D(ae[i]) * D(xx[i + 1]) +
                                  D(as[i]) * D(xx[i - sj]) + D(an[i]) * D(xx[i + sj]));
      return;
    }
#pragma omp simd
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
  // A block whose product has no terms but its own: its sums can be formed in the product's
  // own sweep, plane by plane in the order dot() adds them, so to the same bits.
  auto plain = [&](std::size_t n) { return blocks[n].zonal.empty() && !(n == 0 && any_cyclic); };
  // y = A x over every active block and the sum of w y, as the products and then sum(w, y).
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
          add_products(acc, ww, yy, ni);
        }
        return acc;
      });
    }
    return total;
  };
  // t = A sh over every active block and the sums t t and t r, as the products and then the
  // two sums: a plain block's product row by row with the sums of each row in the same sweep,
  // plane by plane in the order the separate sweep added them, so to the same bits.
  auto product_pair = [&]() {
    double tt = 0.0, tr = 0.0;
    for (std::size_t n = 0; n < blocks.size(); ++n) {
      Block& b = blocks[n];
      if (!b.active) continue;
      const bool fused = plain(n);
      // Its zonal terms read the other blocks' sh only: its t is complete here.
      if (!fused) block_product(n, &Block::sh, &Block::t);
      const Field3<Real> x = b.sh, t = b.t, r = b.r;
      const int ni = t.ni(), nj = t.nj(), nk = t.nk();
      parallel_for(worth_parallel(t), 1, nk, [&](int k) {
        double s1 = 0.0, s2 = 0.0;
        for (int j = 1; j <= nj; ++j) {
          if (fused) product_row(b, x, t, j, k);
          const Real *uu = t.row(j, k), *ww = r.row(j, k);
          for (int i0 = 1; i0 <= ni; i0 += kSumStretch) {
            const int n = std::min(kSumStretch, ni - i0 + 1);
            double own[kSumStretch], with_r[kSumStretch];
#pragma omp simd
            for (int m = 0; m < n; ++m) {
              own[m] = static_cast<double>(double(uu[i0 + m]) * double(uu[i0 + m]));
              with_r[m] = static_cast<double>(double(uu[i0 + m]) * double(ww[i0 + m]));
            }
            add_in_order(s1, own, n);
            add_in_order(s2, with_r, n);
          }
        }
        partial[static_cast<std::size_t>(k)] = s1;
        partial2[static_cast<std::size_t>(k)] = s2;
      });
      double t1 = 0.0, t2 = 0.0;
      for (int k = 1; k <= nk; ++k) t1 += partial[static_cast<std::size_t>(k)], t2 += partial2[static_cast<std::size_t>(k)];
      tt += t1;
      tr += t2;
    }
    return std::pair<double, double>{tt, tr};
  };
  // out = M^-1 in, block by block; line_update(b) gives what is run on each line of b's in just
  // before the preconditioner reads it (no other block's solve reads it).
  const PivotInverses inverses(blocks);
  // A lone block with a cyclic axis: the factor's solves take the coarse correction of the
  // lines along that axis besides, which gives back what the factor's cut at the seam holds.
  // Systems without a cyclic axis solve as without it, to the bit.
  LineAggregates<Real> lines;
  const bool corrected = blocks.size() == 1 && blocks[0].active && blocks[0].zonal.empty() &&
                         any_cyclic && lines.prepare(blocks[0], cyclic_axis(s.cyclic, blocks[0].ap), s.cyclic);
  auto precondition = [&](Vector in, Vector out, auto line_update) {
    for (std::size_t n = 0; n < blocks.size(); ++n) {
      Block& b = blocks[n];
      if (!b.active) continue;
      if (multi) fill_ghosts<Block>(blocks, b, out);
      lusolve<Real, double>(b.factor, b.*in, b.*out, locks, b.across_layer, line_update(b), inverses.of(n));
      if (corrected) lines.apply(b.*in, b.*out);
    }
  };
  const auto as_it_stands = [](const Block&) { return NoLineUpdate{}; };
  // r -= alpha v on one line, as axpy() forms it.
  const auto residual_line = [](const Block& b, double alpha) {
    return [r = b.r, v = Field3<const Real>(b.v), alpha](int j, int k) {
      const int ni = r.ni();
      Real* rr = r.row(j, k);
      const Real* vv = v.row(j, k);
#pragma omp simd
      for (int i = 1; i <= ni; ++i)
        rr[i] = static_cast<Real>(-alpha * static_cast<double>(vv[i]) + static_cast<double>(rr[i]));
    };
  };
  // x += alpha ph: the half step.
  auto advance_half = [&](double alpha) {
    for (Block& b : blocks) {
      if (!b.active) continue;
      const Field3<double> x = b.x;
      const Field3<const Real> ph = b.ph;
      const int ni = x.ni(), nj = x.nj(), nk = x.nk();
      parallel_for(worth_parallel(x), 1, nk, [&](int k) {
        for (int j = 1; j <= nj; ++j) {
          double* xx = x.row(j, k);
          const Real* pp = ph.row(j, k);
#pragma omp simd
          for (int i = 1; i <= ni; ++i) xx[i] += alpha * static_cast<double>(pp[i]);
        }
      });
    }
  };

  BicgResult result;
  result.threads = team.threads();
  double alpha = 1.0, omega = 1.0, rho_prev = 1.0, rho = 0.0, bb = 0.0;
  // r = b - A x, its copies rb and p and the sums r r and b b in one sweep a block (a block's
  // product reads the others' x only); a plain block's product row by row in the same sweep.
  for (std::size_t n = 0; n < blocks.size(); ++n) {
    Block& b = blocks[n];
    if (!b.active) continue;
    const bool fused = plain(n);
    if (!fused) block_product(n, &Block::x, &Block::r);
    const Field3<double> x = b.x;
    const Field3<Real> r = b.r;
    const StartSums sums = residual_start<Real>(b.b, r, b.rb, b.p, partial, partial2, [&](int j, int k) {
      if (fused) product_row(b, x, r, j, k);
    });
    rho += sums.rr;
    bb += sums.bb;
  }
  const double inv_norm_b = bb < kGuard ? 1.0 : 1.0 / std::sqrt(bb);
  result.l2 = std::sqrt(rho) * inv_norm_b;
  if (s.print_level > 1) print_iteration(s.outer_iteration, 0, result.l2, 0.0, false);
  if (result.l2 < kGuard) {
    result.converged = true;
    return result;
  }

  // The largest |x| over the blocks' ghost cells: the iteration changes x on the interior only.
  double ghost_max = 0.0;
  for (Block& b : blocks)
    if (b.active) ghost_max = std::max(ghost_max, ghost_max_abs(b.x));

  // Residual measures from q, the largest |x|, and S, the sum of the scaled r's squares, of the
  // current x and r (= the last update's residual).
  auto measure_from = [&](double q, double S) {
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
#pragma omp simd
          for (int i = 1; i <= ni; ++i)
            yy[i] = static_cast<Real>(-1.0 * static_cast<double>(yy[i]) + static_cast<double>(bb[i]));
          add_products(acc, yy, yy, ni);
        }
        return acc;
      });
    }
    result.l2 = std::sqrt(T) * inv_norm_b;
    const double ratio = (result.l2 > kGuard && !s.flow_rows_dominate) ? std::abs(result.r2 / result.l2) : 1.0;
    result.accepted = (ratio < 0.1 || ratio > 10.0) ? std::max(result.r2, result.l2) : std::min(result.r2, result.l2);
  };
  auto measure = [&]() {
    double S = 0.0, q = ghost_max;
    for (Block& b : blocks) {
      if (!b.active) continue;
      q = std::max(q, interior_max_abs(b.x, partial));
      S += scaled_squares<Real>(b.r, b.scale, partial);
    }
    measure_from(q, S);
  };
  // The whole step x += alpha ph + omega sh and r -= omega t, and in the same sweep the largest
  // |x|, the sum of the scaled r's squares and the sum r rb (the next rho): the values of
  // advance(), axpy() and the separate sums, each sum plane by plane in their order. Returns
  // rho; the measures follow.
  auto step_and_measure = [&](double a, double w) {
    double S = 0.0, q = ghost_max, rr = 0.0;
    for (Block& b : blocks) {
      if (!b.active) continue;
      const Field3<double> x = b.x;
      const Field3<const Real> ph = b.ph, sh = b.sh, t = b.t, rb = b.rb, scale = b.scale;
      const Field3<Real> r = b.r;
      const int ni = x.ni(), nj = x.nj(), nk = x.nk();
      parallel_for(worth_parallel(x), 1, nk, [&](int k) {
        double squares = 0.0, shadow = 0.0, largest = 0.0;
        for (int j = 1; j <= nj; ++j) {
          double* xx = x.row(j, k);
          Real* rw = r.row(j, k);
          const Real *pp = ph.row(j, k), *ss = sh.row(j, k), *tt = t.row(j, k), *bb = rb.row(j, k),
                     *cc = scale.row(j, k);
          // The updates in lanes (each value its own), the sums after them in their order. Each
          // update has a loop of its own: together, GCC kept the 4-byte form's loop scalar.
#pragma omp simd
          for (int i = 1; i <= ni; ++i) xx[i] += a * static_cast<double>(pp[i]) + w * static_cast<double>(ss[i]);
#pragma omp simd
          for (int i = 1; i <= ni; ++i)
            rw[i] = static_cast<Real>(-w * static_cast<double>(tt[i]) + static_cast<double>(rw[i]));
          // One loop still: in stretches these three sums took more instructions.
          for (int i = 1; i <= ni; ++i) {
            largest = std::max(largest, std::abs(xx[i]));
            const double v = static_cast<double>(rw[i]) * static_cast<double>(cc[i]);
            squares += v * v;
            shadow += static_cast<double>(double(rw[i]) * double(bb[i]));
          }
        }
        partial[static_cast<std::size_t>(k)] = squares;
        partial2[static_cast<std::size_t>(k)] = shadow;
        partial3[static_cast<std::size_t>(k)] = largest;
      });
      double s1 = 0.0, s2 = 0.0;
      for (int k = 1; k <= nk; ++k) {
        s1 += partial[static_cast<std::size_t>(k)];
        s2 += partial2[static_cast<std::size_t>(k)];
        q = std::max(q, partial3[static_cast<std::size_t>(k)]);
      }
      S += s1;
      rr += s2;
    }
    measure_from(q, S);
    return rr;
  };

  std::int64_t e = 1;
  for (; e <= s.total_cells; ++e) {
    team.follow();
    precondition(&Block::p, &Block::ph, as_it_stands);
    const double d1 = product_sum(&Block::ph, &Block::v, &Block::rb);
    alpha = std::abs(d1) > kGuard ? rho / d1 : d1;
    // r -= alpha v in the preconditioner's forward sweep rather than in a sweep of its own.
    precondition(&Block::r, &Block::sh, [&](const Block& b) { return residual_line(b, alpha); });
    const auto [tt, ts] = product_pair();
    if (std::abs(tt) <= kGuard) {
      // s vanished: the half step alone solves the system. Take it before testing.
      if (s.verbose) console() << "  BiCGStab: wd = 0.0." << '\n';
      advance_half(alpha);
      measure();
      if (result.accepted < s.tol) {
        result.converged = true;
        break;
      }
      continue;
    }
    omega = ts / tt;
    const double rho_next = step_and_measure(alpha, omega);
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
    rho = rho_next;
    const double beta = std::abs(omega * rho_prev) > kGuard ? (rho * alpha) / (omega * rho_prev) : 0.0;
    for (Block& b : blocks) {
      if (!b.active) continue;
      const Field3<Real> p = b.p, r = b.r, v = b.v;
      const int ni = p.ni(), nj = p.nj(), nk = p.nk();
      parallel_for(worth_parallel(p), 1, nk, [&](int k) {
        for (int j = 1; j <= nj; ++j) {
          Real* pp = p.row(j, k);
          const Real *rr = r.row(j, k), *vv = v.row(j, k);
#pragma omp simd
          for (int i = 1; i <= ni; ++i)
            pp[i] = static_cast<Real>(static_cast<double>(rr[i]) +
                                      beta * (static_cast<double>(pp[i]) - omega * static_cast<double>(vv[i])));
        }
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

BicgResult bicgstab_blocks(std::span<BicgBlock<float>> blocks, const BicgSettings& s, LineLocks& locks) {
  return bicgstab<float>(blocks, s, locks);
}
BicgResult bicgstab_blocks(std::span<BicgBlock<double>> blocks, const BicgSettings& s, LineLocks& locks) {
  return bicgstab<double>(blocks, s, locks);
}

}  // namespace solver::linear
