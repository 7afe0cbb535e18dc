#include "elements/solids.hpp"

#include <algorithm>

#include "blocks/grid_block.hpp"
#include "elements/table_lookup.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "input/task_params.hpp"
#include "textio/fortran_format.hpp"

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
  switch (dir) {
    case 1: return s.lam_SOLID_X(n, ib);
    case 2: return s.lam_SOLID_Y(n, ib);
    case 3: return s.lam_SOLID_Z(n, ib);
    default:
      console_line(" Incorrect dir in GetLamSolid" + textio::I(dir, 12));
      Error_Stop(43);
      return 0.0;
  }
}

double Solid_MaxLam(std::int32_t n) {
  const SolidStore& s = solid_store;
  const std::int32_t ib = Current_Block();
  if (s.isLamTbl_SOLID(n, ib)) {
    const long points = std::min<long>(s.NlamTbl_SOLID(n, ib), s.lamTbl_SOLID.extent(2));
    // An empty table has no conductivity: 0, never the most negative real.
    double largest = 0.0;
    for (long k = 1; k <= points; ++k)
      largest = k == 1 ? s.lamTbl_SOLID(n, 2, k, ib) : std::max(largest, s.lamTbl_SOLID(n, 2, k, ib));
    return largest;
  }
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
