#include "elements/element_lists.hpp"
#include "fields/grid_interpolation.hpp"
#include "heat/passive_grid.hpp"
#include "heat/passive_transfer.hpp"
#include "marking/block_axes.hpp"
#include "marking/wall_table.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"

namespace solver {
namespace {

// Block src's temperature at a point, from its cell-centred th.
class SourceTemperature {
 public:
  explicit SourceTemperature(std::int32_t src)
      : axes_(Passive_BlockAxes(src)), th_(Field(DoubleArray::th, src).span()) {}
  double at(double x, double y, double z) const { return Interp_PointValue(th_, kCellCentred, x, y, z, axes_); }

 private:
  BlockGridAxes axes_;
  std::span<const PoolReal> th_;
};

}  // namespace

void Interp_NearSolidTh(std::int32_t src, PoolView th) {
  const GridBlock& g = grid();
  const std::int32_t cur = g.CurBlock;
  const BlockMetrics& m = g.metrics[cur];
  const SourceTemperature source(src);
  auto take = [&](int i, int j, int k) { th(i, j, k) = source.at(m.xc[i], m.yc[j], m.zc[k]); };
  for (std::int32_t e = 2; e <= g.N_VOLEL[cur]; ++e) {
    const VolElem& b = VolElemList(e, cur);
    if (b.kind != kVolSolid) continue;
    Visit_BoxFaces(b, [&](const CellIndex&, int, const CellIndex& nb) { take(nb.i, nb.j, nb.k); });
  }
}

void Interp_BoundTw(std::int32_t src) {
  const GridBlock& g = grid();
  const std::int32_t cur = g.CurBlock;
  const BlockMetrics& m = g.metrics[cur];
  const int ni = g.Ni[cur], nj = g.Nj[cur], nk = g.Nk[cur];
  const SourceTemperature source(src);
  for (int j = 1; j <= nj; ++j)
    for (int k = 1; k <= nk; ++k) {
      Set_Tw(1, j, k, kFaceMinusX, source.at(m.x[0], m.yc[j], m.zc[k]));
      Set_Tw(ni, j, k, kFacePlusX, source.at(m.x[ni], m.yc[j], m.zc[k]));
    }
  for (int i = 1; i <= ni; ++i)
    for (int k = 1; k <= nk; ++k) {
      Set_Tw(i, 1, k, kFaceMinusY, source.at(m.xc[i], m.y[0], m.zc[k]));
      Set_Tw(i, nj, k, kFacePlusY, source.at(m.xc[i], m.y[nj], m.zc[k]));
    }
  for (int i = 1; i <= ni; ++i)
    for (int j = 1; j <= nj; ++j) {
      Set_Tw(i, j, 1, kFaceMinusZ, source.at(m.xc[i], m.yc[j], m.z[0]));
      Set_Tw(i, j, nk, kFacePlusZ, source.at(m.xc[i], m.yc[j], m.z[nk]));
    }
}

}  // namespace solver
