#include "systems/flow_faces.hpp"

#include <algorithm>
#include <cmath>

#include "marking/saved_fields.hpp"
#include "numkit/ic13_kernels.hpp"
#include "stores/hybrid_cells.hpp"

namespace solver {

FlowFaces Flow_Faces(std::int32_t ib) {
  const GridBlock& g = grid();
  FlowFaces v;
  v.ib = ib;
  v.N = {g.Ni[ib], g.Nj[ib], g.Nk[ib]};
  v.parallel = linear::block_takes_teams(v.N[0], v.N[1], v.N[2]);
  v.idCell = IntField(IntArray::idCell, ib);
  v.idTri = IntField(IntArray::idTri, ib);
  v.idFace = {IntField(IntArray::idFaceX, ib), IntField(IntArray::idFaceY, ib), IntField(IntArray::idFaceZ, ib)};
  v.S = {1, v.idCell.row_stride(), v.idCell.plane_stride()};
  v.vel = {Field(DoubleArray::u, ib), Field(DoubleArray::v, ib), Field(DoubleArray::w, ib)};
  v.m = &g.metrics[ib];
  return v;
}

bool Cut_Cells(std::int32_t ib) { return ib == 1 && hybrid_cells().NHybridCells > 0; }

void Hybrid_FaceFraction(std::int32_t ib, const BlockMetrics& m, int i, int j, int k, int face, double& f) {
  if (!Cut_Cells(ib)) return;
  const std::int32_t r = Find_HybridCell(1, i, j, k);
  if (r <= 0) return;
  const int axis = (face - 1) / 2;
  const double full = axis == 0 ? m.dy[j] * m.dz[k] : axis == 1 ? m.dz[k] * m.dx[i] : m.dx[i] * m.dy[j];
  const double area = hybrid_cells()(r).faceOpen[static_cast<std::size_t>(face - 1)];
  if (full > 0.0) f = std::min(f, std::fabs(area / full));
}

}  // namespace solver
