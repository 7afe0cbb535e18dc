// Small synthetic blocks for the marking tests: face coordinates 0..N per axis, ghost faces
// one cell width beyond, centres and widths derived as the grid reader derives them.
#pragma once

#include <cstdint>
#include <vector>

#include "blocks/grid_block.hpp"
#include "errors/error_stop.hpp"
#include "marking/grid_search.hpp"
#include "marking/marking_data.hpp"
#include "marking/zonal_lists.hpp"

namespace solver::testing_grid {

inline std::vector<double> Uniform(double lo, double hi, int n) {
  std::vector<double> f(static_cast<std::size_t>(n + 1));
  for (int i = 0; i <= n; ++i) f[static_cast<std::size_t>(i)] = lo + (hi - lo) * i / n;
  return f;
}

inline void Fill_Axis(OffsetVector<double>& F, OffsetVector<double>& C, OffsetVector<double>& W,
                      const std::vector<double>& faces) {
  const long n = static_cast<long>(faces.size()) - 1;
  F.assign(-1, n + 1);
  for (long i = 0; i <= n; ++i) F[i] = faces[static_cast<std::size_t>(i)];
  F[-1] = F[0] - (F[1] - F[0]);
  F[n + 1] = F[n] + (F[n] - F[n - 1]);
  C.assign(0, n + 1);
  W.assign(0, n + 1);
  for (long i = 0; i <= n + 1; ++i) {
    C[i] = 0.5 * (F[i - 1] + F[i]);
    W[i] = F[i] - F[i - 1];
  }
}

// Starts a grid of nblocks blocks with every table reset.
inline void Start_Grid(std::int32_t nblocks) {
  reset_grid();
  reset_marking();
  reset_zonal();
  reset_error_context();
  grid().NBlocks = nblocks;
  AllocateNumbers();
  Allocate_MarkingData();
  Allocate_ZonalTables(nblocks);
}

inline void Set_Block(std::int32_t b, const std::vector<double>& xs, const std::vector<double>& ys,
                      const std::vector<double>& zs) {
  GridBlock& g = grid();
  g.Ni[b] = static_cast<std::int32_t>(xs.size()) - 1;
  g.Nj[b] = static_cast<std::int32_t>(ys.size()) - 1;
  g.Nk[b] = static_cast<std::int32_t>(zs.size()) - 1;
  BlockMetrics& m = g.metrics[b];
  Fill_Axis(m.x, m.xc, m.dx, xs);
  Fill_Axis(m.y, m.yc, m.dy, ys);
  Fill_Axis(m.z, m.zc, m.dz, zs);
  g.BlockArrayLength[b] = static_cast<std::int64_t>(g.Ni[b] + 2) * (g.Nj[b] + 2) * (g.Nk[b] + 2);
}

}  // namespace solver::testing_grid
