// Courant-number statistics of a transient step: the largest cell Courant number with its
// place, the volume-weighted mean, and the fluid volume in five bands relative to the largest.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "codes/code_word.hpp"
#include "core/numeric_constants.hpp"
#include "errors/console.hpp"
#include "numkit/fortran_format.hpp"
#include "properties/active_blocks.hpp"
#include "properties/time_step.hpp"
#include "state/array_pools.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

// Calls visit(C, volume, x, y, z) for every fluid or porous interior cell of every active block,
// blocks in order, then i, j, k (k innermost).
template <class Visit>
void for_courant_cells(double step, Visit&& visit) {
  GridBlock& g = grid();
  const std::int32_t caller = g.CurBlock;
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    if (!Block_IsActive(ib)) continue;
    Select_Block(ib);
    const BlockMetrics& m = g.metrics[ib];
    const auto u = Field(DoubleArray::u, ib), v = Field(DoubleArray::v, ib), w = Field(DoubleArray::w, ib);
    const auto cell = IntField(IntArray::idCell, ib);
    for (int i = 1; i <= g.Ni[ib]; ++i)
      for (int j = 1; j <= g.Nj[ib]; ++j)
        for (int k = 1; k <= g.Nk[ib]; ++k) {
          const std::int32_t kind = Code_Kind(cell(i, j, k));
          if (kind != kCellFluid && kind != kCellPorous) continue;
          const double cx = std::fabs(0.5 * (double(u(i - 1, j, k)) + double(u(i, j, k)))) * step / m.dx[i];
          const double cy = std::fabs(0.5 * (double(v(i, j - 1, k)) + double(v(i, j, k)))) * step / m.dy[j];
          const double cz = std::fabs(0.5 * (double(w(i, j, k - 1)) + double(w(i, j, k)))) * step / m.dz[k];
          visit(std::max(cx, std::max(cy, cz)), m.dx[i] * m.dy[j] * m.dz[k], m.xc[i], m.yc[j], m.zc[k]);
        }
  }
  if (caller >= 1 && caller <= g.NBlocks) Select_Block(caller);
}

}  // namespace

void Print_CFL() {
  const double step = time_step_state().StepFactor;  // the time step of this transient pass
  double volume = 0.0, weighted = 0.0, cmax = 0.0;
  std::array<double, 3> at{0.0, 0.0, 0.0};
  for_courant_cells(step, [&](double c, double dv, double x, double y, double z) {
    if (c > cmax) {
      cmax = c;
      at = {x, y, z};
    }
    volume += dv;
    weighted += dv * c;
  });
  if (volume < TinyReal) return;
  std::array<double, 5> band{};
  for_courant_cells(step, [&](double c, double dv, double, double, double) {
    const int b = c > 0.8 * cmax ? 4 : c > 0.6 * cmax ? 3 : c > 0.4 * cmax ? 2 : c > 0.2 * cmax ? 1 : 0;
    band[static_cast<std::size_t>(b)] += dv;
  });
  using textio::E;
  using textio::F;
  // Built in buffers that keep their room from pass to pass: no heap allocation per time step.
  static thread_local std::string first, second;
  first.assign("  CFL (max (x,y,z), avr):");
  first += E(cmax, 10, 2);
  first += "  (";
  first += E(at[0], 10, 2);
  first += ',';
  first += E(at[1], 10, 2);
  first += ',';
  first += E(at[2], 10, 2);
  first += ')';
  first += E(weighted / volume, 10, 2);
  second.assign("  CFL (5 distr, %):");
  for (const double b : band) second += F(b / volume * 100.0, 5, 1);
  if (task().printFields) listing() << '\n' << first << '\n' << second << '\n';
  console_line("");
  console_line(first);
  console_line(second);
}

}  // namespace solver
