// The start of a BiCGStab solve in one sweep: the residual r = b - A x, its two copies and the
// sums r r and b b, bit for bit as the separate sweeps form them.
#pragma once

#include <algorithm>
#include <span>

#include "numkit/field3.hpp"
#include "numkit/ic13_kernels.hpp"
#include "numkit/team_regions.hpp"

namespace solver::linear {

// The sums of residual_start: r r and b b.
struct StartSums {
  double rr = 0.0, bb = 0.0;
};

// Equal bit for bit to forming A x into r, axpy(-1, r, b, r), copying r whole (ghost cells
// included) to rb and to p, then dot<Real, double>(r, r) and dot<Real, double>(b, b): each
// value in the same arithmetic, each sum plane by plane in the same order (the planes split
// over the team as dot splits them), so for any thread count. row_product(j, k) forms row
// (j, k) of A x into r, or does nothing when r holds A x already. partial and partial2 hold
// nk + 1 entries at least.
template <class Real, class RowProduct>
StartSums residual_start(Field3<const Real> b, Field3<Real> r, Field3<Real> rb, Field3<Real> p,
                         std::span<double> partial, std::span<double> partial2, RowProduct&& row_product) {
  const int ni = r.ni(), nj = r.nj(), nk = r.nk();
  const std::size_t row = static_cast<std::size_t>(ni) + 2;
  // Rows of r the sweep does not write (ghost rows and planes) are copied as they stand.
  const auto copy_rows = [&](int j0, int j1, int k) {
    const std::size_t n = row * static_cast<std::size_t>(j1 - j0 + 1);
    std::copy_n(r.row(j0, k), n, rb.row(j0, k));
    std::copy_n(r.row(j0, k), n, p.row(j0, k));
  };
  parallel_for(worth_parallel(r), 1, nk, [&](int k) {
    double s1 = 0.0, s2 = 0.0;
    copy_rows(0, 0, k);
    for (int j = 1; j <= nj; ++j) {
      row_product(j, k);
      Real* rr = r.row(j, k);
      const Real* bb = b.row(j, k);
#pragma omp simd
      for (int i = 1; i <= ni; ++i)
        rr[i] = static_cast<Real>(-1.0 * static_cast<double>(rr[i]) + static_cast<double>(bb[i]));
      for (int i = 1; i <= ni; ++i) {
        s1 += static_cast<double>(double(rr[i]) * double(rr[i]));
        s2 += static_cast<double>(double(bb[i]) * double(bb[i]));
      }
      // The whole line, its two ghost ends with it, while it is in cache.
      copy_rows(j, j, k);
    }
    copy_rows(nj + 1, nj + 1, k);
    partial[static_cast<std::size_t>(k)] = s1;
    partial2[static_cast<std::size_t>(k)] = s2;
  });
  copy_rows(0, nj + 1, 0);
  copy_rows(0, nj + 1, nk + 1);
  StartSums sums;
  for (int k = 1; k <= nk; ++k) {
    sums.rr += partial[static_cast<std::size_t>(k)];
    sums.bb += partial2[static_cast<std::size_t>(k)];
  }
  return sums;
}

}  // namespace solver::linear
