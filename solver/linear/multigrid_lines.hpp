// Line Gauss-Seidel for the multigrid's levels of flat cells: where the couplings along one axis
// are far stronger than across it (cells five to fifty times wider than high), a point sweep
// smooths the error only along that axis, and grouping cells along it alone leaves the levels'
// cells as flat as before. Solving each line of cells along the strong axis at once (a
// tridiagonal system, its factor kept with the level) smooths across the weak axes as a point
// sweep does on cube-like cells, so such a level is grouped in pairs along every axis.
//
// The lines are swept in two colours (a line's neighbours across the weak axes are all of the
// other colour), so the lines of a colour run in parallel and the result does not depend on the
// thread count. The lines along k are solved a row of cells at once, so each step along the line
// reads whole rows of the level's arrays.
#pragma once

#include <cstdint>

#include "numkit/field3.hpp"
#include "numkit/ic13_kernels.hpp"
#include "numkit/kernel_inline.hpp"

namespace solver::linear {

// The factor of a level's systems along the lines of one axis: each cell's inverse pivot and the
// multiplier of the next cell along its line (Thomas' algorithm with the elimination done once).
struct LineFactor {
  int axis = -1;  // 0, 1, 2: lines along i, j or k; -1: point sweeps
  Grid3<double> inv, up;
  bool on() const { return axis >= 0; }
};

// The row length from which a line sweep along j or k takes its rows in vector lanes.
constexpr int kLaneRowCells = 64;

namespace lines_detail {

// The coupling of cell (i, j, k) with the cell before it along `axis`.
template <class T>
const Field3<const T>& along(const SevenPointMatrix<T>& a, int axis) {
  return axis == 0 ? a.aw : axis == 1 ? a.as : a.ab;
}

}  // namespace lines_detail

// Sets f's arrays for a's lines along f.axis (allocating them at the first call for a size).
template <class T>
void factor_lines(const SevenPointMatrix<T>& a, LineFactor& f) {
  if (!f.on()) return;
  const int ni = a.ap.ni(), nj = a.ap.nj(), nk = a.ap.nk();
  if (f.inv.ni() != ni || f.inv.nj() != nj || f.inv.nk() != nk) {
    f.inv = Grid3<double>(ni, nj, nk);
    f.up = Grid3<double>(ni, nj, nk);
  }
  const Field3<const T>& c = lines_detail::along(a, f.axis);
  const int axis = f.axis;
  const int n = axis == 0 ? ni : axis == 1 ? nj : nk;
  const auto inv = f.inv.view(), up = f.up.view();
  // One line: cells (i, j, k) + t e_axis, t = 0 .. n - 1.
  const auto line = [&](int i, int j, int k) {
    double prev_up = 0.0;
    for (int t = 0; t < n; ++t) {
      const int ii = i + (axis == 0 ? t : 0), jj = j + (axis == 1 ? t : 0), kk = k + (axis == 2 ? t : 0);
      const double lower = t > 0 ? double(c(ii, jj, kk)) : 0.0;
      const double pivot = double(a.ap(ii, jj, kk)) - lower * prev_up;
      // A row coupled to nothing with a zero diagonal is held at zero, as the point sweep holds it.
      const double iv = pivot != 0.0 ? 1.0 / pivot : 0.0;
      const double upper = t + 1 < n ? double(c(ii + (axis == 0), jj + (axis == 1), kk + (axis == 2))) : 0.0;
      inv(ii, jj, kk) = iv;
      up(ii, jj, kk) = upper * iv;
      prev_up = upper * iv;
    }
  };
  parallel_for(worth_parallel(a.ap), 1, axis == 2 ? nj : nk, [&](int o) {
    if (axis == 0)
      for (int j = 1; j <= nj; ++j) line(1, j, o);
    else if (axis == 1)
      for (int i = 1; i <= ni; ++i) line(i, 1, o);
    else
      for (int i = 1; i <= ni; ++i) line(i, o, 1);
  });
}

namespace lines_detail {

// The cells first, first + 2, ... up to ni of a row, each by f, in vector lanes: a colour's cells
// read only the other colour's, so no cell waits for another, and each cell takes the same
// operations as one by one, so the bits are the same.
template <class F>
SOLVER_KERNEL_INLINE inline void colour_lanes(int first, int ni, F&& f) {
#pragma omp simd
  for (int i = first; i <= ni; i += 2) f(i);
}

// One row of a line's forward step along j or k: each cell of the colour from its two
// neighbours along i, the two across (c1 y1, c2 y2) and the line's cell before (c3 y3), whose
// term is + 0.0 on the line's first row, in that order; from_zero: the other colour's cells
// zero and the cells of the colour from the cell before alone.
template <class T, class B>
SOLVER_KERNEL_INLINE inline void forward_row(const T* aw, const T* c1, const T* c2, const T* c3, const double* y1,
                                             const double* y2, const double* y3, const B* bb, const double* iv,
                                             double* xx, int first, int ni, bool first_row, bool from_zero) {
  if (from_zero) {
    colour_lanes(3 - first, ni, [=](int i) { xx[i] = 0.0; });
    if (!first_row)
      colour_lanes(first, ni, [=](int i) { xx[i] = (double(bb[i]) - double(c3[i]) * y3[i]) * iv[i]; });
    else
      colour_lanes(first, ni, [=](int i) { xx[i] = (double(bb[i]) - 0.0) * iv[i]; });
  } else if (!first_row) {
    colour_lanes(first, ni, [=](int i) {
      const double off = double(aw[i]) * xx[i - 1] + double(aw[i + 1]) * xx[i + 1] + double(c1[i]) * y1[i] +
                         double(c2[i]) * y2[i] + double(c3[i]) * y3[i];
      xx[i] = (double(bb[i]) - off) * iv[i];
    });
  } else {
    colour_lanes(first, ni, [=](int i) {
      const double off = double(aw[i]) * xx[i - 1] + double(aw[i + 1]) * xx[i + 1] + double(c1[i]) * y1[i] +
                         double(c2[i]) * y2[i] + 0.0;
      xx[i] = (double(bb[i]) - off) * iv[i];
    });
  }
}

}  // namespace lines_detail

// The line sweep's colour of smooth_lines for lines along j or k, a row's cells of the colour in
// vector lanes (see colour_lanes).
template <class T, class B>
void smooth_line_rows_lanes(const SevenPointMatrix<T>& a, const LineFactor& f, Field3<const B> b, Field3<double> x,
                            int colour, bool from_zero) {
  using lines_detail::colour_lanes;
  using lines_detail::forward_row;
  const int ni = x.ni(), nj = x.nj(), nk = x.nk();
  const std::ptrdiff_t sj = x.row_stride(), sk = x.plane_stride();
  const Field3<const double> inv = f.inv.view(), up = f.up.view();
  if (f.axis == 2) {
    // Lines along k, a row j at a time: the cells (i, j) of the colour step along k together.
    parallel_for(worth_parallel(x), 1, nj, [&](int j) {
      const int first = 1 + (((1 + j) & 1) != colour ? 1 : 0);
      for (int k = 1; k <= nk; ++k) {
        double* xx = x.row(j, k);
        // The rows the terms read, formed once a row: the line's cell before (plane k - 1, solved
        // already) and the rows either side; the loops need not re-read the strides.
        forward_row(a.aw.row(j, k), a.as.row(j, k), a.as.row(j + 1, k), a.ab.row(j, k), xx - sj, xx + sj, xx - sk,
                    b.row(j, k), inv.row(j, k), xx, first, ni, k == 1, from_zero);
      }
      for (int k = nk - 1; k >= 1; --k) {
        const double* u = up.row(j, k);
        double* xx = x.row(j, k);
        const double* xu = xx + sk;
        colour_lanes(first, ni, [=](int i) { xx[i] -= u[i] * xu[i]; });
      }
    });
    return;
  }
  parallel_for(worth_parallel(x), 1, nk, [&](int k) {
    if (f.axis == 1) {
      // Lines along j in plane k: the cells (i, k) of the colour step along j together.
      const int first = 1 + (((1 + k) & 1) != colour ? 1 : 0);
      for (int j = 1; j <= nj; ++j) {
        double* xx = x.row(j, k);
        // The rows the terms read, formed once a row: the planes either side and the line's cell
        // before (row j - 1, solved already); the loops need not re-read the strides.
        forward_row(a.aw.row(j, k), a.ab.row(j, k), a.ab.row(j, k + 1), a.as.row(j, k), xx - sk, xx + sk, xx - sj,
                    b.row(j, k), inv.row(j, k), xx, first, ni, j == 1, from_zero);
      }
      for (int j = nj - 1; j >= 1; --j) {
        const double* u = up.row(j, k);
        double* xx = x.row(j, k);
        const double* xn = xx + sj;
        colour_lanes(first, ni, [=](int i) { xx[i] -= u[i] * xn[i]; });
      }
    }
  });
}

// One colour of a line sweep on A x = b: every line of f.axis whose cells have the two other
// indices' sum of parity `colour` is solved with its neighbours' values. from_zero: x is taken as
// zero before the sweep (the neighbours are not read), and the other colour's cells are set to
// zero, so the sweep is the first half of a sweep from x = 0. `lanes`: lines along j or k whose
// rows hold kLaneRowCells cells or more take a row's cells of the colour in vector lanes (the same
// bits); on shorter rows the lanes' set-up costs more than they save.
template <class T, class B>
void smooth_lines(const SevenPointMatrix<T>& a, const LineFactor& f, Field3<const B> b, Field3<double> x, int colour,
                  bool from_zero, bool lanes) {
  if (lanes && f.axis != 0 && x.ni() >= kLaneRowCells) {
    smooth_line_rows_lanes(a, f, b, x, colour, from_zero);
    return;
  }
  const int ni = x.ni(), nj = x.nj(), nk = x.nk();
  const std::ptrdiff_t sj = x.row_stride(), sk = x.plane_stride();
  const Field3<const double> inv = f.inv.view(), up = f.up.view();
  if (f.axis == 2) {
    // Lines along k, a row j at a time: the cells (i, j) of the colour step along k together.
    parallel_for(worth_parallel(x), 1, nj, [&](int j) {
      const int first = 1 + (((1 + j) & 1) != colour ? 1 : 0);
      for (int k = 1; k <= nk; ++k) {
        const T *aw = a.aw.row(j, k), *as = a.as.row(j, k), *an = a.as.row(j + 1, k), *ab = a.ab.row(j, k);
        const double* iv = inv.row(j, k);
        const B* bb = b.row(j, k);
        double* xx = x.row(j, k);
        // The rows the terms read, formed once a row: the line's cell before (plane k - 1, solved
        // already) and the rows either side; the loops need not re-read the strides.
        const double *xd = xx - sk, *xs = xx - sj, *xn = xx + sj;
        if (from_zero) {
          for (int i = 3 - first; i <= ni; i += 2) xx[i] = 0.0;
          if (k > 1)
            for (int i = first; i <= ni; i += 2) xx[i] = (double(bb[i]) - double(ab[i]) * xd[i]) * iv[i];
          else
            for (int i = first; i <= ni; i += 2) xx[i] = (double(bb[i]) - 0.0) * iv[i];
        } else if (k > 1) {
          for (int i = first; i <= ni; i += 2) {
            const double off = double(aw[i]) * xx[i - 1] + double(aw[i + 1]) * xx[i + 1] + double(as[i]) * xs[i] +
                               double(an[i]) * xn[i] + double(ab[i]) * xd[i];
            xx[i] = (double(bb[i]) - off) * iv[i];
          }
        } else {
          for (int i = first; i <= ni; i += 2) {
            const double off = double(aw[i]) * xx[i - 1] + double(aw[i + 1]) * xx[i + 1] + double(as[i]) * xs[i] +
                               double(an[i]) * xn[i] + 0.0;
            xx[i] = (double(bb[i]) - off) * iv[i];
          }
        }
      }
      for (int k = nk - 1; k >= 1; --k) {
        const double* u = up.row(j, k);
        double* xx = x.row(j, k);
        const double* xu = xx + sk;
        for (int i = first; i <= ni; i += 2) xx[i] -= u[i] * xu[i];
      }
    });
    return;
  }
  parallel_for(worth_parallel(x), 1, nk, [&](int k) {
    if (f.axis == 1) {
      // Lines along j in plane k: the cells (i, k) of the colour step along j together.
      const int first = 1 + (((1 + k) & 1) != colour ? 1 : 0);
      for (int j = 1; j <= nj; ++j) {
        const T *aw = a.aw.row(j, k), *as = a.as.row(j, k), *ab = a.ab.row(j, k), *au = a.ab.row(j, k + 1);
        const double* iv = inv.row(j, k);
        const B* bb = b.row(j, k);
        double* xx = x.row(j, k);
        // The rows the terms read, formed once a row: the line's cell before (row j - 1, solved
        // already) and the planes either side; the loops need not re-read the strides.
        const double *xs = xx - sj, *xd = xx - sk, *xu = xx + sk;
        if (from_zero) {
          for (int i = 3 - first; i <= ni; i += 2) xx[i] = 0.0;
          if (j > 1)
            for (int i = first; i <= ni; i += 2) xx[i] = (double(bb[i]) - double(as[i]) * xs[i]) * iv[i];
          else
            for (int i = first; i <= ni; i += 2) xx[i] = (double(bb[i]) - 0.0) * iv[i];
        } else if (j > 1) {
          for (int i = first; i <= ni; i += 2) {
            const double off = double(aw[i]) * xx[i - 1] + double(aw[i + 1]) * xx[i + 1] + double(ab[i]) * xd[i] +
                               double(au[i]) * xu[i] + double(as[i]) * xs[i];
            xx[i] = (double(bb[i]) - off) * iv[i];
          }
        } else {
          for (int i = first; i <= ni; i += 2) {
            const double off = double(aw[i]) * xx[i - 1] + double(aw[i + 1]) * xx[i + 1] + double(ab[i]) * xd[i] +
                               double(au[i]) * xu[i] + 0.0;
            xx[i] = (double(bb[i]) - off) * iv[i];
          }
        }
      }
      for (int j = nj - 1; j >= 1; --j) {
        const double* u = up.row(j, k);
        double* xx = x.row(j, k);
        const double* xn = xx + sj;
        for (int i = first; i <= ni; i += 2) xx[i] -= u[i] * xn[i];
      }
      return;
    }
    // Lines along i: the rows j of the colour in plane k.
    for (int j = 1; j <= nj; ++j) {
      double* xx = x.row(j, k);
      if (((j + k) & 1) != colour) {
        if (from_zero)
          for (int i = 1; i <= ni; ++i) xx[i] = 0.0;
        continue;
      }
      const T *aw = a.aw.row(j, k), *as = a.as.row(j, k), *an = a.as.row(j + 1, k), *ab = a.ab.row(j, k),
              *au = a.ab.row(j, k + 1);
      const double *iv = inv.row(j, k), *u = up.row(j, k);
      const B* bb = b.row(j, k);
      for (int i = 1; i <= ni; ++i) {
        const double off = from_zero ? 0.0
                                     : double(as[i]) * xx[i - sj] + double(an[i]) * xx[i + sj] +
                                           double(ab[i]) * xx[i - sk] + double(au[i]) * xx[i + sk];
        const double lower = i > 1 ? double(aw[i]) * xx[i - 1] : 0.0;
        xx[i] = (double(bb[i]) - off - lower) * iv[i];
      }
      for (int i = ni - 1; i >= 1; --i) xx[i] -= u[i] * xx[i + 1];
    }
  });
}

// Made once, with the solver's own compiler, for the coarse levels' type.
extern template void factor_lines<double>(const SevenPointMatrix<double>&, LineFactor&);

}  // namespace solver::linear
