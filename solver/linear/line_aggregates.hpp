// The coarse correction of a block's lines along its cyclic axis, beside BiCGStab's incomplete
// factor, which cuts every periodic line at the seam (it leaves the wrap-around couplings out):
// the preconditioner's z = M^-1 r takes, besides, the lines' correction P C^-1 P^T r, where P^T
// sums r over each line along the cyclic axis and C is the lines' own system (the sums of the
// block's rows over a line and of their couplings toward the four neighbouring lines: a
// five-point system over the plane across the axis), solved with its own modified incomplete
// factor; P gives each line's cells its correction.
//
// Why it pays: the factor's rows at the seam keep their wrap-around share of the diagonal but
// not the coupling, so the factor holds the slow, nearly even error of a line as if the seam
// fixed it. Where the cells are thin along the cyclic axis (a board of strips lying across it)
// a line's cells move together, and that error is the lines' system's to remove. On the
// 10,000-part board (210 x 20 x 212 cells, cyclic in y) it took the heat solves from 163
// iterations over three passes to 80; the same correction after the factor (on the residual
// r - A z) took 98 and a product more, one correction a plane across the axis 171, and
// periodic line solves after the factor diverged beside its modified pivots. Internal to
// solver/linear.
#pragma once

#include <cstddef>
#include <vector>

#include "linear/block_krylov.hpp"
#include "numkit/field3.hpp"

namespace solver::linear {

template <class Real>
class LineAggregates {
 public:
  // Forms and factors the lines' system of block b along `axis` (0, 1, 2; cyclic there), with
  // `wrap` the block's cyclic axes. False when a pivot of its factor is not clearly positive:
  // the solve then runs on the factor alone.
  bool prepare(const BicgBlock<Real>& b, int axis, const CyclicWrap& wrap);

  // z += P C^-1 P^T r.
  void apply(Field3<const Real> r, Field3<Real> z) const;

 private:
  struct Storage {
    // The lines' system (a the diagonal; w, e, s, n the couplings toward the lines before and
    // after across u and across v; w and s then hold the lower factors), the reciprocals of the
    // factor's pivots and the solve's values, line by line.
    std::vector<double> a, w, e, s, n, d, x;
  };
  // The storage outlives the solve and only grows, so the solves of a run allocate it once.
  static Storage& storage();

  std::size_t index(int u, int v) const {
    return static_cast<std::size_t>(u - 1) + static_cast<std::size_t>(m1_) * static_cast<std::size_t>(v - 1);
  }

  // The modified incomplete factor of the five-point system, every dropped fill-in on the pivot
  // (as the block's own factor): the lower factors w / d and s / d of the neighbours and the
  // pivots' reciprocals are kept for the solves.
  bool factor();

  // x = (LU)^-1 x, a row of lines at a time.
  void solve(double* x) const;

  Storage* s_ = nullptr;
  int axis_ = 1, u_axis_ = 0, v_axis_ = 2, ni_ = 0, nj_ = 0, nk_ = 0, m1_ = 0, m2_ = 0;
};

}  // namespace solver::linear
