// Test support: one or more blocks with given face coordinates, metrics filled as the grid
// reader does, pools numbered, allocated and addressed.
#pragma once

#include <vector>

#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver::testing {

struct AxisFaces {
  std::vector<double> x, y, z;  // faces 0..N per axis
};

inline void fill_axis(OffsetVector<double>& f, OffsetVector<double>& c, OffsetVector<double>& w,
                      const std::vector<double>& faces) {
  const long n = static_cast<long>(faces.size()) - 1;
  f.assign(-1, n + 1);
  for (long i = 0; i <= n; ++i) f[i] = faces[static_cast<std::size_t>(i)];
  f[-1] = 2 * f[0] - f[1];  // mirrored ghost faces
  f[n + 1] = 2 * f[n] - f[n - 1];
  c.assign(0, n + 1);
  w.assign(0, n + 1);
  for (long i = 0; i <= n + 1; ++i) {
    c[i] = 0.5 * (f[i - 1] + f[i]);
    w[i] = f[i] - f[i - 1];
  }
}

inline void make_pooled_blocks(const std::vector<AxisFaces>& blocks) {
  reset_grid();
  reset_pools();
  GridBlock& g = grid();
  g.NBlocks = static_cast<std::int32_t>(blocks.size());
  AllocateNumbers();
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    const AxisFaces& a = blocks[static_cast<std::size_t>(ib - 1)];
    g.Ni[ib] = static_cast<std::int32_t>(a.x.size()) - 1;
    g.Nj[ib] = static_cast<std::int32_t>(a.y.size()) - 1;
    g.Nk[ib] = static_cast<std::int32_t>(a.z.size()) - 1;
    BlockMetrics& m = g.metrics[ib];
    fill_axis(m.x, m.xc, m.dx, a.x);
    fill_axis(m.y, m.yc, m.dy, a.y);
    fill_axis(m.z, m.zc, m.dz, a.z);
  }
  Number_FieldArrays();
  Calc_PoolSizes();
  Allocate_Pools();
  Make_Ptrs();
  g.CurBlock = 1;
  Select_Block(1);
}

}  // namespace solver::testing
