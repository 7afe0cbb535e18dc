#include "systems/region_cg.hpp"

#include <cmath>

#include "core/numeric_constants.hpp"
#include "elements/regions.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "marking/marking_data.hpp"
#include "numkit/field3.hpp"
#include "numkit/fortran_format.hpp"

namespace solver {
namespace {

using Box = linear::Field3<double>;

// The record's arrays by their roles; every loop runs on the calling thread in memory order.
struct GroupSystem {
  int ni, nj, nk;
  Box ap, aw, as, au, bp, bw, bs, bu, bnu, beu, bes, rhs, x, r, g, q, z;

  GroupSystem(RegionGroupRec& rec, int ni_, int nj_, int nk_) : ni(ni_), nj(nj_), nk(nk_) {
    Box* views[17] = {&ap, &aw, &as, &au, &bp, &bw, &bs, &bu, &bnu, &beu, &bes, &rhs, &x, &r, &g, &q, &z};
    for (std::size_t a = 0; a < 17; ++a) *views[a] = Box(rec.arrays[a].data(), ni, nj, nk);
  }

  template <class F>
  void interior(F&& f) const {
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i) f(i, j, k);
  }

  double dot(const Box& u, const Box& v) const {
    double s = 0;
    interior([&](int i, int j, int k) { s += u(i, j, k) * v(i, j, k); });
    return s;
  }

  // q = A x; x is read in the outer layer too.
  void amult(const Box& in) const {
    interior([&](int i, int j, int k) {
      q(i, j, k) = ap(i, j, k) * in(i, j, k) + aw(i, j, k) * in(i - 1, j, k) + aw(i + 1, j, k) * in(i + 1, j, k) +
                   as(i, j, k) * in(i, j - 1, k) + as(i, j + 1, k) * in(i, j + 1, k) + au(i, j, k) * in(i, j, k - 1) +
                   au(i, j, k + 1) * in(i, j, k + 1);
    });
  }

  // z = M^-1 r, M = (I + L) D (I + L)^T; the cleared outer layer of z contributes nothing.
  void precondition() const {
    std::fill_n(z.data(), z.size(), 0.0);
    interior([&](int i, int j, int k) {
      z(i, j, k) = r(i, j, k) - bu(i, j, k) * z(i, j, k - 1) - beu(i, j, k) * z(i + 1, j, k - 1) -
                   bnu(i, j, k) * z(i, j + 1, k - 1) - bs(i, j, k) * z(i, j - 1, k) - bes(i, j, k) * z(i + 1, j - 1, k) -
                   bw(i, j, k) * z(i - 1, j, k);
    });
    for (int k = nk; k >= 1; --k)
      for (int j = nj; j >= 1; --j)
        for (int i = ni; i >= 1; --i)
          z(i, j, k) = z(i, j, k) / bp(i, j, k) - bu(i, j, k + 1) * z(i, j, k + 1) -
                       beu(i - 1, j, k + 1) * z(i - 1, j, k + 1) - bnu(i, j - 1, k + 1) * z(i, j - 1, k + 1) -
                       bs(i, j + 1, k) * z(i, j + 1, k) - bes(i - 1, j + 1, k) * z(i - 1, j + 1, k) -
                       bw(i + 1, j, k) * z(i + 1, j, k);
  }
};

}  // namespace

void cg13_FR(std::int32_t ib, std::int32_t nI, std::int32_t nJ, std::int32_t nK, std::int32_t ig,
             std::int32_t advDiag, std::int32_t iterationNumber, std::span<const double> dx,
             std::span<const double> dy, std::span<const double> dz, double intIterPrec, double dt) {
  Set_Label("Sbr cg13_FR");
  RegionGroups& groups = marking().groups[ib];
  const std::size_t gi = static_cast<std::size_t>(ig - 1);
  const GroupSystem s(groups.rec[gi], nI - 1, nJ - 1, nK - 1);
  const double rho = Region_DensityById(ig);
  const double eps = intIterPrec;
  const double n = static_cast<double>(s.ni) * s.nj * s.nk;
  const double sR = dt * groups.diag[gi] / 0.1 / std::sqrt(n);
  const double mean_volume = groups.cellVol[gi];

  auto r2_exact = [&] {
    double sum = 0;
    s.interior([&](int i, int j, int k) {
      const double v = s.r(i, j, k) / (dx[static_cast<std::size_t>(i)] * dy[static_cast<std::size_t>(j)] *
                                       dz[static_cast<std::size_t>(k)]);
      sum += v * v;
    });
    return sR * std::sqrt(sum / (rho * rho));
  };

  s.amult(s.x);
  s.interior([&](int i, int j, int k) { s.r(i, j, k) = s.rhs(i, j, k) - s.q(i, j, k); });
  double r2 = r2_exact();
  double bb = s.dot(s.rhs, s.rhs);
  if (bb < TinyReal) bb = 1.0;
  const double sL = 1.0 / std::sqrt(bb);
  double l2 = sL * std::sqrt(s.dot(s.r, s.r));
  if (eps * eps > std::min(l2, r2)) return;

  std::fill_n(s.g.data(), s.g.size(), 0.0);
  double rho_old = 1.0;
  const std::int64_t it_max = static_cast<std::int64_t>(nI + 1) * (nJ + 1) * (nK + 1);
  for (std::int64_t it = 1;; ++it) {
    if (it > it_max) {
      console_line(Label_Line(4));
      console_line("ICCG iterations exceed the preset limit,");
      console_line(" the residual L2 norm =" + textio::E(r2, 11, 4));
      Error_Stop(50);
    }
    s.precondition();
    const double rz = s.dot(s.r, s.z);
    const double beta = rz / rho_old;
    rho_old = rz;
    s.interior([&](int i, int j, int k) { s.g(i, j, k) = s.z(i, j, k) + beta * s.g(i, j, k); });
    s.amult(s.g);
    const double gq = s.dot(s.g, s.q);
    if (std::abs(gq) < TinyReal) return;
    const double alpha = rz / gq;
    s.interior([&](int i, int j, int k) {
      s.x(i, j, k) += alpha * s.g(i, j, k);
      s.r(i, j, k) -= alpha * s.q(i, j, k);
    });
    if (rz <= 0 && std::sqrt(std::abs(rz)) >= eps)
      r2 = sR * std::sqrt(-rz) / mean_volume;
    else
      r2 = r2_exact();
    // The true residual, for the listing only.
    s.amult(s.x);
    s.interior([&](int i, int j, int k) { s.z(i, j, k) = s.rhs(i, j, k) - s.q(i, j, k); });
    l2 = sL * std::sqrt(s.dot(s.z, s.z));
    if (advDiag > 1)
      console_line(textio::I(iterationNumber, 8) + " iter=" + textio::I(it, 8) + " L2:" + textio::E(l2, 9, 2) +
                   " R2:" + textio::E(r2, 9, 2));
    if ((r2 < eps && it >= 5) || r2 < eps * eps) return;
  }
}

}  // namespace solver
