#include "heat/milu.hpp"

#include <omp.h>

#include <algorithm>

#include "numkit/line_locks.hpp"
#include "state/array_pools.hpp"
#include "state/line_lock_table.hpp"

namespace solver::heat {

void PRECONDMILU() {
  const PoolView d = Field(DoubleArray::bph), lw = Field(DoubleArray::bwh), ls = Field(DoubleArray::bsh),
                 lb = Field(DoubleArray::buh);
  const ConstPoolView ap = Field(DoubleArray::aph), aw = Field(DoubleArray::awh), ae = Field(DoubleArray::aeh),
                      as = Field(DoubleArray::ash), an = Field(DoubleArray::anh), ab = Field(DoubleArray::adh),
                      at = Field(DoubleArray::auh);
  const int ni = d.ni(), nj = d.nj(), nk = d.nk();
  std::fill_n(d.data(), d.size(), PoolReal(1));
  for (const PoolView* l : {&lw, &ls, &lb}) std::fill_n(l->data(), l->size(), PoolReal(0));
  auto upper = [&](int i, int j, int k) { return double(ae(i, j, k)) + an(i, j, k) + at(i, j, k); };
  linear::LineLocks& locks = line_locks_covering(nj, nk);
  const bool parallel = static_cast<long>(ni) * nj * nk >= 4096;
#pragma omp parallel if (parallel)
  {
    linear::pipelined_sweep(locks, nj, nk, linear::Sweep::forward, [](int j) { return j; }, [&](int j, int k) {
      for (int i = 1; i <= ni; ++i) {
        const double w = double(aw(i, j, k)) / d(i - 1, j, k);
        const double s = double(as(i, j, k)) / d(i, j - 1, k);
        const double b = double(ab(i, j, k)) / d(i, j, k - 1);
        lw(i, j, k) = static_cast<PoolReal>(w);
        ls(i, j, k) = static_cast<PoolReal>(s);
        lb(i, j, k) = static_cast<PoolReal>(b);
        d(i, j, k) = static_cast<PoolReal>(double(ap(i, j, k)) - w * upper(i - 1, j, k) - s * upper(i, j - 1, k) -
                                           b * upper(i, j, k - 1));
      }
    });
  }
}

}  // namespace solver::heat
