#include "elements/coolers.hpp"

#include <cmath>
#include <cstdlib>

#include "elements/medium_density.hpp"
#include "elements/solids.hpp"
#include "elements/table_lookup.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {
CoolerStore cooler_store;
}

CoolerStore& coolers() { return cooler_store; }

void AllocateTECs() {
  Allocate_Kind(cooler_store, "Sbr AllocateTECs", Kind_Sizes(grid().MaxN_TEC), RamStop::ErrorStop42);
}

double Tec_InPlaneLam(double lam, double lamFluid, double w, double p) {
  // Series path across one pitch: p / (w / lam + (p - w) / lamFluid).
  const double denominator = lamFluid * w + (p - w) * lam;
  if (!(std::fabs(denominator) > kSmallestNormal)) return 0.0;
  return std::fabs(p * lam * lamFluid / denominator);
}

void Tec_SetSolidLam(std::int32_t n, std::int32_t ib, double lam) {
  CoolerStore& c = cooler_store;
  SolidStore& s = solids();
  const std::int32_t body = c.iSolid_TEC(n, ib);
  const double couples = c.NCouples_TEC(n, ib);
  const double w = std::sqrt(std::fabs(c.GFactor_TEC(n, ib) * c.h_TEC(n, ib)));
  const double p = couples > 0 ? c.lenB_TEC(n, ib) / std::sqrt(couples) : 0.0;
  const double kn = c.fill_TEC(n, ib) * lam;
  const double kt = Tec_InPlaneLam(lam, Medium_Lam0(), w, p);
  const std::int32_t axis = std::abs(c.nrmCold_TEC(n, ib));
  s.lam_SOLID_X(body, ib) = axis == 1 ? kn : kt;
  s.lam_SOLID_Y(body, ib) = axis == 2 ? kn : kt;
  s.lam_SOLID_Z(body, ib) = axis == 3 ? kn : kt;
}

void Tec_Setup(std::int32_t n, std::int32_t ib, std::int32_t i1, std::int32_t i2, std::int32_t j1, std::int32_t j2,
               std::int32_t k1, std::int32_t k2) {
  CoolerStore& c = cooler_store;
  const BlockMetrics& m = grid().metrics[ib];
  const double ext[3] = {m.x[i2] - m.x[i1 - 1], m.y[j2] - m.y[j1 - 1], m.z[k2] - m.z[k1 - 1]};
  const int d = std::abs(c.nrmCold_TEC(n, ib)) - 1;
  if (d < 0 || d > 2) return;  // the reader refuses such an axis
  c.lenA_TEC(n, ib) = ext[(d + 1) % 3];
  c.lenB_TEC(n, ib) = ext[(d + 2) % 3];
  c.h_TEC(n, ib) = ext[d];
  c.area_TEC(n, ib) = c.lenA_TEC(n, ib) * c.lenB_TEC(n, ib);
  c.vol_TEC(n, ib) = c.area_TEC(n, ib) * c.h_TEC(n, ib);
  c.fill_TEC(n, ib) = c.area_TEC(n, ib) > kSmallestNormal
                          ? 2.0 * c.NCouples_TEC(n, ib) * c.GFactor_TEC(n, ib) * c.h_TEC(n, ib) / c.area_TEC(n, ib)
                          : 0.0;

  SolidStore& s = solids();
  const std::int32_t body = c.iSolid_TEC(n, ib);
  s.type_SOLID(body, ib) = 2;
  s.nonConj_SOLID(body, ib) = false;
  s.idTec_SOLID(body, ib) = n;
  const double f = c.fill_TEC(n, ib);
  s.NrhoTbl_SOLID(body, ib) = 1;
  s.rhoTbl_SOLID(body, 1, 1, ib) = 0.0;
  s.rhoTbl_SOLID(body, 2, 1, ib) = c.rhoC_TEC(n, ib) * f;
  s.NCTbl_SOLID(body, ib) = 1;
  s.CTbl_SOLID(body, 1, 1, ib) = 0.0;
  s.CTbl_SOLID(body, 2, 1, ib) = c.CpC_TEC(n, ib) * f;
  s.emiss_SOLID(body, ib) = c.emiss_TEC(n, ib);
  Tec_SetSolidLam(n, ib, Interp_Table(c.lam_TEC, c.NlamTbl_TEC(n, ib), n, ib, task().T_level));
}

}  // namespace solver
