#include "elements/loss_coefficient.hpp"

#include <algorithm>
#include <cmath>

#include "elements/medium_density.hpp"
#include "elements/table_lookup.hpp"
#include "state/task_params.hpp"

namespace solver {

void Loss_FromCurve(const PointTable& curve, std::int32_t N, std::int32_t n, std::int32_t ib, double V, double L,
                    double& cFlt, double& kFlt) {
  if (N < 1 || curve.extent(2) < 1) return;
  double Vc = V;
  const double dP = Interp_Table(curve, N, n, ib, V, &Vc);
  if (std::fabs(Vc) < kSmallestNormal) Vc = 1.0;
  if (task().turbul) {
    kFlt = kNoViscousResistance;
    const double denominator = ((L * Medium_Rho0()) * Vc) * Vc;
    cFlt = std::fabs(denominator) > kSmallestNormal ? 2.0 * dP / denominator : 0.0;
  } else {
    const double k = ((Medium_Mu0() * Vc) * L) / dP;
    kFlt = std::fabs(dP) > kSmallestNormal && std::isfinite(k) ? k : kNoViscousResistance;
    cFlt = 0.0;
  }
}

bool LossCurve_IsValid(const PointTable& curve, std::int32_t N, std::int32_t n, std::int32_t ib) {
  const long points = std::min<long>(N, curve.extent(2));
  if (points < 1) return false;
  for (long k = 1; k <= points; ++k) {
    if (std::fabs(curve(n, 1, k, ib)) < kSmallestNormal || std::fabs(curve(n, 2, k, ib)) < kSmallestNormal)
      return false;
    if (k > 1 && !(curve(n, 1, k, ib) > curve(n, 1, k - 1, ib))) return false;
  }
  return true;
}

}  // namespace solver
