// The body forces that open every predictor pass.
#include <cmath>
#include <cstdint>
#include <mutex>
#include <vector>

#include "core/numeric_constants.hpp"
#include "numkit/team_regions.hpp"
#include "flow/face_couplings.hpp"
#include "flow/flow_kernels_detail.hpp"
#include "flow/predictor_kernels.hpp"
#include "properties/buoyancy_factor.hpp"
#include "state/fixed_codes.hpp"
#include "state/task_params.hpp"
#include "systems/velocity_divergence.hpp"

namespace solver::flow {

namespace {

// A face is closed to the body forces when it has a code or a solid or covered cell beside it.
SOLVER_KERNEL_INLINE inline bool closed_face(std::int32_t face_code, std::int32_t kc, std::int32_t kn) {
  // Bitwise ors: no branch, so that the rows' loop vectorises.
  return (face_code != 0) | (kc == kCellSolid) | (kc == kCellCovered) | (kn == kCellSolid) | (kn == kCellCovered);
}

// The faces i = lo..hi of one row along x, for a gas outside any REGION or for any medium on an
// axis without gravity: every face's terms are formed and a closed face's replaced by 0 with a
// select, so the loop vectorises. The operations are the general path's in its order; a closed
// face's denominators are 1 so that nothing there divides by a solid's zero density.
// AlongX: the faces' inverse centre distances rhc[i] (else rhc_row for the whole row); Gravity: gd != 0.
template <bool AlongX, bool Gravity>
void gravitation_row(const BlockArrays& A, int d, std::int64_t row, int lo, int hi, double gd, const double* rhc_x,
                     double rhc_row, const BuoyancyFactor& buoyancy) {
  const std::int64_t s = A.S[d];
  const std::int32_t* const fc = A.idFace[d].data() + row;
  const std::int32_t* const cell = A.idCell.data() + row;
  const PoolReal* const rho = A.rho.data() + row;
  const PoolReal* const mu = A.mu.data() + row;
  const PoolReal* const delta = A.delta.data() + row;
  PoolReal* const dv = A.dvel[d].data() + row;
#pragma omp simd
  for (int i = lo; i <= hi; ++i) {
    const bool closed = closed_face(fc[i], Code_Kind(cell[i]), Code_Kind(cell[i + s]));
    const double face_rho = 0.5 * (static_cast<double>(rho[i]) + static_cast<double>(rho[i + s]));
    const double rf = closed ? 1.0 : face_rho;
    const double b = Gravity ? buoyancy.gas_at(rf) : 0.0;
    const double nu = (static_cast<double>(mu[i]) + static_cast<double>(mu[i + s])) / rf / 3.0;
    const double r = AlongX ? rhc_x[i] : rhc_row;
    const double G = (static_cast<double>(delta[i + s]) - static_cast<double>(delta[i])) * r;
    const double value = gd * b - nu * G;
    dv[i] = static_cast<PoolReal>(closed ? 0.0 : value);
  }
}

// Whether every face of axis d that the body forces visit is closed (read from the codes alone).
bool every_face_closed(const BlockArrays& A, int d) {
  const std::int64_t s = A.S[d];
  int hi[3] = {A.N[0], A.N[1], A.N[2]};
  int lo[3] = {1, 1, 1};
  lo[d] = 0;
  for (int k = lo[2]; k <= hi[2]; ++k)
    for (int j = lo[1]; j <= hi[1]; ++j)
      for (int i = lo[0]; i <= hi[0]; ++i) {
        const std::int64_t c = A.at(i, j, k);
        if (!closed_face(code(A.idFace[d], c), kind_at(A.idCell, c), kind_at(A.idCell, c + s))) return false;
      }
  return true;
}

// The axes whose faces are all closed, by block, for the current span of fixed codes. Across the
// layer of a two-dimensional block every face is a symmetry plane's (or beside a solid): the
// stage's clear already holds the zeros the body forces would store there, half of their faces.
// Outside a span of fixed codes every axis is formed.
bool axis_closed(const BlockArrays& A, int d) {
  struct Closed {
    std::mutex lock;
    std::uint64_t span = 0, pools = 0;
    std::vector<signed char> known;  // 3 a block, -1: not yet scanned
  };
  static Closed closed;
  const std::uint64_t span = Fixed_CodesSpan();
  if (span == 0) return false;
  const std::lock_guard<std::mutex> hold(closed.lock);
  const std::uint64_t pools = Pools_Generation();
  if (closed.span != span || closed.pools != pools) {
    closed.known.clear();
    closed.span = span;
    closed.pools = pools;
  }
  const std::size_t at = 3 * static_cast<std::size_t>(A.ib) + static_cast<std::size_t>(d);
  if (closed.known.size() <= at) closed.known.resize(at + 1, -1);
  if (closed.known[at] < 0) closed.known[at] = every_face_closed(A, d) ? 1 : 0;
  return closed.known[at] == 1;
}

}  // namespace

// Writes every face of dvel[d] that is not closed; a closed face's 0 is stored too, except on an
// axis whose faces are all closed while the codes are held fixed, where DYNEXPL's clear holds it.
void ADD_GRAVITATION(const BlockArrays& A) {
  const TaskParams& t = task();
  CALC_DIVV(Flow_Faces(A.ib), A.delta);
  const double g[3] = {t.g_x, t.g_y, t.g_z};
  const BuoyancyFactor buoyancy;
  // A gas outside any REGION takes the rows' loops, and so does any medium along an axis without
  // gravity (its buoyancy is 0 whatever the medium's law); CommonPaths(false) keeps the face by
  // face path.
  const bool gas_rows = buoyancy.plain_gas() && CommonPaths();
  for (int d = 0; d < 3; ++d) {
    if (axis_closed(A, d)) continue;
    const bool rows = gas_rows || (g[d] == 0.0 && CommonPaths());
    const std::int64_t s = A.S[d];
    int hi[3] = {A.N[0], A.N[1], A.N[2]};
    int lo[3] = {1, 1, 1};
    lo[d] = 0;
    const OffsetVector<double>& rhc = *A.rhc[d];
    const PoolView& dv = A.dvel[d];
    linear::parallel_for(A.parallel, lo[2], hi[2], [&](int k) {
      if (rows) {
        const auto row = d == 0 ? (g[d] != 0.0 ? gravitation_row<true, true> : gravitation_row<true, false>)
                                : (g[d] != 0.0 ? gravitation_row<false, true> : gravitation_row<false, false>);
        for (int j = lo[1]; j <= hi[1]; ++j)
          row(A, d, A.at(0, j, k), lo[0], hi[0], g[d], &rhc[0], d == 1 ? rhc[j] : d == 2 ? rhc[k] : 0.0, buoyancy);
        return;
      }
      for (int j = lo[1]; j <= hi[1]; ++j)
        for (int i = lo[0]; i <= hi[0]; ++i) {
          const std::int64_t c = A.at(i, j, k), n = c + s;
          if (closed_face(code(A.idFace[d], c), kind_at(A.idCell, c), kind_at(A.idCell, n))) {
            put(dv, c, 0.0);
            continue;
          }
          const double rf = 0.5 * (val(A.rho, c) + val(A.rho, n));
          const double tf = 0.5 * (val(A.th, c) + val(A.th, n));
          const double b = g[d] != 0.0 ? buoyancy.at(i, j, k, rf, tf) : 0.0;
          const double nu = (val(A.mu, c) + val(A.mu, n)) / rf / 3.0;
          const int idx = d == 0 ? i : d == 1 ? j : k;
          const double G = (val(A.delta, n) - val(A.delta, c)) * rhc[idx];
          put(dv, c, g[d] * b - nu * G);
        }
    });
  }
}

}  // namespace solver::flow
