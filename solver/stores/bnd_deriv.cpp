#include "stores/bnd_deriv.hpp"

#include "state/grid_block.hpp"

namespace solver {
namespace {

using Coefficients = StoreArray<double, 3>;

struct DirectionArrays {
  Coefficients *A, *B, *C;
};

DirectionArrays arrays(int dir) {
  MetricsExtra& m = metrics_extra();
  switch (dir) {
    case 0:
      return {&m.C2X1, &m.C2X2, &m.C2X3};
    case 1:
      return {&m.C2Y1, &m.C2Y2, &m.C2Y3};
    default:
      return {&m.C2Z1, &m.C2Z2, &m.C2Z3};
  }
}

// Exact derivative at the face of the parabola through the face value and two cell centres,
// h1 the width of the cell at the face and h2 that of the next cell.
void parabola(const DirectionArrays& a, long i, int side, std::int32_t b, double h1, double h2) {
  (*a.A)(i, side, b) = -2.0 * (h2 + 3.0 * h1) / (h2 + 2.0 * h1);
  (*a.B)(i, side, b) = 2.0 * (h2 + 2.0 * h1) / (h2 + h1);
  (*a.C)(i, side, b) = -2.0 * h1 * h1 / ((h2 + 2.0 * h1) * (h2 + h1));
}


// The coefficient arrays come with the grid metrics; a run that skipped their allocation
// gets them here, sized for its blocks, instead of writing outside them.
void ensure_arrays() {
  const GridBlock& g = grid();
  const long counts[3] = {g.MaxNi1, g.MaxNj1, g.MaxNk1};
  for (int dir = 0; dir < 3; ++dir) {
    const DirectionArrays a = arrays(dir);
    for (Coefficients* c : {a.A, a.B, a.C})
      if (!c->exists() || c->upper(0) < counts[dir] || c->upper(2) < g.NBlocks)
        c->create({0L, 0L, 1L}, {counts[dir] + 1, 2L, static_cast<long>(g.NBlocks)}, 0.0);
  }
}

}  // namespace

double BndDerivA(int dir, long i, int s, std::int32_t b) { return (*arrays(dir).A)(i, s - 1, b); }
double BndDerivB(int dir, long i, int s, std::int32_t b) { return (*arrays(dir).B)(i, s - 1, b); }
double BndDerivC(int dir, long i, int s, std::int32_t b) { return (*arrays(dir).C)(i, s - 1, b); }
BndDerivArrays BndDeriv_Arrays(int dir) {
  const DirectionArrays a = arrays(dir);
  return {a.A, a.B, a.C};
}

BndDerivs BndDerivABC(int dir, long i, int s, std::int32_t b) {
  const DirectionArrays a = arrays(dir);
  return {(*a.A)(i, s - 1, b), (*a.B)(i, s - 1, b), (*a.C)(i, s - 1, b)};
}

void Fill_BndDeriv(bool second_order) {
  ensure_arrays();
  GridBlock& g = grid();
  for (std::int32_t b = 1; b <= g.NBlocks; ++b) {
    Select_Block(b);
    const BlockMetrics& m = g.metrics[b];
    const OffsetVector<double>* widths[3] = {&m.dx, &m.dy, &m.dz};
    const long counts[3] = {g.Ni[b], g.Nj[b], g.Nk[b]};
    for (int dir = 0; dir < 3; ++dir) {
      const long n = counts[dir];
      const auto& h = *widths[dir];
      const DirectionArrays a = arrays(dir);
      for (long i = 0; i <= n + 1; ++i)
        for (int side = 0; side < 2; ++side)
          for (Coefficients* c : {a.A, a.B, a.C}) (*c)(i, side, b) = 0.0;
      if (!second_order) {
        for (long i = 1; i <= n; ++i)
          for (int side = 0; side < 2; ++side) {
            (*a.A)(i, side, b) = -2.0;
            (*a.B)(i, side, b) = 2.0;
          }
      } else if (n == 1) {
        parabola(a, 1, 0, b, h[1], h[2]);
        parabola(a, 1, 1, b, h[1], h[0]);
      } else {
        for (long i = 1; i <= n - 1; ++i) parabola(a, i, 0, b, h[i], h[i + 1]);
        for (long i = 2; i <= n; ++i) parabola(a, i, 1, b, h[i], h[i - 1]);
      }
    }
  }
}

}  // namespace solver
