// Velocity divergence of the cells and the body forces that open every predictor pass.
#include <cmath>

#include "core/numeric_constants.hpp"
#include "flow/flow_kernels_detail.hpp"
#include "flow/predictor_kernels.hpp"
#include "flow/velocity_divergence.hpp"
#include "marking/saved_fields.hpp"
#include "properties/buoyancy_factor.hpp"
#include "state/task_params.hpp"
#include "stores/hybrid_cells.hpp"

namespace solver::flow {

void Velocity_Divergence(std::int32_t ib, const PoolView& result) { CALC_DIVV(Block_Arrays(ib), result); }

void CALC_DIVV(const BlockArrays& A, const PoolView& result) {
  const bool msrc = grid().HasMassSources;
  const bool cut = Cut_Cells(A.ib);
  const int Ni = A.N[0], Nj = A.N[1], Nk = A.N[2];
  const BlockMetrics& m = *A.m;
#pragma omp parallel for schedule(static) if (A.parallel)
  for (int k = 1; k <= Nk; ++k)
    for (int j = 1; j <= Nj; ++j)
      for (int i = 1; i <= Ni; ++i) {
        const std::int64_t c = A.at(i, j, k);
        if (!flow_kind(kind_at(A.idCell, c))) {
          put(result, c, 0.0);
          continue;
        }
        // Face velocities: low and high face along each axis.
        double lo[3], hi[3];
        for (int a = 0; a < 3; ++a) {
          const std::int64_t s = A.S[a];
          lo[a] = masked(msrc, val(A.vel[a], c - s), code(A.idFace[a], c - s), +1);
          hi[a] = masked(msrc, val(A.vel[a], c), code(A.idFace[a], c), -1);
        }
        if (cut) {
          const std::int32_t r = Find_HybridCell(1, i, j, k);
          if (r > 0) {
            const HybridCell& h = hybrid_cells()(r);
            double sum = 0.0;
            for (int a = 0; a < 3; ++a)
              sum += -std::fabs(h.faceOpen[2 * a]) * lo[a] + std::fabs(h.faceOpen[2 * a + 1]) * hi[a];
            put(result, c, sum / h.volume);
            continue;
          }
        }
        const std::int32_t own = code(A.idTri, c);
        double div = 0.0;
        const double* rh[3] = {&m.rdx[i], &m.rdy[j], &m.rdz[k]};
        for (int a = 0; a < 3; ++a) {
          const std::int64_t s = A.S[a];
          double flo = std::min(Tri_Face(2 * a + 1, code(A.idTri, c - s)), Tri_Face(2 * a, own));
          double fhi = std::min(Tri_Face(2 * a, code(A.idTri, c + s)), Tri_Face(2 * a + 1, own));
          if (cut) {
            int nl[3] = {i, j, k}, nh[3] = {i, j, k};
            nl[a] -= 1;
            nh[a] += 1;
            Hybrid_FaceFraction(A, nl[0], nl[1], nl[2], 2 * a + 2, flo);
            Hybrid_FaceFraction(A, nh[0], nh[1], nh[2], 2 * a + 1, fhi);
          }
          div += (fhi * hi[a] - flo * lo[a]) * *rh[a];
        }
        put(result, c, div);
      }
}

void ADD_GRAVITATION(const BlockArrays& A) {
  const TaskParams& t = task();
  CALC_DIVV(A, A.delta);
  const double g[3] = {t.g_x, t.g_y, t.g_z};
  for (int d = 0; d < 3; ++d) {
    const std::int64_t s = A.S[d];
    int hi[3] = {A.N[0], A.N[1], A.N[2]};
    int lo[3] = {1, 1, 1};
    lo[d] = 0;
    const OffsetVector<double>& rhc = *A.rhc[d];
    const PoolView& dv = A.dvel[d];
#pragma omp parallel for schedule(static) if (A.parallel)
    for (int k = lo[2]; k <= hi[2]; ++k)
      for (int j = lo[1]; j <= hi[1]; ++j)
        for (int i = lo[0]; i <= hi[0]; ++i) {
          const std::int64_t c = A.at(i, j, k), n = c + s;
          if (code(A.idFace[d], c) != 0) {
            put(dv, c, 0.0);
            continue;
          }
          const std::int32_t kc = kind_at(A.idCell, c), kn = kind_at(A.idCell, n);
          if (kc == kCellSolid || kc == kCellCovered || kn == kCellSolid || kn == kCellCovered) {
            put(dv, c, 0.0);
            continue;
          }
          const double rf = 0.5 * (val(A.rho, c) + val(A.rho, n));
          const double tf = 0.5 * (val(A.th, c) + val(A.th, n));
          const double b = g[d] != 0.0 ? GetRhoElem(i, j, k, rf, tf) : 0.0;
          const double nu = (val(A.mu, c) + val(A.mu, n)) / rf / 3.0;
          const int idx = d == 0 ? i : d == 1 ? j : k;
          const double G = (val(A.delta, n) - val(A.delta, c)) * rhc[idx];
          put(dv, c, g[d] * b - nu * G);
        }
  }
}

}  // namespace solver::flow
