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
  // (Each of a neighbour's rows e, n, t at its position i.)
  auto from_west = [f](const PoolReal* e, const PoolReal* n, const PoolReal* t, int i) {
    return double(e[i]) + f * (double(n[i]) + t[i]);
  };
  auto from_south = [f](const PoolReal* e, const PoolReal* n, const PoolReal* t, int i) {
    return double(n[i]) + f * (double(e[i]) + t[i]);
  };
  auto from_below = [f](const PoolReal* e, const PoolReal* n, const PoolReal* t, int i) {
    return double(t[i]) + f * (double(e[i]) + n[i]);
  };
  auto from_west_in_layer = [f](const PoolReal* e, const PoolReal* n, int i) {
    return double(e[i]) + f * double(n[i]);
  };
  auto from_south_in_layer = [f](const PoolReal* e, const PoolReal* n, int i) {
    return double(n[i]) + f * double(e[i]);
  };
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
      // The rows the line reads, once a line: by the views' indices cell by cell, each array's
      // offset was formed again for every access.
      const PoolReal *apr = ap.row(j, k), *awr = aw.row(j, k), *asr = as.row(j, k), *abr = ab.row(j, k);
      const PoolReal *ae_w = ae.row(j, k), *an_w = an.row(j, k), *at_w = at.row(j, k);
      const PoolReal *ae_s = ae.row(j - 1, k), *an_s = an.row(j - 1, k), *at_s = at.row(j - 1, k);
      const PoolReal *ae_b = ae.row(j, k - 1), *an_b = an.row(j, k - 1), *at_b = at.row(j, k - 1);
      const PoolReal *d_s = d.row(j - 1, k), *d_b = d.row(j, k - 1);
      PoolReal *dr = d.row(j, k), *lwr = lw.row(j, k), *lsr = ls.row(j, k), *lbr = lb.row(j, k);
      const bool south = j > 1 || open_y, below = k > 1 || open_z;
      if (!across) {
        for (int i = 1; i <= ni; ++i) {
          const double w = i > 1 || open_x ? double(awr[i]) / dr[i - 1] : 0.0;
          const double s = south ? double(asr[i]) / d_s[i] : 0.0;
          lwr[i] = static_cast<PoolReal>(w);
          lsr[i] = static_cast<PoolReal>(s);
          dr[i] = static_cast<PoolReal>(double(apr[i]) - w * from_west_in_layer(ae_w, an_w, i - 1) -
                                        s * from_south_in_layer(ae_s, an_s, i));
        }
        return;
      }
      for (int i = 1; i <= ni; ++i) {
        const double w = i > 1 || open_x ? double(awr[i]) / dr[i - 1] : 0.0;
        const double s = south ? double(asr[i]) / d_s[i] : 0.0;
        const double b = below ? double(abr[i]) / d_b[i] : 0.0;
        lwr[i] = static_cast<PoolReal>(w);
        lsr[i] = static_cast<PoolReal>(s);
        lbr[i] = static_cast<PoolReal>(b);
        dr[i] = static_cast<PoolReal>(double(apr[i]) - w * from_west(ae_w, an_w, at_w, i - 1) -
                                      s * from_south(ae_s, an_s, at_s, i) - b * from_below(ae_b, an_b, at_b, i));
      }
    });
  });
}

}  // namespace solver::heat
