#include "elements/vents.hpp"

#include "elements/loss_coefficient.hpp"
#include "elements/table_lookup.hpp"
#include "state/grid_block.hpp"

namespace solver {
namespace {
VentStore vent_store;
}

VentStore& vents() { return vent_store; }

void AllocateVents() {
  Allocate_Kind(vent_store, "Sbr AllocateVents", Kind_Sizes(grid().MaxN_VENT), RamStop::ErrorStop42);
}

void Vent_SetLossCoef(std::int32_t n, double V) {
  VentStore& s = vent_store;
  const std::int32_t ib = Current_Block();
  const std::int32_t type = s.type_VENT(n, ib);
  if (type != 0 && type != 1) return;
  Loss_FromCurve(s.ResCurve_VENT, s.NResCurve_VENT(n, ib), n, ib, V, s.h_VENT(n, ib), s.cFlt_VENT(n, ib),
                 s.kFlt_VENT(n, ib));
}

}  // namespace solver
