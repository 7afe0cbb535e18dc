// The body forces that open every predictor pass.
#include <cmath>

#include "core/numeric_constants.hpp"
#include "numkit/team_regions.hpp"
#include "flow/flow_kernels_detail.hpp"
#include "flow/predictor_kernels.hpp"
#include "properties/buoyancy_factor.hpp"
#include "state/task_params.hpp"
#include "systems/velocity_divergence.hpp"

namespace solver::flow {

void ADD_GRAVITATION(const BlockArrays& A) {
  const TaskParams& t = task();
  CALC_DIVV(Flow_Faces(A.ib), A.delta);
  const double g[3] = {t.g_x, t.g_y, t.g_z};
  const BuoyancyFactor buoyancy;
  for (int d = 0; d < 3; ++d) {
    const std::int64_t s = A.S[d];
    int hi[3] = {A.N[0], A.N[1], A.N[2]};
    int lo[3] = {1, 1, 1};
    lo[d] = 0;
    const OffsetVector<double>& rhc = *A.rhc[d];
    const PoolView& dv = A.dvel[d];
    linear::parallel_for(A.parallel, lo[2], hi[2], [&](int k) {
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
