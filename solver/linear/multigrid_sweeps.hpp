// The multigrid's smoothing sweeps: red-black Gauss-Seidel on cube-like cells, line Gauss-Seidel
// (multigrid_lines.hpp) where a level's cells are flat.
#pragma once

#include "linear/multigrid_lines.hpp"
#include "numkit/field3.hpp"
#include "numkit/ic13_kernels.hpp"

namespace solver::linear {

// One row's cells first, first + 2, ... of a Gauss-Seidel colour on A x = b (the row's
// couplings ap..au, right-hand side bb, x at xx): each cell from its neighbours, a solid cell
// (ap 0) zero. With `lanes` the cells go through vector lanes (the zero selected, not branched
// to), each by the one-by-one operations, so the bits are the same.
template <class T, class B>
inline void smooth_point_row(const T* ap, const T* aw, const T* as, const T* an, const T* ab, const T* au,
                             const B* bb, double* xx, std::ptrdiff_t sj, std::ptrdiff_t sk, int first, int ni,
                             bool lanes) {
  auto off = [&](int i) {
    return double(aw[i]) * xx[i - 1] + double(aw[i + 1]) * xx[i + 1] + double(as[i]) * xx[i - sj] +
           double(an[i]) * xx[i + sj] + double(ab[i]) * xx[i - sk] + double(au[i]) * xx[i + sk];
  };
  if (lanes) {
#pragma omp simd
    for (int i = first; i <= ni; i += 2) {
      const double d = double(ap[i]);
      const double q = (double(bb[i]) - off(i)) / (d != 0.0 ? d : 1.0);
      xx[i] = d != 0.0 ? q : 0.0;
    }
  } else {
    for (int i = first; i <= ni; i += 2) {
      const double d = double(ap[i]);
      xx[i] = d != 0.0 ? (double(bb[i]) - off(i)) / d : 0.0;
    }
  }
}

// One colour of a Gauss-Seidel sweep on A x = b: the cells with (i + j + k) % 2 == colour.
// Cells of one colour couple only with the other's, so the planes run in parallel.
template <class T, class B>
void smooth_points(const SevenPointMatrix<T>& a, Field3<const B> b, Field3<double> x, int colour, bool lanes) {
  const int ni = x.ni(), nj = x.nj(), nk = x.nk();
  const std::ptrdiff_t sj = x.row_stride(), sk = x.plane_stride();
  parallel_for(worth_parallel(x), 1, nk, [&](int k) {
    for (int j = 1; j <= nj; ++j) {
      const int first = 1 + (((1 + j + k) & 1) != colour ? 1 : 0);
      smooth_point_row(a.ap.row(j, k), a.aw.row(j, k), a.as.row(j, k), a.as.row(j + 1, k), a.ab.row(j, k),
                       a.ab.row(j, k + 1), b.row(j, k), x.row(j, k), sj, sk, first, ni, lanes);
    }
  });
}

// The first colour of a sweep from x = 0, which zero x would precede: the cells of colour 0 take
// b / d (their neighbours, all of the other colour, are zero), the others zero, in one pass
// that reads neither the couplings nor x. The ghost cells are never written, so stay zero.
template <class T, class B>
void smooth_from_zero(const SevenPointMatrix<T>& a, Field3<const B> b, Field3<double> x, bool lanes) {
  const int ni = x.ni(), nj = x.nj(), nk = x.nk();
  parallel_for(worth_parallel(x), 1, nk, [&](int k) {
    for (int j = 1; j <= nj; ++j) {
      const T* ap = a.ap.row(j, k);
      const B* bb = b.row(j, k);
      double* xx = x.row(j, k);
      const int first = 1 + (((1 + j + k) & 1) != 0 ? 1 : 0);
      for (int i = 1; i <= ni; ++i) xx[i] = 0.0;
      if (lanes) {
#pragma omp simd
        for (int i = first; i <= ni; i += 2) {
          const double d = double(ap[i]);
          const double q = double(bb[i]) / (d != 0.0 ? d : 1.0);
          xx[i] = d != 0.0 ? q : 0.0;
        }
      } else {
        for (int i = first; i <= ni; i += 2) {
          const double d = double(ap[i]);
          xx[i] = d != 0.0 ? double(bb[i]) / d : 0.0;
        }
      }
    }
  });
}

// One colour of the level's sweep on A x = b, points or lines as `lines` says; from_zero (colour
// 0 only): the first half of a sweep from x = 0. `lanes`: a point sweep's cells, and a line
// sweep's long rows along j and k, in vector lanes.
template <class T, class B>
void smooth_colour(const SevenPointMatrix<T>& a, const LineFactor& lines, Field3<const B> b, Field3<double> x,
                   int colour, bool from_zero, bool lanes) {
  if (lines.on()) smooth_lines(a, lines, b, x, colour, from_zero, lanes);
  else if (from_zero) smooth_from_zero(a, b, x, lanes);
  else smooth_points(a, b, x, colour, lanes);
}

// Made once, with the solver's own compiler, for the coarse levels' type.
extern template void smooth_colour<double, double>(const SevenPointMatrix<double>&, const LineFactor&,
                                                   Field3<const double>, Field3<double>, int, bool, bool);

}  // namespace solver::linear
