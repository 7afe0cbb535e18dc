#include "elements/heat_sources.hpp"

#include <algorithm>

#include "elements/table_lookup.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {
HeatSourceStore hsrc_store;
}

HeatSourceStore& heat_sources() { return hsrc_store; }

void AllocateHSRCs() {
  Allocate_Kind(hsrc_store, "Sbr AllocateHSRCs", Kind_Sizes(grid().MaxN_HSRC), RamStop::ErrorStop42);
}

void Hsrc_Average(std::span<const double> F) {
  HeatSourceStore& h = hsrc_store;
  const std::int32_t ib = Current_Block();
  const GridBlock& g = grid();
  const BlockMetrics& m = g.metrics[ib];
  const long ni = g.Ni[ib], nj = g.Nj[ib], nk = g.Nk[ib];
  const long sx = ni + 2, sxy = (ni + 2) * (nj + 2);
  for (std::int32_t n = 1; n <= g.N_HSRC[ib]; ++n) {
    double W = 0.0, S = 0.0;
    for (long k = h.kMin_HSRC(n, ib) + 1; k <= h.kMax_HSRC(n, ib); ++k)
      for (long j = h.jMin_HSRC(n, ib) + 1; j <= h.jMax_HSRC(n, ib); ++j)
        for (long i = h.iMin_HSRC(n, ib) + 1; i <= h.iMax_HSRC(n, ib); ++i) {
          const double w = m.dx[i] * m.dy[j] * m.dz[k];
          const std::size_t at = static_cast<std::size_t>(i + sx * j + sxy * k);
          if (at >= F.size()) continue;
          W += w;
          S += w * F[at];
        }
    if (W > 0.0) h.Tavg_HSRC(n, ib) = S / W;
  }
  (void)nk;
}

void Hsrc_SetGeometry(std::int32_t n, std::int32_t ib, std::int32_t currDir) {
  HeatSourceStore& h = hsrc_store;
  const BlockMetrics& m = grid().metrics[ib];
  const double dx = m.x[h.iMax_HSRC(n, ib)] - m.x[h.iMin_HSRC(n, ib)];
  const double dy = m.y[h.jMax_HSRC(n, ib)] - m.y[h.jMin_HSRC(n, ib)];
  const double dz = m.z[h.kMax_HSRC(n, ib)] - m.z[h.kMin_HSRC(n, ib)];
  bool plane = true;
  if (h.iMin_HSRC(n, ib) == h.iMax_HSRC(n, ib)) h.size_HSRC(n, ib) = dy * dz;
  else if (h.jMin_HSRC(n, ib) == h.jMax_HSRC(n, ib)) h.size_HSRC(n, ib) = dx * dz;
  else if (h.kMin_HSRC(n, ib) == h.kMax_HSRC(n, ib)) h.size_HSRC(n, ib) = dx * dy;
  else {
    h.size_HSRC(n, ib) = dx * dy * dz;
    plane = false;
  }
  h.isPlane_HSRC(n, ib) = plane;
  if (plane && !h.inComposite(n, ib)) {
    h.inComposite(n, ib) = true;
    ++grid().NInComposite[ib];
  }
  const double d = currDir == 1 ? dx : currDir == 2 ? dy : dz;
  const double size = h.size_HSRC(n, ib);
  h.curFac_HSRC(n, ib) = size > kSmallestNormal ? d * d / (size * size) : 0.0;
}

void Hsrc_Power(std::int32_t n, std::int32_t ib) {
  HeatSourceStore& h = hsrc_store;
  double T = task().T_level + h.Tavg_HSRC(n, ib);
  T = std::min(T, h.Tend_HSRC(n, ib));
  T = std::max(T, h.Tbeg_HSRC(n, ib));
  const double current = h.Current_HSRC(n, ib);
  h.Power_HSRC(n, ib) = ((T - h.Tref_HSRC(n, ib)) * h.Coeff_HSRC(n, ib) + 1.0) * h.Resist_HSRC(n, ib) *
                        h.curFac_HSRC(n, ib) * (current * current);
}

}  // namespace solver
