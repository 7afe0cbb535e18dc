#include "fields/field_gather.hpp"

#include "fields/restart_elements.hpp"
#include "marking/wall_table.hpp"
#include "media/moist_air.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/radiation_tables.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

// The value of the first point of a (temperature, value) table.
double first_value(const std::vector<double>& pairs) { return pairs.size() >= 2 ? pairs[1] : 0.0; }

StoredGrid gather_grid(std::int32_t ib) {
  const GridBlock& g = grid();
  const BlockMetrics& m = g.metrics[ib];
  StoredGrid s{g.Ni[ib], g.Nj[ib], g.Nk[ib], {}, {}, {}};
  std::vector<double>* out[3] = {&s.x, &s.y, &s.z};
  const OffsetVector<double>* axis[3] = {&m.x, &m.y, &m.z};
  const std::int32_t n[3] = {s.Ni, s.Nj, s.Nk};
  for (int d = 0; d < 3; ++d)
    for (long i = 0; i <= n[d] + 1; ++i) out[d]->push_back(axis[d]->contains(i) ? (*axis[d])[i] : 0.0);
  return s;
}

}  // namespace

StoredParams Gather_StoredParams() {
  const TaskParams& t = task();
  const RunState& r = run_state();
  StoredParams p;
  auto& e = p.entry;
  const double values[kParamEntries + 1] = {
      0, kStoredTaskVersion,
      /* 2*/ double(t.Siunit), double(t.ReadFields), double(t.writeFields), double(t.printFields),
      double(t.preGraphics), double(t.AdvDiag), double(t.Only_Dyn), double(t.Only_Heat),
      /*10*/ double(t.Rad_Model), t.Patch_Size_Ext, t.Patch_Size_Int, t.Demp_Rad, double(t.mediumType),
      double(t.MIter), double(t.SolState), t.MIterHeatBlk, t.Time_Mult,
      /*19*/ double(t.SaveFrqn), double(t.CheckMethod), t.ConvergPrec, t.IntIterPrec, t.Prec_heat,
      double(t.ThreeDim), double(t.steady), 0.0, t.StopTime,
      /*28*/ t.Tau, t.CurNum_0, t.CurNum_1, double(t.CurItr_0), double(t.CurItr_1), double(t.tauLocal),
      double(t.second), double(t.bDerv3), double(t.bExtr3),
      /*37*/ double(t.Project), double(t.implPredict), t.Demp_Fan, t.B_mult, t.V_scale, t.MM_GAS,
      double(t.Euken), t.d_stolk, t.param_pf,
      /*46*/ first_value(t.mu_FLUID), first_value(t.lam_FLUID), moist_air().Cp_ref, 0.0, first_value(t.Rho_FLUID),
      t.P_gas, t.P_gas_rate, t.T_ref, t.th_inf,
      /*55*/ t.g_x, t.g_y, t.g_z, double(t.TurbModel), t.Pr_t, t.Turb_AM_C, t.Turb_kM_C, t.Demp_Sec,
      t.Turb_level, t.HeatTauFactor,
      /*65*/ r.ModelTime, double(r.IterCount)};
  for (int n = 1; n <= kParamEntries; ++n) e[static_cast<std::size_t>(n)] = values[n];
  return p;
}

void Write_Fields() {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  FieldBlockRecord rec;
  rec.ib = ib;
  rec.grid = gather_grid(ib);
  rec.elements = Gather_StoredElements(ib);
  rec.params = Gather_StoredParams();
  const DoubleArray order[kFileFieldCount] = {
      DoubleArray::p,        DoubleArray::delta_r, DoubleArray::u,      DoubleArray::v,      DoubleArray::w,
      DoubleArray::th,       DoubleArray::tu,      DoubleArray::distance, DoubleArray::rho,  DoubleArray::cond_X,
      DoubleArray::cond_Y,   DoubleArray::cond_Z,  DoubleArray::conv_X, DoubleArray::conv_Y, DoubleArray::conv_Z,
      DoubleArray::delta_p};
  for (int f = 0; f < kFileFieldCount; ++f) rec.fields[static_cast<std::size_t>(f)] = Field(order[f], ib).span();

  WallTable& wt = wall_table();
  if (wt.blocks.contains(ib)) {
    BlockWalls& w = wt.blocks[ib];
    rec.wall_index = w.index;
    const auto n = static_cast<std::size_t>(w.Tw.size());
    if (n > 0) {
      rec.Tw = {&w.Tw[1], n};
      rec.Sc = {&w.Sc[1], n};
      rec.Sp = {&w.Sp[1], n};
    }
  }
  std::vector<std::int32_t> zeros;
  if (rec.wall_index.empty()) {  // no wall table: a block without wall entries
    zeros.assign(rec.fields[0].size(), 0);
    rec.wall_index = zeros;
  }

  // Radiation matrix of radiation model 2, first index fastest.
  std::vector<double> rad;
  SquareMatrix& m = radiation_tables().RadMatrix;
  if (ib == g.NBlocks && uses_view_factors(task().rad_model()) && m.n > 0) {
    rad.reserve(m.values.size());
    for (std::int32_t j = 1; j <= m.n; ++j)
      for (std::int32_t i = 1; i <= m.n; ++i) rad.push_back(m(i, j));
  }
  Write_FieldBlock(rec, g.NBlocks, task().RunTitle, rad);
}

}  // namespace solver
