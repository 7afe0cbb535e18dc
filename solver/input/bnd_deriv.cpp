#include "input/bnd_deriv.hpp"

#include "blocks/grid_block.hpp"

namespace solver {
namespace {

BndDerivTable table;

// Exact derivative at the face of the parabola through the face value and two cell centres,
// h1 the width of the cell at the face and h2 that of the next cell.
void parabola(BndDerivSide& side, long i, double h1, double h2) {
  side.A[i] = -2.0 * (h2 + 3.0 * h1) / (h2 + 2.0 * h1);
  side.B[i] = 2.0 * (h2 + 2.0 * h1) / (h2 + h1);
  side.C[i] = -2.0 * h1 * h1 / ((h2 + 2.0 * h1) * (h2 + h1));
}

}  // namespace

BndDerivTable& bnd_deriv() { return table; }

void reset_bnd_deriv() { table = BndDerivTable{}; }

void Fill_BndDeriv(bool second_order) {
  GridBlock& g = grid();
  table.block.assign(1, g.NBlocks);
  for (std::int32_t b = 1; b <= g.NBlocks; ++b) {
    Select_Block(b);
    const BlockMetrics& m = g.metrics[b];
    const OffsetVector<double>* widths[3] = {&m.dx, &m.dy, &m.dz};
    const long counts[3] = {g.Ni[b], g.Nj[b], g.Nk[b]};
    for (int dir = 0; dir < 3; ++dir) {
      const long n = counts[dir];
      const auto& h = *widths[dir];
      BndDerivAxis& axis = table.block[b][dir];
      for (BndDerivSide& side : axis.side)
        for (auto* v : {&side.A, &side.B, &side.C}) v->assign(0, n + 1, 0.0);
      BndDerivSide& low = axis.side[0];
      BndDerivSide& high = axis.side[1];
      if (!second_order) {
        for (long i = 1; i <= n; ++i)
          for (BndDerivSide* side : {&low, &high}) {
            side->A[i] = -2.0;
            side->B[i] = 2.0;
          }
      } else if (n == 1) {
        parabola(low, 1, h[1], h[2]);
        parabola(high, 1, h[1], h[0]);
      } else {
        for (long i = 1; i <= n - 1; ++i) parabola(low, i, h[i], h[i + 1]);
        for (long i = 2; i <= n; ++i) parabola(high, i, h[i], h[i - 1]);
      }
    }
  }
}

}  // namespace solver
