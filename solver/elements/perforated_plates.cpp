#include "elements/perforated_plates.hpp"

#include "elements/loss_coefficient.hpp"
#include "elements/table_lookup.hpp"
#include "state/grid_block.hpp"

namespace solver {
namespace {
PerfStore perf_store;
}

PerfStore& perfs() { return perf_store; }

void AllocatePerfs() {
  Allocate_Kind(perf_store, "Sbr AllocatePerfs", Kind_Sizes(grid().MaxN_PERF), RamStop::ErrorStop42);
}

void Perf_SetLossCoef(std::int32_t n, double V) {
  PerfStore& p = perf_store;
  const std::int32_t ib = Current_Block();
  const std::int32_t type = p.type_PERF(n, ib);
  if (type != 0 && type != 1) return;
  Loss_FromCurve(p.ResCurve_PERF, p.NResCurve_PERF(n, ib), n, ib, V, p.h_PERF(n, ib), p.cFlt_PERF(n, ib),
                 p.kFlt_PERF(n, ib));
}

}  // namespace solver
