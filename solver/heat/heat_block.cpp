#include "heat/heat_block.hpp"

#include <algorithm>

#include "codes/code_word.hpp"
#include "elements/mass_sources.hpp"
#include "elements/medium_density.hpp"
#include "elements/regions.hpp"
#include "elements/table_lookup.hpp"
#include "elements/zonal_lists.hpp"
#include "marking/block_axes.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver::heat {

std::int32_t Block_Count() { return grid().NBlocks; }

void Make_Current(std::int32_t ib) {
  grid().CurBlock = ib;
  Select_Block(ib);
}

bool Block_Passive(std::int32_t ib) {
  const ZonalTables& z = zonal();
  const bool passive_record = z.GrdBlk.contains(ib) && z.GrdBlk[ib].grid_type() == GridType::passive;
  return task().SolvePass == 1 ? passive_record : !passive_record;
}

HeatBlock HeatBlock::current() {
  const GridBlock& g = grid();
  HeatBlock h;
  h.ib = g.CurBlock;
  h.ni = g.Ni[h.ib];
  h.nj = g.Nj[h.ib];
  h.nk = g.Nk[h.ib];
  h.cell = IntField(IntArray::idCell);
  h.code = h.cell.data();
  h.view = Field(DoubleArray::th);
  h.rho = Field(DoubleArray::rho).data();
  h.th = h.view.data();
  h.lam = Field(DoubleArray::lam).data();
  h.mu_gas = Field(DoubleArray::mu_GAS).data();
  h.aph = Field(DoubleArray::aph).data();
  h.rhs = Field(DoubleArray::RHS_bb).data();
  const BlockMetrics& m = g.metrics[h.ib];
  const std::ptrdiff_t sj = h.view.row_stride(), sk = h.view.plane_stride();
  const PoolReal* u = Field(DoubleArray::u).data();
  const PoolReal* v = Field(DoubleArray::v).data();
  const PoolReal* w = Field(DoubleArray::w).data();
  struct Names {
    IntArray face;
    DoubleArray lam_lin, lam_p, stress, heat_pl, hi, lo, cond, conv;
  };
  const std::array<Names, 3> names = {
      Names{IntArray::idFaceX, DoubleArray::lam_lin_X, DoubleArray::lam_l_X_p, DoubleArray::stressX, DoubleArray::heatPL_X,
            DoubleArray::aeh, DoubleArray::awh, DoubleArray::cond_X, DoubleArray::conv_X},
      Names{IntArray::idFaceY, DoubleArray::lam_lin_Y, DoubleArray::lam_l_Y_p, DoubleArray::stressY, DoubleArray::heatPL_Y,
            DoubleArray::anh, DoubleArray::ash, DoubleArray::cond_Y, DoubleArray::conv_Y},
      Names{IntArray::idFaceZ, DoubleArray::lam_lin_Z, DoubleArray::lam_l_Z_p, DoubleArray::stressZ, DoubleArray::heatPL_Z,
            DoubleArray::auh, DoubleArray::adh, DoubleArray::cond_Z, DoubleArray::conv_Z}};
  for (int d = 1; d <= 3; ++d) {
    AxisArrays& x = h.axis[static_cast<std::size_t>(d - 1)];
    const Names& nm = names[static_cast<std::size_t>(d - 1)];
    x.dir = d;
    x.n = d == 1 ? h.ni : d == 2 ? h.nj : h.nk;
    x.stride = d == 1 ? 1 : d == 2 ? sj : sk;
    x.on_parent_lo = Side_OnParent(h.ib, Low_Side(d)) != 0;
    x.on_parent_hi = Side_OnParent(h.ib, High_Side(d)) != 0;
    x.face = IntField(nm.face).data();
    x.vel = d == 1 ? u : d == 2 ? v : w;
    x.lam_lin = Field(nm.lam_lin).data();
    x.lam_p = Field(nm.lam_p).data();
    x.stress = Field(nm.stress).data();
    x.heat_pl = Field(nm.heat_pl).data();
    x.a_hi = Field(nm.hi).data();
    x.a_lo = Field(nm.lo).data();
    x.cond = Field(nm.cond).data();
    x.conv = Field(nm.conv).data();
    x.t1 = d == 1 ? v : u;
    x.s1 = d == 1 ? sj : 1;
    x.t2 = d == 3 ? v : w;
    x.s2 = d == 3 ? sj : sk;
    x.d = d == 1 ? &m.dx : d == 2 ? &m.dy : &m.dz;
    x.rd = d == 1 ? &m.rdx : d == 2 ? &m.rdy : &m.rdz;
    x.face_lo = 2 * (d - 1);
    x.face_hi = 2 * (d - 1) + 1;
  }
  return h;
}

void Gradient_Weights(const AxisArrays& x, int m, int t, bool derv3, double& gF, double& gC, double& gN) {
  if (!derv3) {
    gF = -2.0;
    gC = 2.0;
    gN = 0.0;
    return;
  }
  const int inward = t == 0 ? m + 1 : m - 1;
  const double w = (*x.d)[m];
  const double n = inward >= 0 && inward <= x.n + 1 ? (*x.d)[inward] : w;
  gF = -2.0 * (n + 3.0 * w) / (n + 2.0 * w);
  gC = 2.0 * (n + 2.0 * w) / (w + n);
  gN = -2.0 * w * w / ((n + 2.0 * w) * (w + n));
}

MediumCp::MediumCp() : single_(grid().N_REGION[Current_Block()] <= 0), main_(single_ ? Medium_CpMain() : 0.0) {}

double MediumCp::region(const std::array<int, 3>& ijk) { return Region_Cp(ijk[0], ijk[1], ijk[2]); }

double Face_Area(const HeatBlock& h, int d, int a, int b) {
  const BlockMetrics& m = grid().metrics[h.ib];
  return d == 1 ? m.dy[a] * m.dz[b] : d == 2 ? m.dx[a] * m.dz[b] : m.dx[a] * m.dy[b];
}

void Add_MsrcHeat(std::int32_t e, std::int32_t ib, double heat) {
  double& sum = mass_sources().QTotal_MSRC(e, ib);
#pragma omp atomic
  sum += heat;
}

FaceContext Face_Context(std::int32_t ib, int d) {
  const TaskParams& t = task();
  FaceContext c;
  c.ib = ib;
  c.dir = d;
  c.T_ref = t.T_ref;
  c.wall_functions = t.turbul && t.WallFunctions;
  c.Pr_t = t.Pr_t;
  c.Cp_ref = Medium_CpMain();
  c.radiation = t.Radiation;
  c.vacuum = t.medium() == MediumType::vacuum;
  c.extr_near = t.bExtr3 ? 1.5 : 1.0;
  c.extr_far = t.bExtr3 ? -0.5 : 0.0;
  return c;
}

void Clear_BlockArrays(std::initializer_list<PoolReal*> arrays) {
  For_BlockShares([&](std::int64_t lo, std::int64_t hi) {
    for (PoolReal* a : arrays) std::fill(a + lo, a + hi, PoolReal{0});
  });
}

void Clear_BlockPlanes(std::initializer_list<PoolReal*> arrays, std::int64_t count) {
  const GridBlock& g = grid();
  const bool team = linear::block_takes_teams(g.Ni[g.CurBlock], g.Nj[g.CurBlock], g.Nk[g.CurBlock]);
  const int parts = team ? linear::region_team() : 1;
  linear::parallel_for(team, 0, parts - 1, [&](int part) {
    const std::int64_t lo = count * part / parts, hi = count * (part + 1) / parts;
    for (PoolReal* a : arrays) std::fill(a + lo, a + hi, PoolReal{0});
  });
}

void Copy_BlockArray(const PoolReal* from, PoolReal* to) {
  For_BlockShares([&](std::int64_t lo, std::int64_t hi) { std::copy(from + lo, from + hi, to + lo); });
}

}  // namespace solver::heat
