#include "flow/flow_arrays.hpp"

#include "flow/pressure_low_part.hpp"
#include "marking/two_dimensional.hpp"
#include "numkit/ic13_kernels.hpp"

namespace solver::flow {

BlockArrays Block_Arrays(std::int32_t ib) {
  const GridBlock& g = grid();
  BlockArrays a;
  a.ib = ib;
  a.N = {g.Ni[ib], g.Nj[ib], g.Nk[ib]};
  a.parallel = linear::block_takes_teams(a.N[0], a.N[1], a.N[2]);
  a.two_d = Two_Dimensional(ib);
  a.idCell = IntField(IntArray::idCell, ib);
  a.idFace = {IntField(IntArray::idFaceX, ib), IntField(IntArray::idFaceY, ib), IntField(IntArray::idFaceZ, ib)};
  a.idTri = IntField(IntArray::idTri, ib);
  a.idGrdBlk = IntField(IntArray::idGrdBlk, ib);
  a.Flags = IntField(IntArray::Flags, ib);
  a.S = {1, a.idCell.row_stride(), a.idCell.plane_stride()};
  a.rho = Field(DoubleArray::rho, ib);
  a.p = Field(DoubleArray::p, ib);
  a.p_lo = Pressure_LowPart(ib, a.p.size());
  a.th = Field(DoubleArray::th, ib);
  a.mu = Field(DoubleArray::mu, ib);
  a.muG = Field(DoubleArray::mu_GAS, ib);
  a.tau = Field(DoubleArray::tau, ib);
  a.delta = Field(DoubleArray::delta, ib);
  a.delta_r = Field(DoubleArray::delta_r, ib);
  a.delta_p = Field(DoubleArray::delta_p, ib);
  a.RHS_bb = Field(DoubleArray::RHS_bb, ib);
  a.vel = {Field(DoubleArray::u, ib), Field(DoubleArray::v, ib), Field(DoubleArray::w, ib)};
  a.dvel = {Field(DoubleArray::delta_u, ib), Field(DoubleArray::delta_v, ib), Field(DoubleArray::delta_w, ib)};
  a.star = {Field(DoubleArray::u_prev, ib), Field(DoubleArray::v_prev, ib), Field(DoubleArray::w_prev, ib)};
  a.start = {Field(DoubleArray::bwh, ib), Field(DoubleArray::bsh, ib), Field(DoubleArray::buh, ib)};
  a.dd = {Field(DoubleArray::dd_u, ib), Field(DoubleArray::dd_v, ib), Field(DoubleArray::dd_w, ib)};
  a.stress = {Field(DoubleArray::stressX, ib), Field(DoubleArray::stressY, ib), Field(DoubleArray::stressZ, ib)};
  const BlockMetrics& m = g.metrics[ib];
  a.m = &m;
  a.h = {&m.dx, &m.dy, &m.dz};
  a.rh = {&m.rdx, &m.rdy, &m.rdz};
  a.hc = {&m.dxc, &m.dyc, &m.dzc};
  a.rhc = {&m.rdxc, &m.rdyc, &m.rdzc};
  a.c = {&m.xc, &m.yc, &m.zc};
  a.f = {&m.x, &m.y, &m.z};
  return a;
}

}  // namespace solver::flow
