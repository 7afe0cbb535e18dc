#include "listing/plane_geometry.hpp"

namespace solver {

PlaneGeometry::PlaneGeometry(PlaneAxis axis) : axis_(axis), block_(grid().CurBlock) {
  const GridBlock& g = grid();
  const int ni = g.Ni[block_], nj = g.Nj[block_], nk = g.Nk[block_];
  switch (axis_) {
    case PlaneAxis::X: layers_ = ni, columns_ = nj, rows_ = nk; break;
    case PlaneAxis::Y: layers_ = nj, columns_ = ni, rows_ = nk; break;
    case PlaneAxis::Z: layers_ = nk, columns_ = ni, rows_ = nj; break;
  }
}

double PlaneGeometry::face(int n) const {
  const BlockMetrics& m = grid().metrics[block_];
  return axis_ == PlaneAxis::X ? m.x[n] : axis_ == PlaneAxis::Y ? m.y[n] : m.z[n];
}

double PlaneGeometry::centre(int n) const {
  const BlockMetrics& m = grid().metrics[block_];
  return axis_ == PlaneAxis::X ? m.xc[n] : axis_ == PlaneAxis::Y ? m.yc[n] : m.zc[n];
}

}  // namespace solver
