#include "heat/milu.hpp"

#include <omp.h>

#include <algorithm>

#include "elements/gauges.hpp"
#include "linear/ghost_layer.hpp"
#include "linear/one_layer_form.hpp"
#include "numkit/ilu_kernels.hpp"
#include "numkit/line_locks.hpp"
#include "numkit/team_regions.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/line_lock_table.hpp"

namespace solver::heat {

void PRECONDMILU(double fill_share) {
  const PoolView d = Field(DoubleArray::bph), lw = Field(DoubleArray::bwh), ls = Field(DoubleArray::bsh),
                 lb = Field(DoubleArray::buh);
  const ConstPoolView ap = Field(DoubleArray::aph), aw = Field(DoubleArray::awh), ae = Field(DoubleArray::aeh),
                      as = Field(DoubleArray::ash), an = Field(DoubleArray::anh), ab = Field(DoubleArray::adh),
                      at = Field(DoubleArray::auh);
  const int ni = d.ni(), nj = d.nj(), nk = d.nk();
  // A one layer coupling nothing across it is factored five-point: its b entries and the layer's
  // part of the upper sums vanish.
  const bool across = !(linear::OneLayerForm() && linear::couples_nothing_across_layer<PoolReal>(ab, at));
  // The sweep below writes every interior cell of the factor (the five-point one all but the b
  // entries): only the rest is set here, pivot 1 and no lower factor.
  linear::fill_ghost_layer(d, PoolReal(1));
  for (const PoolView* l : {&lw, &ls}) linear::fill_ghost_layer(*l, PoolReal(0));
  if (across) linear::fill_ghost_layer(lb, PoolReal(0));
  else std::fill_n(lb.data(), lb.size(), PoolReal(0));
  // Each lower factor meets the upper row of its neighbour: the entry toward the cell itself is
  // the plain factor's, the others are the fill-in, of which fill_share goes on the pivot.
  const double f = fill_share;
  auto from_west = [&](int i, int j, int k) { return double(ae(i, j, k)) + f * (double(an(i, j, k)) + at(i, j, k)); };
  auto from_south = [&](int i, int j, int k) { return double(an(i, j, k)) + f * (double(ae(i, j, k)) + at(i, j, k)); };
  auto from_below = [&](int i, int j, int k) { return double(at(i, j, k)) + f * (double(ae(i, j, k)) + an(i, j, k)); };
  auto from_west_in_layer = [&](int i, int j, int k) { return double(ae(i, j, k)) + f * double(an(i, j, k)); };
  auto from_south_in_layer = [&](int i, int j, int k) { return double(an(i, j, k)) + f * double(ae(i, j, k)); };
  // Block 1's couplings across its cyclic sides leave the factor (the solvers apply the
  // wrap-around themselves): the first cell of a periodic axis takes no lower factor toward the
  // ghost layer and no fill-in from it. The couplings of the last cell toward the ghost layer
  // enter only the pivots of that layer, which are not factored.
  const CyclicStore& cy = cyclics();
  const bool block1 = grid().CurBlock == 1;
  const bool open_x = !(block1 && cy.periodicX), open_y = !(block1 && cy.periodicY), open_z = !(block1 && cy.periodicZ);
  linear::LineLocks& locks = line_locks_covering(nj, nk);
  const bool parallel = static_cast<std::int64_t>(ni) * nj * nk >= linear::min_parallel_cells();
  linear::parallel_region(parallel, [&] {
    // A line needs of the plane before only its own pivots: runs of lines kept by each thread.
    linear::blocked_sweep(locks, nj, nk, linear::Sweep::forward, [&](int j, int k) {
      if (!across) {
        for (int i = 1; i <= ni; ++i) {
          const double w = i > 1 || open_x ? double(aw(i, j, k)) / d(i - 1, j, k) : 0.0;
          const double s = j > 1 || open_y ? double(as(i, j, k)) / d(i, j - 1, k) : 0.0;
          lw(i, j, k) = static_cast<PoolReal>(w);
          ls(i, j, k) = static_cast<PoolReal>(s);
          d(i, j, k) = static_cast<PoolReal>(double(ap(i, j, k)) - w * from_west_in_layer(i - 1, j, k) -
                                             s * from_south_in_layer(i, j - 1, k));
        }
        return;
      }
      for (int i = 1; i <= ni; ++i) {
        const double w = i > 1 || open_x ? double(aw(i, j, k)) / d(i - 1, j, k) : 0.0;
        const double s = j > 1 || open_y ? double(as(i, j, k)) / d(i, j - 1, k) : 0.0;
        const double b = k > 1 || open_z ? double(ab(i, j, k)) / d(i, j, k - 1) : 0.0;
        lw(i, j, k) = static_cast<PoolReal>(w);
        ls(i, j, k) = static_cast<PoolReal>(s);
        lb(i, j, k) = static_cast<PoolReal>(b);
        d(i, j, k) = static_cast<PoolReal>(double(ap(i, j, k)) - w * from_west(i - 1, j, k) -
                                           s * from_south(i, j - 1, k) - b * from_below(i, j, k - 1));
      }
    });
  });
}

}  // namespace solver::heat
