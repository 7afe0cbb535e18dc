#include "flow/projection_rows.hpp"

#include <algorithm>
#include <cmath>

#include "core/numeric_constants.hpp"
#include "flow/flow_kernels_detail.hpp"

namespace solver::flow {
namespace {

// Faces formed together before the stretch's first face beyond the limit is looked up.
constexpr int kStretch = 128;

// Every branch of the per-face loop is a select here (this file is compiled without trapping
// operations, so the compiler may form both arms), each arm by the per-face operations in their
// order, so every stored velocity has the per-face loop's bits. Steady and AlongX are template
// arguments: a load under a condition (the cells' steps, the widths along x) keeps a loop scalar.
template <bool Steady, bool AlongX>
ProjectionRowLimit face_row(const ProjectionRow& r) {
  PoolReal* const vel = r.vel;
  const PoolReal *const tau = r.tau, *const rho = r.rho, *const delta = r.delta, *const a_n = r.coupling;
  const std::int32_t* const tri = r.tri;
  const std::int64_t s = r.s;
  const int lo_side = 2 * r.d, hi_side = 2 * r.d + 1;
  const double step = r.step, vlimit = r.vlimit, area_row = r.area_row;
  const double* const rdx = r.rdx;
  ProjectionRowLimit out;
  double corrected[kStretch], beyond[kStretch];
  for (int i0 = r.lo; i0 <= r.hi; i0 += kStretch) {
    const int i1 = std::min(r.hi, i0 + kStretch - 1);
    // SSE2 has no integer minimum: the stretch's faces beyond the limit are flagged in doubles
    // and the first looked up only in a stretch that has one.
    double any = 0.0;
#pragma omp simd reduction(max : any)
    for (int i = i0; i <= i1; ++i) {
      const double delta_c = static_cast<double>(delta[i]), delta_n = static_cast<double>(delta[i + s]);
      const double dt = Steady ? step : static_cast<double>(tau[i]);
      const double u0 = static_cast<double>(vel[i]);
      // A ghost cell that holds no inflow density yet takes the inner cell's.
      double rc = static_cast<double>(rho[i]), rn = static_cast<double>(rho[i + s]);
      rc = !(rc > 0.0) ? rn : rc;
      rn = !(rn > 0.0) ? rc : rn;
      const double rf = u0 > TinyReal ? rc : u0 < -TinyReal ? rn : 0.5 * (rc + rn);
      const double phi = std::min(Tri_Face(lo_side, tri[i + s]), Tri_Face(hi_side, tri[i]));
      const bool closed = phi < TinyReal;
      const double area_inv = AlongX ? area_row : area_row * rdx[i];
      const double a = static_cast<double>(a_n[i]);
      // x / 1 is x: a whole face's division changes nothing.
      const double gain = dt * area_inv / rf / phi;
      const double u1 = a == 0.0 ? u0 : u0 - gain * a * (delta_n - delta_c);
      const double up = u1 / rc * (rn + rc) / 2.0, down = u1 / rn * (rc + rn) / 2.0;
      const double flip = u1 > TinyReal ? u1 / rc * rn : u1 / rn * rc;
      const double from_rest = u1 > TinyReal ? up : u1 < -TinyReal ? down : u1;
      const double stored = std::fabs(u0) < TinyReal ? from_rest : u0 * u1 < 0.0 ? flip : u1;
      vel[i] = closed ? PoolReal{0} : static_cast<PoolReal>(stored);
      corrected[i - i0] = u1;
      const double over = !closed && !(std::fabs(u1) <= vlimit) ? 1.0 : 0.0;
      beyond[i - i0] = over;
      any = std::max(any, over);
    }
    if (any > 0.0 && out.face < 0) {
      int first = i0;
      while (beyond[first - i0] == 0.0) ++first;
      out.face = first;
      out.value = corrected[first - i0];
    }
  }
  return out;
}

}  // namespace

ProjectionRowLimit Project_FaceRow(const ProjectionRow& r) {
  if (r.steady) return r.d == 0 ? face_row<true, true>(r) : face_row<true, false>(r);
  return r.d == 0 ? face_row<false, true>(r) : face_row<false, false>(r);
}

}  // namespace solver::flow
