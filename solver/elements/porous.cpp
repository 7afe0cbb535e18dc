#include "elements/porous.hpp"

#include <algorithm>

#include "elements/loss_coefficient.hpp"
#include "elements/table_lookup.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {
PorousStore porous_store;
}

PorousStore& porous() { return porous_store; }

void AllocatePorouss() {
  Allocate_Kind(porous_store, "Sbr AllocatePorouss", Kind_Sizes(grid().MaxN_POROUS), RamStop::ErrorStop42);
}

double GetLamPorous(std::int32_t n, std::int32_t dir, double T) {
  const PorousStore& p = porous_store;
  const std::int32_t ib = Current_Block();
  if (p.isLamTbl_POROUS(n, ib))
    return Interp_Table(p.lamTbl_POROUS, p.NlamTbl_POROUS(n, ib), n, ib, T + task().T_level);
  return Value_AlongDir(dir, p.lamEff_POROUS_X(n, ib), p.lamEff_POROUS_Y(n, ib), p.lamEff_POROUS_Z(n, ib),
                        "GetLamPorous", 44);
}

double Porous_Density(std::int32_t n, double T) {
  const std::int32_t ib = Current_Block();
  return Interp_Table(porous_store.rhoTbl_POROUS, porous_store.NrhoTbl_POROUS(n, ib), n, ib, T + task().T_level);
}

double Porous_Cp(std::int32_t n, double T) {
  const std::int32_t ib = Current_Block();
  return Interp_Table(porous_store.CTbl_POROUS, porous_store.NCTbl_POROUS(n, ib), n, ib, T + task().T_level);
}

double Porous_MaxLam(std::int32_t n) {
  const PorousStore& p = porous_store;
  const std::int32_t ib = Current_Block();
  // Column 3 of the table holds the effective conductivity.
  if (p.isLamTbl_POROUS(n, ib)) return Table_ColumnMax(p.lamTbl_POROUS, p.NlamTbl_POROUS(n, ib), n, ib, 3);
  return std::max({p.lamEff_POROUS_X(n, ib), p.lamEff_POROUS_Y(n, ib), p.lamEff_POROUS_Z(n, ib)});
}

void Porous_SetResistance(std::int32_t n, double V) {
  PorousStore& p = porous_store;
  const std::int32_t ib = Current_Block();
  if (p.resType_POROUS(n, ib) == 2) return;
  Loss_FromCurve(p.ResCurve_POROUS, p.NResCurve_POROUS(n, ib), n, ib, V, p.thick_POROUS(n, ib), p.cFlt_POROUS(n, ib),
                 p.kFlt_POROUS(n, ib));
}

}  // namespace solver
