// Kernels of the incomplete-Cholesky conjugate-gradient method on one block-shaped grid, as
// templates over the real type the arrays store (Real) and the type each value is computed in
// (Acc): the solver reads its pool arrays, 4-byte in `solver` and 8-byte in `vadizu8`, into
// doubles and rounds only when it stores (Acc = double); the package-resistance program
// computes in its own 4-byte reals (Acc = Real). Sums are carried in 8-byte reals and combined
// plane by plane in a fixed order, so every result is independent of the thread count.
#pragma once

#include <omp.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>

#include "numkit/field3.hpp"
#include "numkit/kernel_inline.hpp"
#include "numkit/line_locks.hpp"
#include "numkit/team_regions.hpp"

namespace solver::linear {

// Symmetric seven-point matrix: row (i,j,k) = ap x(i,j,k) + aw x(i-1,j,k) + aw(i+1) x(i+1,j,k)
// + as x(i,j-1,k) + as(j+1) x(i,j+1,k) + ab x(i,j,k-1) + ab(k+1) x(i,j,k+1).
template <class Real>
struct SevenPointMatrix {
  Field3<const Real> ap, aw, as, ab;
};

// Incomplete factor M = (I + L) D (I + L)^T: pivots d and the L entries of each cell for its
// neighbours w (i-1,j,k), s (i,j-1,k), b (i,j,k-1) and the fill positions nb (i,j+1,k-1),
// eb (i+1,j,k-1), es (i+1,j-1,k), each stored at the cell.
template <class T>
struct IcFactor {
  Field3<T> d, w, s, b, nb, eb, es;
  operator IcFactor<const T>() const
    requires(!std::is_const_v<T>)
  {
    return {d, w, s, b, nb, eb, es};
  }
};

// The smallest positive normal number of the type: pivots below it are replaced by 1.
template <class Real>
constexpr Real smallest_normal() {
  return std::numeric_limits<Real>::min();
}

template <class T>
bool worth_parallel(const Field3<T>& f) {
  return static_cast<std::int64_t>(f.ni()) * f.nj() * f.nk() >= min_parallel_cells();
}

// Whether the pipelined triangular sweeps of f's grid run in parallel: the grid must be worth
// it and so must each plane, of at least a 32nd of min_parallel_cells() (500 cells; 0 when the
// tests drive the parallel paths on small grids). A thread hands every line on to the next
// plane's thread, and on a grid of 4 x 4-cell planes (tessar's package at "-rz:10000", 30,000
// planes) the hand-overs cost more than the lines: 60.8 s on a team of several against 17.6 s
// on one thread.
template <class T>
bool worth_pipelining(const Field3<T>& f) {
  return worth_parallel(f) && static_cast<std::int64_t>(f.ni()) * f.nj() * 32 >= min_parallel_cells();
}

// Sum of plane_sum(k) over k = 1..nk: the planes run in parallel (static schedule) and their
// partial sums, kept in `partial` (at least nk + 1 entries), are added in plane order.
template <class PlaneSum>
double sum_over_planes(int nk, std::span<double> partial, bool parallel, PlaneSum&& plane_sum) {
  assert(partial.size() >= static_cast<std::size_t>(nk) + 1);
  parallel_for(parallel, 1, nk, [&](int k) { partial[static_cast<std::size_t>(k)] = plane_sum(k); });
  double sum = 0.0;
  for (int k = 1; k <= nk; ++k) sum += partial[static_cast<std::size_t>(k)];
  return sum;
}

// Whether a symmetric system of one cell layer couples nothing across it: ab vanishes on the
// layer and on the plane beyond it (the layer's upper couplings). Its factor's b, eb and nb
// vanish then too, and the products and sweeps may leave the layer's terms out with the
// seven-point results to the bit.
template <class Real>
bool couples_nothing_across(const SevenPointMatrix<Real>& a) {
  if (a.ab.nk() != 1) return false;
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= a.ab.nj(); ++j) {
      const Real* b = a.ab.row(j, k);
      for (int i = 1; i <= a.ab.ni(); ++i)
        if (b[i] != Real(0)) return false;
    }
  return true;
}

// Incomplete LDL^T factorisation restricted to the pattern of L, with no shift or scaling.
// Serial: every cell needs the values of the cells before it. Ghost entries come out d = 1,
// L = 0, so no loop needs a test at the block faces. A pivot that would not be a normal number
// of the stored type becomes 1.
template <class Real, class Acc = Real>
void factor_ic13(const SevenPointMatrix<Real>& a, const IcFactor<Real>& f) {
  const int ni = a.ap.ni(), nj = a.ap.nj(), nk = a.ap.nk();
  std::fill_n(f.d.data(), f.d.size(), Real(1));
  for (auto* l : {&f.w, &f.s, &f.b, &f.nb, &f.eb, &f.es}) std::fill_n(l->data(), l->size(), Real(0));
  const auto in = [](Real v) { return static_cast<Acc>(v); };
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        const Acc d_b = in(f.d(i, j, k - 1)), d_s = in(f.d(i, j - 1, k)), d_eb = in(f.d(i + 1, j, k - 1));
        const Acc d_nb = in(f.d(i, j + 1, k - 1)), d_w = in(f.d(i - 1, j, k)), d_es = in(f.d(i + 1, j - 1, k));
        const Acc fb = in(a.ab(i, j, k)) / d_b;
        const Acc tb = d_b * fb;
        const Acc fs = (in(a.as(i, j, k)) - in(f.nb(i, j - 1, k)) * tb) / d_s;
        const Acc ts = d_s * fs;
        const Acc feb = -(in(f.w(i + 1, j, k - 1)) * tb) / d_eb;
        const Acc tbe = d_eb * feb;
        const Acc fnb = (-(in(f.s(i, j + 1, k - 1)) * tb) - in(f.es(i, j + 1, k - 1)) * tbe) / d_nb;
        const Acc fw = ((in(a.aw(i, j, k)) - ts * in(f.es(i - 1, j, k))) - tb * in(f.eb(i - 1, j, k))) / d_w;
        const Acc fes = (-(tbe * in(f.nb(i + 1, j - 1, k))) - in(f.w(i + 1, j - 1, k)) * ts) / d_es;
        Acc d = in(a.ap(i, j, k));
        d -= fw * fw * d_w;
        d -= fb * fb * d_b;
        d -= fnb * fnb * d_nb;
        d -= feb * feb * d_eb;
        d -= fs * fs * d_s;
        d -= fes * fes * d_es;
        if (std::abs(d) < static_cast<Acc>(smallest_normal<Real>())) d = Acc(1);
        f.b(i, j, k) = static_cast<Real>(fb);
        f.s(i, j, k) = static_cast<Real>(fs);
        f.eb(i, j, k) = static_cast<Real>(feb);
        f.nb(i, j, k) = static_cast<Real>(fnb);
        f.w(i, j, k) = static_cast<Real>(fw);
        f.es(i, j, k) = static_cast<Real>(fes);
        f.d(i, j, k) = static_cast<Real>(d);
      }
}

// Cells of a line whose terms from the neighbouring lines are formed together.
inline constexpr int kSolveStretch = 64;

// Prefetch hint for the kSolveStretch entries from entry `first` of the line at `row`: it
// changes no value and never reads memory, so the address may lie outside the array (it is
// formed as an integer, where a pointer could not point).
template <class Real>
inline void prefetch_stretch(const Real* row, std::ptrdiff_t first) {
  const auto at = reinterpret_cast<std::uintptr_t>(row) + static_cast<std::uintptr_t>(first) * sizeof(Real);
  for (std::size_t byte = 0; byte < kSolveStretch * sizeof(Real); byte += 64)
    __builtin_prefetch(reinterpret_cast<const void*>(at + byte), 0, 3);
}

// The arrays of a triangular solve, each at its element (0, 0, 0). They all have z's shape, so
// line (j, k) starts at the same offset j sj + k sk in each: a sweep forms that offset once a
// line instead of every array's row from its own view (on ten-cell lines the row look-ups had
// cost a quarter of a sweep).
template <class Real>
struct SolveArrays {
  const Real *r, *d, *w, *s, *b, *nb, *eb, *es;
  Real* z;
  std::ptrdiff_t sj, sk;
};

// Line (j, k) of the forward sweep with I + L. Each value is the terms of the other lines first,
// formed for a stretch of cells in vector lanes (parts), then the term of the cell before, which
// follows the chain of the line. The value of the cell before is carried in Acc, not read back
// from its (rounded) store: with 4-byte reals the round trip would lengthen that chain.
// `Across` false: a one-layer system with no coupling across its layer (see
// couples_nothing_across), whose factor's b, eb and nb vanish; their terms are left out.
template <class Real, class Acc, bool Across = true>
struct ForwardLine {
  const Real *rr, *lb, *leb, *lnb, *ls, *les, *lw;
  Real* zz;
  const Real *zb, *znb, *zs;  // (i, j, k-1), (i, j+1, k-1), (i, j-1, k)
  SOLVER_KERNEL_INLINE ForwardLine(const SolveArrays<Real>& m, int j, int k) {
    const std::ptrdiff_t at = j * m.sj + k * m.sk;
    rr = m.r + at, lb = m.b + at, leb = m.eb + at, lnb = m.nb + at, ls = m.s + at, les = m.es + at, lw = m.w + at;
    zz = m.z + at, zb = zz - m.sk, znb = zz - m.sk + m.sj, zs = zz - m.sj;
  }
  SOLVER_KERNEL_INLINE Acc start() const { return Acc(zz[0]); }
  // Cells i0..i1 (a stretch, rising).
  SOLVER_KERNEL_INLINE void parts(int i0, int i1, Acc* part, bool ahead) const {
    if constexpr (!Across) {
      if (ahead)
        for (const Real* stream : {rr, ls, les, lw}) prefetch_stretch(stream, i0 + kSolveStretch);
#pragma omp simd
      for (int i = i0; i <= i1; ++i) part[i - i0] = Acc(rr[i]) - Acc(ls[i]) * Acc(zs[i]) - Acc(les[i]) * Acc(zs[i + 1]);
      return;
    }
    if (ahead)
      for (const Real* stream : {rr, lb, leb, lnb, ls, les, lw}) prefetch_stretch(stream, i0 + kSolveStretch);
#pragma omp simd
    for (int i = i0; i <= i1; ++i)
      part[i - i0] = Acc(rr[i]) - Acc(lb[i]) * Acc(zb[i]) - Acc(leb[i]) * Acc(zb[i + 1]) - Acc(lnb[i]) * Acc(znb[i]) -
                     Acc(ls[i]) * Acc(zs[i]) - Acc(les[i]) * Acc(zs[i + 1]);
  }
  SOLVER_KERNEL_INLINE Acc cell(int i, Acc part, Acc before) const {
    const Acc v = part - Acc(lw[i]) * before;
    zz[i] = static_cast<Real>(v);
    return v;
  }
};

// Line (j, k) of the backward sweep with D^-1 and (I + L)^T, as ForwardLine; the chain runs
// from the line's high end, and a stretch's own entries are all read before any is written.
template <class Real, class Acc, bool Across = true>
struct BackwardLine {
  const Real *d, *lb_up, *leb_up, *lnb_up, *ls_n, *les_n, *lw;
  Real* zz;
  const Real *zu, *zsu, *zn;  // (i, j, k+1), (i, j-1, k+1), (i, j+1, k)
  SOLVER_KERNEL_INLINE BackwardLine(const SolveArrays<Real>& m, int j, int k) {
    const std::ptrdiff_t at = j * m.sj + k * m.sk;
    d = m.d + at;
    lb_up = m.b + at + m.sk;           // (i, j, k+1)
    leb_up = m.eb + at + m.sk;         // read at i-1
    lnb_up = m.nb + at + m.sk - m.sj;  // (i, j-1, k+1)
    ls_n = m.s + at + m.sj;            // (i, j+1, k)
    les_n = m.es + at + m.sj;          // read at i-1
    lw = m.w + at;                     // read at i+1
    zz = m.z + at, zu = zz + m.sk, zsu = zz + m.sk - m.sj, zn = zz + m.sj;
  }
  SOLVER_KERNEL_INLINE Acc start(int ni) const { return Acc(zz[ni + 1]); }
  SOLVER_KERNEL_INLINE void parts(int i0, int i1, Acc* part, bool ahead) const {
    // The sweep walks memory downwards, which the processor's own prefetching follows poorly:
    // the streams' next stretch (the line's next one, or the end of the line below) is asked
    // for while this one is computed.
    if constexpr (!Across) {
      if (ahead)
        for (const Real* stream : {d, ls_n, les_n, lw, static_cast<const Real*>(zz)})
          prefetch_stretch(stream, i0 - kSolveStretch);
#pragma omp simd
      for (int i = i0; i <= i1; ++i)
        part[i - i0] = Acc(zz[i]) / Acc(d[i]) - Acc(ls_n[i]) * Acc(zn[i]) - Acc(les_n[i - 1]) * Acc(zn[i - 1]);
      return;
    }
    if (ahead)
      for (const Real* stream : {d, lb_up, leb_up, lnb_up, ls_n, les_n, lw, static_cast<const Real*>(zz)})
        prefetch_stretch(stream, i0 - kSolveStretch);
#pragma omp simd
    for (int i = i0; i <= i1; ++i)
      part[i - i0] = Acc(zz[i]) / Acc(d[i]) - Acc(lb_up[i]) * Acc(zu[i]) - Acc(leb_up[i - 1]) * Acc(zu[i - 1]) -
                     Acc(lnb_up[i]) * Acc(zsu[i]) - Acc(ls_n[i]) * Acc(zn[i]) - Acc(les_n[i - 1]) * Acc(zn[i - 1]);
  }
  SOLVER_KERNEL_INLINE Acc cell(int i, Acc part, Acc after) const {
    const Acc v = part - Acc(lw[i + 1]) * after;
    zz[i] = static_cast<Real>(v);
    return v;
  }
};

template <class Real, class Acc, bool Across = true>
SOLVER_KERNEL_INLINE inline void forward_line(const SolveArrays<Real>& m, int ni, bool ahead, int j, int k) {
  const ForwardLine<Real, Acc, Across> l(m, j, k);
  Acc before = l.start();
  for (int i0 = 1; i0 <= ni; i0 += kSolveStretch) {
    const int i1 = std::min(ni, i0 + kSolveStretch - 1);
    Acc part[kSolveStretch];
    l.parts(i0, i1, part, ahead);
    for (int i = i0; i <= i1; ++i) before = l.cell(i, part[i - i0], before);
  }
}

template <class Real, class Acc, bool Across = true>
SOLVER_KERNEL_INLINE inline void backward_line(const SolveArrays<Real>& m, int ni, bool ahead, int j, int k) {
  const BackwardLine<Real, Acc, Across> l(m, j, k);
  Acc after = l.start(ni);
  for (int i1 = ni; i1 >= 1; i1 -= kSolveStretch) {
    const int i0 = std::max(1, i1 - kSolveStretch + 1);
    Acc part[kSolveStretch];
    l.parts(i0, i1, part, ahead);
    for (int i = i1; i >= i0; --i) after = l.cell(i, part[i - i0], after);
  }
}

// Two lines of a sweep with no value of one in the other's stencil, their chains run side by
// side: each chain waits a multiply and a subtraction per cell, and one alone leaves the
// processor idle meanwhile. Every value is formed as in forward_line / backward_line.
template <class Real, class Acc, bool Across = true>
SOLVER_KERNEL_INLINE inline void forward_lines(const SolveArrays<Real>& m, int ni, bool ahead, int j1, int k1, int j2,
                                               int k2) {
  const ForwardLine<Real, Acc, Across> l1(m, j1, k1), l2(m, j2, k2);
  Acc before1 = l1.start(), before2 = l2.start();
  for (int i0 = 1; i0 <= ni; i0 += kSolveStretch) {
    const int i1 = std::min(ni, i0 + kSolveStretch - 1);
    Acc part1[kSolveStretch], part2[kSolveStretch];
    l1.parts(i0, i1, part1, ahead);
    l2.parts(i0, i1, part2, ahead);
    for (int i = i0; i <= i1; ++i) {
      before1 = l1.cell(i, part1[i - i0], before1);
      before2 = l2.cell(i, part2[i - i0], before2);
    }
  }
}

template <class Real, class Acc, bool Across = true>
SOLVER_KERNEL_INLINE inline void backward_lines(const SolveArrays<Real>& m, int ni, bool ahead, int j1, int k1, int j2,
                                                int k2) {
  const BackwardLine<Real, Acc, Across> l1(m, j1, k1), l2(m, j2, k2);
  Acc after1 = l1.start(ni), after2 = l2.start(ni);
  for (int i1 = ni; i1 >= 1; i1 -= kSolveStretch) {
    const int i0 = std::max(1, i1 - kSolveStretch + 1);
    Acc part1[kSolveStretch], part2[kSolveStretch];
    l1.parts(i0, i1, part1, ahead);
    l2.parts(i0, i1, part2, ahead);
    for (int i = i1; i >= i0; --i) {
      after1 = l1.cell(i, part1[i - i0], after1);
      after2 = l2.cell(i, part2[i - i0], after2);
    }
  }
}

// Grids of up to this many cells stay in the caches between sweeps: there sweeps_on_one_thread
// runs two lines side by side. On a larger grid the two lines' streams from memory cost more
// than the overlap gains (4-byte reals on 2 million cells: the sweeps a quarter slower).
inline constexpr std::int64_t kPairedSweepCells = 32768;

// Both sweeps on one thread. The planes go in pairs, the second plane's line two lines behind
// the first's: forward, line (j, k+1) needs lines j - 1 of its own plane and j + 1 of plane k,
// both done a step before, and reads nothing line (j + 2, k) writes (backward likewise with j
// and k falling). Each line sees the values it sees in the pipelined sweeps.
template <class Real, class Acc, bool Across = true>
void sweeps_on_one_thread(const SolveArrays<Real>& m, int ni, int nj, int nk, bool ahead) {
  for (int k = 1; k <= nk; k += 2) {
    if (k == nk) {
      for (int j = 1; j <= nj; ++j) forward_line<Real, Acc, Across>(m, ni, ahead, j, k);
      break;
    }
    for (int t = 1; t <= nj + 2; ++t) {
      const bool first = t <= nj, second = t > 2;  // line t of plane k, line t - 2 of plane k + 1
      if (first && second)
        forward_lines<Real, Acc, Across>(m, ni, ahead, t, k, t - 2, k + 1);
      else if (first)
        forward_line<Real, Acc, Across>(m, ni, ahead, t, k);
      else if (second)
        forward_line<Real, Acc, Across>(m, ni, ahead, t - 2, k + 1);
    }
  }
  for (int k = nk; k >= 1; k -= 2) {
    if (k == 1) {
      for (int j = nj; j >= 1; --j) backward_line<Real, Acc, Across>(m, ni, ahead, j, k);
      break;
    }
    for (int t = 1; t <= nj + 2; ++t) {
      const bool first = t <= nj, second = t > 2;  // the t-th line of plane k, the (t - 2)-th of k - 1
      if (first && second)
        backward_lines<Real, Acc, Across>(m, ni, ahead, nj + 1 - t, k, nj + 3 - t, k - 1);
      else if (first)
        backward_line<Real, Acc, Across>(m, ni, ahead, nj + 1 - t, k);
      else if (second)
        backward_line<Real, Acc, Across>(m, ni, ahead, nj + 3 - t, k - 1);
    }
  }
}

// z = M^-1 r. z's ghost layer is cleared, then a forward sweep with I + L and a
// backward sweep with D^-1 and (I + L)^T run as a pipeline over the planes: planes are dealt
// to the threads in turn, and line (j, k) waits for the line of the neighbouring plane that
// completes its stencil. Every value is computed by the same operations whatever the number of
// threads, so the result is bit-identical for any thread count.
template <class Real, class Acc = Real>
void solvm13(const IcFactor<const Real>& f, Field3<const Real> r, Field3<Real> z, LineLocks& locks,
             bool across_layer = true) {
  const int ni = z.ni(), nj = z.nj(), nk = z.nk();
  assert(locks.covers(nj, nk));
  assert(r.same_shape(ni, nj, nk) && f.d.same_shape(ni, nj, nk) && f.w.same_shape(ni, nj, nk) &&
         f.s.same_shape(ni, nj, nk) && f.b.same_shape(ni, nj, nk) && f.nb.same_shape(ni, nj, nk) &&
         f.eb.same_shape(ni, nj, nk) && f.es.same_shape(ni, nj, nk));
  const std::ptrdiff_t sj = z.row_stride(), sk = z.plane_stride();
  const SolveArrays<Real> m{r.data(),    f.d.data(),  f.w.data(), f.s.data(), f.b.data(), f.nb.data(),
                            f.eb.data(), f.es.data(), z.data(),   sj,         sk};
  // A grid below the parallel size stays in the caches from one sweep to the next: asking for
  // its streams ahead only adds instructions (seven or eight streams per stretch, on lines often
  // much shorter than one).
  const bool ahead = worth_parallel(z);
  const bool paired = static_cast<std::int64_t>(ni) * nj * nk <= kPairedSweepCells;
  parallel_region(worth_pipelining(z), [&] {
    // Only the ghost layer is cleared: the sweeps write every interior entry before they read
    // it, so clearing the interior too would cost a whole write pass for nothing.
#pragma omp for schedule(static)
    for (int k = 0; k <= nk + 1; ++k) {
      if (k == 0 || k == nk + 1) {
        std::fill_n(z.plane(k), sk, Real(0));
        continue;
      }
      std::fill_n(z.row(0, k), sj, Real(0));
      std::fill_n(z.row(nj + 1, k), sj, Real(0));
      for (int j = 1; j <= nj; ++j) z.row(j, k)[0] = z.row(j, k)[ni + 1] = Real(0);
    }
    const auto sweeps = [&]<bool Across>() {
      if (omp_get_num_threads() == 1 && paired) {
        sweeps_on_one_thread<Real, Acc, Across>(m, ni, nj, nk, ahead);
        return;
      }
      // Each line's stencil reaches (i+1, j+1) of the plane below and (i-1, j-1) of the plane above.
      pipelined_sweep(
          locks, nj, nk, Sweep::forward, [nj](int j) { return std::min(j + 1, nj); },
          [&m, ni, ahead](int j, int k) { forward_line<Real, Acc, Across>(m, ni, ahead, j, k); });
      pipelined_sweep(
          locks, nj, nk, Sweep::backward, [](int j) { return std::max(j - 1, 1); },
          [&m, ni, ahead](int j, int k) { backward_line<Real, Acc, Across>(m, ni, ahead, j, k); });
    };
    if (across_layer) sweeps.template operator()<true>();
    else sweeps.template operator()<false>();
  });
}

// Row (j, k) of A x: value(i) is entry i of the product, formed in Acc in one fixed order of
// operations (vector lanes change no result) and rounded once to Real. Always inlined: out of
// line (the sanitizer build's -O1 kernels did not inline it) every value reloaded the row's seven
// pointers and two strides through `this`, each a checked load.
template <class Real, class Acc, bool Across = true>
struct SevenPointRow {
  const Real *ap, *aw, *as, *as_n, *ab, *ab_u, *xx;
  std::ptrdiff_t sj, sk;
  SOLVER_KERNEL_INLINE SevenPointRow(const SevenPointMatrix<Real>& a, Field3<const Real> x, int j, int k)
      : ap(a.ap.row(j, k)), aw(a.aw.row(j, k)), as(a.as.row(j, k)), as_n(a.as.row(j + 1, k)), ab(a.ab.row(j, k)),
        ab_u(a.ab.row(j, k + 1)), xx(x.row(j, k)), sj(x.row_stride()), sk(x.plane_stride()) {}
  SOLVER_KERNEL_INLINE Real value(int i) const {
    if constexpr (!Across)
      return static_cast<Real>(Acc(ap[i]) * Acc(xx[i]) + Acc(aw[i]) * Acc(xx[i - 1]) + Acc(aw[i + 1]) * Acc(xx[i + 1]) +
                               Acc(as[i]) * Acc(xx[i - sj]) + Acc(as_n[i]) * Acc(xx[i + sj]));
    return static_cast<Real>(Acc(ap[i]) * Acc(xx[i]) + Acc(aw[i]) * Acc(xx[i - 1]) + Acc(aw[i + 1]) * Acc(xx[i + 1]) +
                             Acc(as[i]) * Acc(xx[i - sj]) + Acc(as_n[i]) * Acc(xx[i + sj]) +
                             Acc(ab[i]) * Acc(xx[i - sk]) + Acc(ab_u[i]) * Acc(xx[i + sk]));
  }
};

// y = A x on the interior cells (ghost values of x enter as they stand; ghosts of y untouched).
// `across_layer` false: a one-layer matrix coupling nothing across its layer, five-point.
template <class Real, class Acc = Real>
void amult7(const SevenPointMatrix<Real>& a, Field3<const Real> x, Field3<Real> y, bool across_layer = true) {
  const int ni = x.ni(), nj = x.nj(), nk = x.nk();
  const auto rows = [&]<bool Across>() {
    parallel_for(worth_parallel(x), 1, nk, [&](int k) {
      for (int j = 1; j <= nj; ++j) {
        const SevenPointRow<Real, Acc, Across> row(a, x, j, k);
        Real* yy = y.row(j, k);
#pragma omp simd
        for (int i = 1; i <= ni; ++i) yy[i] = row.value(i);
      }
    });
  };
  if (across_layer) rows.template operator()<true>();
  else rows.template operator()<false>();
}

// y = A x as amult7 does it, and in the same sweep the sum over the interior of y x, equal bit
// for bit to dot(y, x) after amult7: the products and sums of each plane in the same order.
// Saves reading both vectors again.
template <class Real, class Acc = Real>
double amult7_dot(const SevenPointMatrix<Real>& a, Field3<const Real> x, Field3<Real> y, std::span<double> partial,
                  bool across_layer = true) {
  const int ni = x.ni(), nj = x.nj();
  const auto rows = [&]<bool Across>() {
    return sum_over_planes(x.nk(), partial, worth_parallel(x), [&](int k) {
      double s = 0.0;
      for (int j = 1; j <= nj; ++j) {
        const SevenPointRow<Real, Acc, Across> row(a, x, j, k);
        Real* yy = y.row(j, k);
#pragma omp simd
        for (int i = 1; i <= ni; ++i) yy[i] = row.value(i);
        for (int i = 1; i <= ni; ++i) s += static_cast<double>(Acc(yy[i]) * Acc(row.xx[i]));
      }
      return s;
    });
  };
  return across_layer ? rows.template operator()<true>() : rows.template operator()<false>();
}

// Cells of a row whose residuals are formed together in residual_dot.
inline constexpr int kResidualStretch = 256;

// Sum over the interior of (b - A x)^2, equal bit for bit to amult7 into a work vector w,
// axpy(-1, w, b, w) and dot(w, w): A x rounded to Real, the difference formed in 8-byte reals
// and rounded to Real, each square in Acc. Nothing is written, so no work vector is read or
// stored at all.
template <class Real, class Acc = Real>
double residual_dot(const SevenPointMatrix<Real>& a, Field3<const Real> x, Field3<const Real> b,
                    std::span<double> partial, bool across_layer = true) {
  const int ni = x.ni(), nj = x.nj();
  const auto rows = [&]<bool Across>() {
    return sum_over_planes(x.nk(), partial, worth_parallel(x), [&](int k) {
      double s = 0.0;
      Real w[kResidualStretch];
      for (int j = 1; j <= nj; ++j) {
        const SevenPointRow<Real, Acc, Across> row(a, x, j, k);
        const Real* bb = b.row(j, k);
        for (int i0 = 1; i0 <= ni; i0 += kResidualStretch) {
          const int i1 = std::min(ni, i0 + kResidualStretch - 1);
#pragma omp simd
          for (int i = i0; i <= i1; ++i)
            w[i - i0] = static_cast<Real>(-1.0 * static_cast<double>(row.value(i)) + static_cast<double>(bb[i]));
          for (int i = i0; i <= i1; ++i) s += static_cast<double>(Acc(w[i - i0]) * Acc(w[i - i0]));
        }
      }
      return s;
    });
  };
  return across_layer ? rows.template operator()<true>() : rows.template operator()<false>();
}

// z = a x + y on the interior (z may be x or y); each value formed in 8-byte arithmetic.
template <class Real>
void axpy(double a, Field3<const Real> x, Field3<const Real> y, Field3<Real> z) {
  const int ni = z.ni(), nj = z.nj(), nk = z.nk();
  parallel_for(worth_parallel(z), 1, nk, [&](int k) {
    for (int j = 1; j <= nj; ++j) {
      const Real* xx = x.row(j, k);
      const Real* yy = y.row(j, k);
      Real* zz = z.row(j, k);
#pragma omp simd
      for (int i = 1; i <= ni; ++i)
        zz[i] = static_cast<Real>(a * static_cast<double>(xx[i]) + static_cast<double>(yy[i]));
    }
  });
}

// Sum over the interior of a b; each product in Acc, summed in 8-byte reals.
template <class Real, class Acc = Real>
double dot(Field3<const Real> a, Field3<const Real> b, std::span<double> partial) {
  const int ni = a.ni(), nj = a.nj();
  return sum_over_planes(a.nk(), partial, worth_parallel(a), [&](int k) {
    double s = 0.0;
    for (int j = 1; j <= nj; ++j) {
      const Real* aa = a.row(j, k);
      const Real* bb = b.row(j, k);
      for (int i = 1; i <= ni; ++i) s += static_cast<double>(Acc(aa[i]) * Acc(bb[i]));
    }
    return s;
  });
}

// Sum over the interior of (r / V)^2 with the cell volume V = dx(i) dy(j) dz(k); V and each
// term in the real type, summed in 8-byte reals. dx, dy, dz are indexed by cell number.
template <class Real>
double dot_cell(Field3<const Real> r, std::span<const Real> dx, std::span<const Real> dy, std::span<const Real> dz,
                std::span<double> partial) {
  const int ni = r.ni(), nj = r.nj();
  return sum_over_planes(r.nk(), partial, worth_parallel(r), [&](int k) {
    double s = 0.0;
    for (int j = 1; j <= nj; ++j) {
      const Real* rr = r.row(j, k);
      const Real area = dy[static_cast<std::size_t>(j)] * dz[static_cast<std::size_t>(k)];
      for (int i = 1; i <= ni; ++i) {
        const Real v = dx[static_cast<std::size_t>(i)] * area;
        s += static_cast<double>((rr[i] * rr[i]) / (v * v));
      }
    }
    return s;
  });
}

}  // namespace solver::linear
