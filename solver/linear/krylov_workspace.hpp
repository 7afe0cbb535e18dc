// The coefficient, factor and work arrays of the block Krylov solvers for one box of cells, and
// the solver blocks built on them: for the tests and the benchmark of the solvers (a run keeps
// these arrays in its pools). Real is the stored type of the arrays, as the pool's element type
// in a run; BiCGStab's unknown is 8-byte whatever Real is, as the run's th_r8 temperatures.
#pragma once

#include <span>

#include "linear/block_krylov.hpp"
#include "numkit/field3.hpp"
#include "numkit/ic13_kernels.hpp"
#include "numkit/ilu_kernels.hpp"

namespace solver::linear {

// A seven-point matrix: ap the diagonal; aw, as, ab the couplings with i-1, j-1, k-1 and ae, an,
// at those with i+1, j+1, k+1.
template <class Real>
struct SevenPointArrays {
  Grid3<Real> ap, aw, as, ab, ae, an, at;

  SevenPointArrays(int ni, int nj, int nk)
      : ap(ni, nj, nk), aw(ni, nj, nk), as(ni, nj, nk), ab(ni, nj, nk), ae(ni, nj, nk), an(ni, nj, nk),
        at(ni, nj, nk) {}
  // The symmetric lower half that the incomplete Cholesky solver reads.
  SevenPointMatrix<Real> matrix() const { return {ap.view(), aw.view(), as.view(), ab.view()}; }
};

template <class Real>
struct KrylovWorkspace {
  Grid3<Real> d, fw, fs, fb, fnb, feb, fes;  // incomplete Cholesky
  Grid3<Real> ld, lw, ls, lb;                // incomplete LU (U's entries are the matrix's own)
  Grid3<Real> x, r, z, p, q, rb, ph, v, sh, t;
  Grid3<double> x8;    // BiCGStab's unknown
  Grid3<Real> scale;  // per-cell scale of BiCGStab's R2, 1 until set

  KrylovWorkspace(int ni, int nj, int nk)
      : d(ni, nj, nk), fw(ni, nj, nk), fs(ni, nj, nk), fb(ni, nj, nk), fnb(ni, nj, nk), feb(ni, nj, nk),
        fes(ni, nj, nk), ld(ni, nj, nk), lw(ni, nj, nk), ls(ni, nj, nk), lb(ni, nj, nk), x(ni, nj, nk),
        r(ni, nj, nk), z(ni, nj, nk), p(ni, nj, nk), q(ni, nj, nk), rb(ni, nj, nk), ph(ni, nj, nk),
        v(ni, nj, nk), sh(ni, nj, nk), t(ni, nj, nk), x8(ni, nj, nk), scale(ni, nj, nk, Real(1)) {}

  IcFactor<Real> ic() { return {d.view(), fw.view(), fs.view(), fb.view(), fnb.view(), feb.view(), fes.view()}; }
  void factor_ic(const SevenPointArrays<Real>& a) { factor_ic13<Real, double>(a.matrix(), ic()); }
  void factor_ilu(const SevenPointArrays<Real>& a) {
    ilu0_factor<Real, double>(a.ap.view(), a.aw.view(), a.ae.view(), a.as.view(), a.an.view(), a.ab.view(),
                              a.at.view(), ld.view(), lw.view(), ls.view(), lb.view());
  }

  // ICCG on a with right-hand side b, solution in x; factor_ic(a) first.
  IccgBlock<Real> iccg(const SevenPointArrays<Real>& a, const Grid3<Real>& b, std::span<const double> dx,
                       std::span<const double> dy, std::span<const double> dz) {
    IccgBlock<Real> blk;
    blk.a = a.matrix();
    blk.factor = ic();
    blk.x = x.view();
    blk.b = b.view();
    blk.r = r.view();
    blk.z = z.view();
    blk.p = p.view();
    blk.q = q.view();
    blk.dx = dx;
    blk.dy = dy;
    blk.dz = dz;
    return blk;
  }

  // BiCGStab on a with right-hand side b, solution in x8; factor_ilu(a) first.
  BicgBlock<Real> bicg(const SevenPointArrays<Real>& a, const Grid3<Real>& b) {
    BicgBlock<Real> blk;
    blk.ap = a.ap.view();
    blk.aw = a.aw.view();
    blk.ae = a.ae.view();
    blk.as = a.as.view();
    blk.an = a.an.view();
    blk.ab = a.ab.view();
    blk.at = a.at.view();
    blk.factor = {ld.view(), lw.view(), ls.view(), lb.view(), a.ae.view(), a.an.view(), a.at.view()};
    blk.x = x8.view();
    blk.b = b.view();
    blk.r = r.view();
    blk.rb = rb.view();
    blk.p = p.view();
    blk.ph = ph.view();
    blk.v = v.view();
    blk.sh = sh.view();
    blk.t = t.view();
    blk.scale = scale.view();
    return blk;
  }
};

}  // namespace solver::linear
