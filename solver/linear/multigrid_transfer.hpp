// The multigrid's transfers between a level and the next coarser one, whose cells group
// `group` cells of the finer level along each axis (1, 2 or 4), or along an axis the runs of
// cells its CellGroups lists: the residual summed over each group (the restriction of
// piecewise-constant transfer) and the coarse correction added back.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "numkit/field3.hpp"
#include "numkit/ic13_kernels.hpp"

namespace solver::linear {
namespace transfer_detail {

// The fine cells of coarse cell c along one axis of groups of g: g (c - 1) + 1 to g c, fewer
// at the high end when g does not divide n.
struct Span1 {
  int lo, hi;
};
inline Span1 span_of(int c, int g, int n) { return {g * (c - 1) + 1, std::min(g * c, n)}; }
inline int coarse_of(int f, int g) { return (f - 1) / g + 1; }

}  // namespace transfer_detail

// Which fine cells each coarse cell takes along each axis: even runs of size[d], or where
// first[d] is filled the runs it lists, first[d][c] the first fine cell of coarse cell c
// (1-based, first[d][count + 1] = n + 1) and coarse[d][f] the coarse cell of fine cell f. An
// axis whose planes differ in strength (a board's wide margins beside its thin strips) keeps
// those planes of cells apart that pairing would merge across a weak coupling.
struct CellGroups {
  std::array<int, 3> size{1, 1, 1};
  std::array<std::vector<int>, 3> first, coarse;

  CellGroups() = default;
  CellGroups(const std::array<int, 3>& even) : size(even) {}  // NOLINT: even runs convert
  bool even(int d) const { return first[static_cast<std::size_t>(d)].empty(); }
  transfer_detail::Span1 span(int d, int c, int n) const {
    const auto u = static_cast<std::size_t>(d);
    if (first[u].empty()) return transfer_detail::span_of(c, size[u], n);
    return {first[u][static_cast<std::size_t>(c)], first[u][static_cast<std::size_t>(c) + 1] - 1};
  }
  int of(int d, int f) const {
    const auto u = static_cast<std::size_t>(d);
    return first[u].empty() ? transfer_detail::coarse_of(f, size[u]) : coarse[u][static_cast<std::size_t>(f)];
  }
  // The coarse cells along axis d of n fine ones.
  int count(int d, int n) const {
    const auto u = static_cast<std::size_t>(d);
    return first[u].empty() ? (n + size[u] - 1) / size[u] : static_cast<int>(first[u].size()) - 2;
  }
};

// Cells of a row whose residuals residual_restrict forms together where the runs are uneven.
inline constexpr int kRestrictStretch = 256;

// The residual b - A x summed over each coarse cell's group, times sign, without storing it:
// each coarse row adds its fine rows' residuals in the order k, j, i, as a sum over the stored
// residual would, so the bits are those of the product and the restriction apart. With `lanes`
// the coarse cells of a row go through vector lanes, each with the one-by-one sums.
template <class T, class B>
void residual_restrict(const SevenPointMatrix<T>& a, Field3<const double> x, Field3<const B> b,
                       const CellGroups& group, Field3<double> coarse, double sign, bool lanes) {
  const int ni = x.ni(), nj = x.nj(), nk = x.nk();
  const std::ptrdiff_t sj = x.row_stride(), sk = x.plane_stride();
  const int g = group.size[0];
  const bool even = group.even(0);
  const int* to_coarse = even ? nullptr : group.coarse[0].data();
  const int cni = coarse.ni(), cnj = coarse.nj();
  parallel_for(worth_parallel(x), 1, coarse.nk(), [&](int kc) {
    const transfer_detail::Span1 ks = group.span(2, kc, nk);
    for (int jc = 1; jc <= cnj; ++jc) {
      const transfer_detail::Span1 js = group.span(1, jc, nj);
      double* out = coarse.row(jc, kc);
      for (int ic = 1; ic <= cni; ++ic) out[ic] = 0.0;
      for (int k = ks.lo; k <= ks.hi; ++k)
        for (int j = js.lo; j <= js.hi; ++j) {
          const T *ap = a.ap.row(j, k), *aw = a.aw.row(j, k), *as = a.as.row(j, k), *an = a.as.row(j + 1, k),
                  *ab = a.ab.row(j, k), *au = a.ab.row(j, k + 1);
          const double* xx = x.row(j, k);
          const B* bb = b.row(j, k);
          const auto residual = [&](int i) {
            const double v = double(ap[i]) * xx[i] + double(aw[i]) * xx[i - 1] + double(aw[i + 1]) * xx[i + 1] +
                             double(as[i]) * xx[i - sj] + double(an[i]) * xx[i + sj] + double(ab[i]) * xx[i - sk] +
                             double(au[i]) * xx[i + sk];
            return double(bb[i]) - v;
          };
          if (!even && lanes) {
            // Uneven runs: a stretch's residuals in vector lanes, then added to their coarse
            // cells in the order of i, as one by one.
            double stretch[kRestrictStretch];
            for (int i0 = 1; i0 <= ni; i0 += kRestrictStretch) {
              const int i1 = std::min(ni, i0 + kRestrictStretch - 1);
#pragma omp simd
              for (int i = i0; i <= i1; ++i) stretch[i - i0] = residual(i);
              for (int i = i0; i <= i1; ++i) out[to_coarse[i]] += stretch[i - i0];
            }
          } else if (!even) {
            for (int i = 1; i <= ni; ++i) out[to_coarse[i]] += residual(i);
          } else if (!lanes) {
            for (int i = 1; i <= ni; ++i) out[(i - 1) / g + 1] += residual(i);
          } else if (g == 2) {
            // Pairs, the usual grouping: coarse cell ic takes fine cells 2 ic - 1 and 2 ic in turn.
            const int pairs = ni / 2;
#pragma omp simd
            for (int ic = 1; ic <= pairs; ++ic) out[ic] = (out[ic] + residual(2 * ic - 1)) + residual(2 * ic);
            if (ni % 2 != 0) out[pairs + 1] += residual(ni);
          } else if (g == 1) {
#pragma omp simd
            for (int i = 1; i <= ni; ++i) out[i] += residual(i);
          } else {
            for (int i = 1; i <= ni; ++i) out[(i - 1) / g + 1] += residual(i);
          }
        }
      for (int ic = 1; ic <= cni; ++ic) out[ic] *= sign;
    }
  });
}

// fine += the value of each fine cell's coarse cell, on the cells of the fine level's colour 0
// only: the sweep that follows every correction starts with colour 1, which writes each of its
// cells from its neighbours alone (all of colour 0; a line's own cells are solved afresh), so a
// value added to a colour-1 cell would never be read. The colours are those of the fine level's
// sweep (`line_axis`, -1 for points): colour 0 is an even sum of the indices across the lines.
void prolong_add(const CellGroups& group, Field3<const double> coarse, Field3<double> fine, int line_axis);

// Made once, with the solver's own compiler, for the levels' types.
extern template void residual_restrict<float, float>(const SevenPointMatrix<float>&, Field3<const double>,
                                                     Field3<const float>, const CellGroups&,
                                                     Field3<double>, double, bool);
extern template void residual_restrict<double, double>(const SevenPointMatrix<double>&, Field3<const double>,
                                                       Field3<const double>, const CellGroups&,
                                                       Field3<double>, double, bool);

}  // namespace solver::linear
