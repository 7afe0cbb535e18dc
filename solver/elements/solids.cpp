#include "elements/solids.hpp"

#include <algorithm>

#include "elements/table_lookup.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {
SolidStore solid_store;
}

SolidStore& solids() { return solid_store; }

void AllocateSolids() {
  Allocate_Kind(solid_store, "Sbr AllocateSolids", Kind_Sizes(grid().MaxN_SOLID), RamStop::ErrorStop42);
}

double Resistor_BodyLam(double L, double A, double Rb, double Rc) {
  const double denominator = A * std::max(std::min(Rb, Rc), 1e-10);
  if (!(denominator > 0.0)) return 1000.0;
  return 1000.0 * std::min(1.0, L / denominator);
}

double GetLamSolid(std::int32_t n, std::int32_t dir, double T) {
  const SolidStore& s = solid_store;
  const std::int32_t ib = Current_Block();
  if (s.isLamTbl_SOLID(n, ib)) return Interp_Table(s.lamTbl_SOLID, s.NlamTbl_SOLID(n, ib), n, ib, T + task().T_level);
  return Value_AlongDir(dir, s.lam_SOLID_X(n, ib), s.lam_SOLID_Y(n, ib), s.lam_SOLID_Z(n, ib), "GetLamSolid", 43);
}

double Solid_MaxLam(std::int32_t n) {
  const SolidStore& s = solid_store;
  const std::int32_t ib = Current_Block();
  if (s.isLamTbl_SOLID(n, ib)) return Table_ColumnMax(s.lamTbl_SOLID, s.NlamTbl_SOLID(n, ib), n, ib, 2);
  return std::max({s.lam_SOLID_X(n, ib), s.lam_SOLID_Y(n, ib), s.lam_SOLID_Z(n, ib)});
}

double Solid_Density(std::int32_t n, double T) {
  const SolidStore& s = solid_store;
  const std::int32_t ib = Current_Block();
  return Interp_Table(s.rhoTbl_SOLID, s.NrhoTbl_SOLID(n, ib), n, ib, T + task().T_level);
}

double Solid_Cp(std::int32_t n, double T) {
  const SolidStore& s = solid_store;
  const std::int32_t ib = Current_Block();
  const double x = T + task().T_level;
  double c = Interp_Table(s.CTbl_SOLID, s.NCTbl_SOLID(n, ib), n, ib, x);
  if (Solid_TypeOf(s.type_SOLID(n, ib)) == 5) {
    const double solidus = s.TSolidus_PCM(n, ib), liquidus = s.TLiquidus_PCM(n, ib);
    if (solidus + kSmallTolerance < x && x < liquidus - kSmallTolerance)
      c += s.LatentHeat_PCM(n, ib) / (liquidus - solidus);
  }
  return c;
}

}  // namespace solver
