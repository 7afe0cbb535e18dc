// Incomplete-LU preconditioner solve of a general seven-point block system (the heat system of
// the BiCGStab solver), pipelined over the planes with the line-lock table (in runs of lines
// kept by each thread), and therefore bit-identical for any thread count. Templates over
// the stored real type and the type each value is computed in, as the incomplete-Cholesky
// kernels (ic13_kernels.hpp).
#pragma once

#include <omp.h>

#include <algorithm>
#include <cmath>

#include "numkit/field3.hpp"
#include "numkit/ic13_kernels.hpp"
#include "numkit/line_locks.hpp"

namespace solver::linear {

// M = L U: L unit lower with entries w, s, b for (i-1,j,k), (i,j-1,k), (i,j,k-1); U with the
// pivots d and the matrix's own upper couplings e, n, t for (i+1,j,k), (i,j+1,k), (i,j,k+1).
template <class T>
struct IluFactor {
  Field3<T> d, w, s, b, e, n, t;
};

// ILU(0) of a general seven-point block matrix (ap diagonal; aw, ae, as, an, ab, at the
// couplings with i-1, i+1, j-1, j+1, k-1, k+1): the pivots and the L entries, with U's upper
// entries the matrix's own. Couplings that leave the block are left out of the elimination. A
// pivot that would not be a normal number of the stored type becomes 1.
template <class Real, class Acc = Real>
void ilu0_factor(Field3<const Real> ap, Field3<const Real> aw, Field3<const Real> ae, Field3<const Real> as,
                 Field3<const Real> an, Field3<const Real> ab, Field3<const Real> at, Field3<Real> d, Field3<Real> w,
                 Field3<Real> s, Field3<Real> b) {
  const int ni = ap.ni(), nj = ap.nj(), nk = ap.nk();
  std::fill_n(d.data(), d.size(), Real(1));
  for (auto* l : {&w, &s, &b}) std::fill_n(l->data(), l->size(), Real(0));
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        Acc piv = ap(i, j, k);
        if (i > 1) {
          const Acc l = Acc(aw(i, j, k)) / Acc(d(i - 1, j, k));
          w(i, j, k) = static_cast<Real>(l);
          piv -= l * Acc(ae(i - 1, j, k));
        }
        if (j > 1) {
          const Acc l = Acc(as(i, j, k)) / Acc(d(i, j - 1, k));
          s(i, j, k) = static_cast<Real>(l);
          piv -= l * Acc(an(i, j - 1, k));
        }
        if (k > 1) {
          const Acc l = Acc(ab(i, j, k)) / Acc(d(i, j, k - 1));
          b(i, j, k) = static_cast<Real>(l);
          piv -= l * Acc(at(i, j, k - 1));
        }
        d(i, j, k) = std::abs(piv) < static_cast<Acc>(smallest_normal<Real>()) ? Real(1) : static_cast<Real>(piv);
      }
}

// Whether a system of one cell layer couples nothing across it: ab and at vanish on its
// interior. Such a system is five-point, and the kernels below may leave the layer's terms out:
// they add nothing there, so the results are those of the seven-point kernels bit for bit.
template <class Real>
bool couples_nothing_across_layer(Field3<const Real> ab, Field3<const Real> at) {
  if (ab.nk() != 1) return false;
  for (int j = 1; j <= ab.nj(); ++j) {
    const Real *b = ab.row(j, 1), *t = at.row(j, 1);
    for (int i = 1; i <= ab.ni(); ++i)
      if (b[i] != Real(0) || t[i] != Real(0)) return false;
  }
  return true;
}

// inverse(i, j, k) = 1 / d(i, j, k) over the interior, in Acc as lusolve()'s backward sweep
// forms it; the ghost layer is left as it stands (no sweep reads it there). Its planes in
// parallel on a block worth a team (each value its own).
template <class Real, class Acc>
void ilu_pivot_inverses(Field3<const Real> d, Field3<Acc> inverse) {
  const int ni = d.ni(), nj = d.nj();
  parallel_for(worth_parallel(d), 1, d.nk(), [&](int k) {
    for (int j = 1; j <= nj; ++j) {
      const Real* dd = d.row(j, k);
      Acc* inv = inverse.row(j, k);
#pragma omp simd
      for (int i = 1; i <= ni; ++i) inv[i] = Acc(1) / Acc(dd[i]);
    }
  });
}

// The right-hand side of lusolve() as it stands.
struct NoLineUpdate {
  void operator()(int, int) const {}
};

// z = M^-1 r on the interior. Ghost values of z enter as they stand (zonal neighbours fill them).
// A five-point factor (`across_layer` false: its b and t vanish) leaves their terms out.
//
// Each line goes in stretches, as the incomplete-Cholesky sweeps do: the terms that do not
// depend on the line's own recurrence (the row and plane already swept, the right-hand side,
// the pivot's reciprocal) are formed first in vector lanes, so that the recurrence along the
// line carries one multiply-add a cell (and one multiply backwards) instead of every term and a
// division. The sums' order differs from the plain recurrence's, so the last bits do.
//
// The lines go two by two (j and j + 1 forward, j and j - 1 backward): the second line's term
// of the first is formed cell by cell as the first line's recurrence gives it, so the two
// recurrences run side by side and each hides the other's latency. Every value is formed as the
// one-line sweep forms it, so the results are the same to the bit.
//
// before_line(j, k), when given, is run on each line of r just before the forward sweep reads
// it (and nothing else reads it): a caller forms its right-hand side there, line by line while
// the line is in cache, instead of in a sweep of its own.
//
// inverse, when given, holds the pivots' reciprocals as ilu_pivot_inverses() forms them (the
// very values the backward sweep would form, so the same bits): a caller that solves with one
// factor many times forms them once instead of two divisions a cell in every solve.
template <class Real, class Acc = Real, class BeforeLine = NoLineUpdate>
void lusolve(const IluFactor<const Real>& f, Field3<const Real> r, Field3<Real> z, LineLocks& locks,
             bool across_layer = true, const BeforeLine& before_line = {}, Field3<const Acc> inverse = {}) {
  const int ni = z.ni(), nj = z.nj(), nk = z.nk();
  const std::ptrdiff_t sj = z.row_stride(), sk = z.plane_stride();
  const int pairs = (nj + 1) / 2;
  // Forward: line (j, k) alone, then the lines j and j + 1 together.
  const auto forward_line = [&]<bool Across>(int j, int k) {
    before_line(j, k);
    const Real* rr = r.row(j, k);
    const Real* ls = f.s.row(j, k);
    const Real* lw = f.w.row(j, k);
    const Real* lb = f.b.row(j, k);
    Real* zz = z.row(j, k);
    // The cell before is carried in Acc, as in the incomplete-Cholesky sweeps.
    Acc before = Acc(zz[0]);
    for (int i0 = 1; i0 <= ni; i0 += kSolveStretch) {
      const int i1 = std::min(ni, i0 + kSolveStretch - 1);
      Acc part[kSolveStretch];
#pragma omp simd
      for (int i = i0; i <= i1; ++i) {
        part[i - i0] = Acc(rr[i]) - Acc(ls[i]) * Acc(zz[i - sj]);
        if constexpr (Across) part[i - i0] = part[i - i0] - Acc(lb[i]) * Acc(zz[i - sk]);
      }
      for (int i = i0; i <= i1; ++i) {
        const Acc v = part[i - i0] - Acc(lw[i]) * before;
        zz[i] = static_cast<Real>(v);
        before = v;
      }
    }
  };
  const auto forward_pair = [&]<bool Across>(int j, int k) {
    before_line(j, k);
    before_line(j + 1, k);
    const Real *ra = r.row(j, k), *rb = r.row(j + 1, k);
    const Real *lsa = f.s.row(j, k), *lsb = f.s.row(j + 1, k);
    const Real *lwa = f.w.row(j, k), *lwb = f.w.row(j + 1, k);
    const Real *lba = f.b.row(j, k), *lbb = f.b.row(j + 1, k);
    Real *za = z.row(j, k), *zb = z.row(j + 1, k);
    Acc before_a = Acc(za[0]), before_b = Acc(zb[0]);
    for (int i0 = 1; i0 <= ni; i0 += kSolveStretch) {
      const int i1 = std::min(ni, i0 + kSolveStretch - 1);
      Acc part[kSolveStretch], plane_b[kSolveStretch];
#pragma omp simd
      for (int i = i0; i <= i1; ++i) {
        part[i - i0] = Acc(ra[i]) - Acc(lsa[i]) * Acc(za[i - sj]);
        if constexpr (Across) {
          part[i - i0] = part[i - i0] - Acc(lba[i]) * Acc(za[i - sk]);
          plane_b[i - i0] = Acc(lbb[i]) * Acc(zb[i - sk]);
        }
      }
      for (int i = i0; i <= i1; ++i) {
        const Acc va = part[i - i0] - Acc(lwa[i]) * before_a;
        za[i] = static_cast<Real>(va);
        before_a = va;
        // Line j + 1's term of line j, from the value line j has just stored.
        Acc pb = Acc(rb[i]) - Acc(lsb[i]) * Acc(za[i]);
        if constexpr (Across) pb = pb - plane_b[i - i0];
        const Acc vb = pb - Acc(lwb[i]) * before_b;
        zb[i] = static_cast<Real>(vb);
        before_b = vb;
      }
    }
  };
  // Backward: line (j, k) alone, then the lines j and j - 1 together.
  // Kept: the pivots' reciprocals read from `inverse`, else formed here for each stretch.
  const auto backward_line = [&]<bool Across, bool Kept>(int j, int k) {
    const Real* ue = f.e.row(j, k);
    const Real* un = f.n.row(j, k);
    const Real* ut = f.t.row(j, k);
    const Real* d = f.d.row(j, k);
    const Acc* kept = Kept ? inverse.row(j, k) : nullptr;
    Real* zz = z.row(j, k);
    Acc after = Acc(zz[ni + 1]);
    for (int i1 = ni; i1 >= 1; i1 -= kSolveStretch) {
      const int i0 = std::max(1, i1 - kSolveStretch + 1);
      Acc part[kSolveStretch], formed[kSolveStretch];
#pragma omp simd
      for (int i = i0; i <= i1; ++i) {
        part[i - i0] = Acc(zz[i]) - Acc(un[i]) * Acc(zz[i + sj]);
        if constexpr (Across) part[i - i0] = part[i - i0] - Acc(ut[i]) * Acc(zz[i + sk]);
        if constexpr (!Kept) formed[i - i0] = Acc(1) / Acc(d[i]);
      }
      const Acc* inv = Kept ? kept + i0 : formed;
      for (int i = i1; i >= i0; --i) {
        const Acc v = (part[i - i0] - Acc(ue[i]) * after) * inv[i - i0];
        zz[i] = static_cast<Real>(v);
        after = v;
      }
    }
  };
  const auto backward_pair = [&]<bool Across, bool Kept>(int j, int k) {
    const Real *uea = f.e.row(j, k), *ueb = f.e.row(j - 1, k);
    const Real *una = f.n.row(j, k), *unb = f.n.row(j - 1, k);
    const Real *uta = f.t.row(j, k), *utb = f.t.row(j - 1, k);
    const Real *da = f.d.row(j, k), *db = f.d.row(j - 1, k);
    const Acc *kept_a = Kept ? inverse.row(j, k) : nullptr, *kept_b = Kept ? inverse.row(j - 1, k) : nullptr;
    Real *za = z.row(j, k), *zb = z.row(j - 1, k);
    Acc after_a = Acc(za[ni + 1]), after_b = Acc(zb[ni + 1]);
    for (int i1 = ni; i1 >= 1; i1 -= kSolveStretch) {
      const int i0 = std::max(1, i1 - kSolveStretch + 1);
      Acc part[kSolveStretch], formed[kSolveStretch], own_b[kSolveStretch], plane_b[kSolveStretch],
          formed_b[kSolveStretch];
#pragma omp simd
      for (int i = i0; i <= i1; ++i) {
        part[i - i0] = Acc(za[i]) - Acc(una[i]) * Acc(za[i + sj]);
        if constexpr (Across) {
          part[i - i0] = part[i - i0] - Acc(uta[i]) * Acc(za[i + sk]);
          plane_b[i - i0] = Acc(utb[i]) * Acc(zb[i + sk]);
        }
        own_b[i - i0] = Acc(zb[i]);
        if constexpr (!Kept) {
          formed[i - i0] = Acc(1) / Acc(da[i]);
          formed_b[i - i0] = Acc(1) / Acc(db[i]);
        }
      }
      const Acc *inverse_a = Kept ? kept_a + i0 : formed, *inverse_b = Kept ? kept_b + i0 : formed_b;
      for (int i = i1; i >= i0; --i) {
        const Acc va = (part[i - i0] - Acc(uea[i]) * after_a) * inverse_a[i - i0];
        za[i] = static_cast<Real>(va);
        after_a = va;
        // Line j - 1's term of line j, from the value line j has just stored.
        Acc pb = own_b[i - i0] - Acc(unb[i]) * Acc(za[i]);
        if constexpr (Across) pb = pb - plane_b[i - i0];
        const Acc vb = (pb - Acc(ueb[i]) * after_b) * inverse_b[i - i0];
        zb[i] = static_cast<Real>(vb);
        after_b = vb;
      }
    }
  };
  const auto sweeps = [&]<bool Across, bool Kept>() {
    // A pair needs of the plane before only its own lines: runs of pairs kept by each thread.
    blocked_sweep(locks, pairs, nk, Sweep::forward, [&](int p, int k) {
      const int j = 2 * p - 1;
      if (j == nj) forward_line.template operator()<Across>(j, k);
      else forward_pair.template operator()<Across>(j, k);
    });
    blocked_sweep(locks, pairs, nk, Sweep::backward, [&](int p, int k) {
      const int j = 2 * p;
      if (j > nj) backward_line.template operator()<Across, Kept>(j - 1, k);
      else backward_pair.template operator()<Across, Kept>(j, k);
    });
  };
  const bool kept = inverse.valid();
  parallel_region(worth_pipelining(z), [&] {
    if (across_layer) {
      if (kept) sweeps.template operator()<true, true>();
      else sweeps.template operator()<true, false>();
    } else {
      if (kept) sweeps.template operator()<false, true>();
      else sweeps.template operator()<false, false>();
    }
  });
}

}  // namespace solver::linear
