#include "flow/cyclic_copy.hpp"

#include <array>
#include <cmath>

#include "core/numeric_constants.hpp"
#include "elements/gauges.hpp"
#include "state/grid_block.hpp"
#include "state/model_codes.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

// Whether the current block wraps onto itself along axis a: block 1 always, a nested block
// only when it reaches from block 1's low face to its high face along a.
bool wraps(int a) {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  if (ib == 1) return true;
  const BlockMetrics& m = g.metrics[ib];
  const BlockMetrics& m1 = g.metrics[1];
  const OffsetVector<double>& f = a == 0 ? m.x : a == 1 ? m.y : m.z;
  const OffsetVector<double>& f1 = a == 0 ? m1.x : a == 1 ? m1.y : m1.z;
  const int n = a == 0 ? g.Ni[ib] : a == 1 ? g.Nj[ib] : g.Nk[ib];
  const int n1 = a == 0 ? g.Ni[1] : a == 1 ? g.Nj[1] : g.Nk[1];
  const double tol = CoordTol * (1.0 + std::fabs(f1[n1] - f1[0]));
  return std::fabs(f[0] - f1[0]) <= tol && std::fabs(f[n] - f1[n1]) <= tol;
}

}  // namespace

void Copy_CyclicField(int placement, PoolView field) {
  const CyclicStore& cy = cyclics();
  const std::array<bool, 3> periodic = {cy.periodicX, cy.periodicY, cy.periodicZ};
  const std::array<int, 3> N = {field.ni(), field.nj(), field.nk()};
  for (int a = 0; a < 3; ++a) {
    if (!periodic[a] || !wraps(a)) continue;
    const bool cell = placement == 1;
    if (!cell && placement != a + 2) continue;
    const int b1 = (a + 1) % 3, b2 = (a + 2) % 3;
    for (int q = 1; q <= N[b2]; ++q)
      for (int p = 1; p <= N[b1]; ++p) {
        std::array<int, 3> ghost{}, last{}, other{}, first{};
        ghost[a] = 0, last[a] = N[a], other[a] = N[a] + 1, first[a] = 1;
        for (auto* c : {&ghost, &last, &other, &first}) (*c)[b1] = p, (*c)[b2] = q;
        field(ghost[0], ghost[1], ghost[2]) = field(last[0], last[1], last[2]);
        if (cell) field(other[0], other[1], other[2]) = field(first[0], first[1], first[2]);
      }
  }
}

void Copy_Cyclic() {
  const TaskParams& t = task();
  if (t.Only_Heat) return;
  Copy_CyclicField(1, Field(DoubleArray::rho));
  Copy_CyclicField(2, Field(DoubleArray::u));
  Copy_CyclicField(3, Field(DoubleArray::v));
  Copy_CyclicField(4, Field(DoubleArray::w));
  if (t.turbul) {
    Copy_CyclicField(1, Field(DoubleArray::mu));
    if (t.TurbModel >= 2) Copy_CyclicField(1, Field(DoubleArray::tu));
  }
}

}  // namespace solver
