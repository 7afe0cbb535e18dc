#include "heat/assembly.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "codes/code_word.hpp"
#include "core/numeric_constants.hpp"
#include "core/run_module.hpp"
#include "elements/element_lists.hpp"
#include "elements/gauges.hpp"
#include "elements/medium_density.hpp"
#include "elements/porous.hpp"
#include "elements/solids.hpp"
#include "elements/table_lookup.hpp"
#include "errors/console.hpp"
#include "heat/cell_box.hpp"
#include "heat/compact_models.hpp"
#include "heat/directional_coefficients.hpp"
#include "heat/dissipation.hpp"
#include "heat/heat_block.hpp"
#include "heat/heat_state.hpp"
#include "heat/line_marks.hpp"
#include "heat/one_layer_form.hpp"
#include "heat/porous_coefficients.hpp"
#include "heat/zonal_terms.hpp"
#include "marking/block_axes.hpp"
#include "marking/diagnostic_file.hpp"
#include "numkit/fortran_format.hpp"
#include "numkit/team_regions.hpp"
#include "properties/conductivity.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "systems/velocity_divergence.hpp"

namespace solver::heat {
namespace {

constexpr double kDominance = 2e-14;
constexpr double kGasConstant = 8314.34;  // J/(kmol K)

RunModule<HeatState> g_state;

double medium_cp() { return Medium_CpMain(); }

// The rows the stages add to, and the solves' vectors they read before writing: BiCGStab's ph
// (delta_w) and sh (work_z) at the ghosts, ICCG's start (delta) and z (work_z). The solves write
// their other vectors whole first (work_r, work_rb, work_g, delta_u, delta_v), which stay as
// the last user left them.
void clear_system(const HeatBlock& h) {
  const auto at = [](DoubleArray a) { return Field(a).data(); };
  if (!System_GhostPlanesUnread(h.ib)) {
    Clear_BlockArrays({at(DoubleArray::thScale), at(DoubleArray::aph), at(DoubleArray::awh), at(DoubleArray::aeh),
                       at(DoubleArray::ash), at(DoubleArray::anh), at(DoubleArray::adh), at(DoubleArray::auh),
                       at(DoubleArray::RHS_bb), at(DoubleArray::work_z), at(DoubleArray::delta_w),
                       at(DoubleArray::delta)});
    return;
  }
  // The ghost planes across the layer are two thirds of a one-layer block's arrays.
  const std::int64_t plane = h.view.plane_stride();
  const auto inner = [&](DoubleArray a) { return Field(a).data() + plane; };
  Clear_BlockPlanes({inner(DoubleArray::thScale), inner(DoubleArray::aph), inner(DoubleArray::awh),
                     inner(DoubleArray::aeh), inner(DoubleArray::ash), inner(DoubleArray::anh),
                     inner(DoubleArray::adh), inner(DoubleArray::auh), inner(DoubleArray::RHS_bb)},
                    plane * h.nk);
  Clear_BlockArrays({at(DoubleArray::work_z), at(DoubleArray::delta_w), at(DoubleArray::delta)});
}

// Whether rows of plain fluid cells take their cell terms row by row (Set_FluidCellRows).
bool fluid_cell_rows = true;

// Fluid cells: sources, pseudo time step and scale, then the three fluid directions. The cell
// loop reaches its arrays by one position a cell, which every array of the block shares.
void Coef_GAS(const HeatBlock& h) {
  const TaskParams& t = task();
  const BlockMetrics& m = grid().metrics[h.ib];
  const PoolReal* const lam_gas = Field(DoubleArray::lam_GAS).data();
  const PoolReal* const src = Field(DoubleArray::heat_src).data();
  const PoolReal* const rho = Field(DoubleArray::rho).data();
  const PoolReal* const u = Field(DoubleArray::u).data();
  const PoolReal* const v = Field(DoubleArray::v).data();
  const PoolReal* const w = Field(DoubleArray::w).data();
  PoolReal* const rhs = Field(DoubleArray::RHS_bb).data();
  PoolReal* const tau = Field(DoubleArray::tau).data();
  PoolReal* const scale = Field(DoubleArray::thScale).data();
  const std::int64_t sj = h.view.row_stride(), sk = h.view.plane_stride();
  const double TS = TempScaleBlk(), SF = t.HeatTauFactor, cp = medium_cp();
  const double vscale = std::max(t.V_scale, 1e-3);  // an unset velocity scale must not scale by infinity
  // The scale's first two quotients are the block's, formed once (in the same order).
  const double flow_scale = t.BlockDiag / vscale / TS;
  const auto cell_terms = [&](int i, int j, int k) {
    const std::int64_t p = h.at(i, j, k);
    if (h.code[p] != 0) {
      rhs[p] = 0;
      return;
    }
    rhs[p] = static_cast<PoolReal>(double(rhs[p]) - t.P_gas_rate - src[p]);
    const double D = double(rho[p]) * cp;
    const double Lmax = std::max({m.dx[i], m.dy[j], m.dz[k]});
    const double E = Lmax * Lmax * D / lam_gas[p];
    if (t.Only_Heat) {
      scale[p] = static_cast<PoolReal>(E / TS / D);
      if (t.steady) tau[p] = static_cast<PoolReal>(E * SF);
    } else {
      scale[p] = static_cast<PoolReal>(flow_scale / D);
      if (t.steady) {
        const double a = double(u[p - 1]) + u[p], b = double(v[p - sj]) + v[p], c = double(w[p - sk]) + w[p];
        const double F = 0.5 * std::sqrt(a * a + b * b + c * c);
        tau[p] = static_cast<PoolReal>(std::max(Lmax / std::max(1e-6, F), E) * SF);
      }
    }
  };
  // A row of plain fluid cells takes the same branch at every cell: its loop vectorises (the
  // cells' divisions and square roots were most of the cost), the same operations in the same
  // order.
  const auto fluid_row = [&](int j, int k) {
    const std::int64_t row = h.at(0, j, k);
    PoolReal *const r = rhs + row, *const sc = scale + row, *const tt = tau + row;
    const PoolReal *const s = src + row, *const rh = rho + row, *const lam = lam_gas + row;
    const PoolReal *const uu = u + row, *const vv = v + row, *const ww = w + row;
    const double* const dx = m.dx.data() - m.dx.lower();
    const double dyj = m.dy[j], dzk = m.dz[k], P = t.P_gas_rate;
    const bool only_heat = t.Only_Heat, steady = t.steady;
#pragma omp simd
    for (int i = 1; i <= h.ni; ++i) {
      r[i] = static_cast<PoolReal>(double(r[i]) - P - s[i]);
      const double D = double(rh[i]) * cp;
      const double Lmax = std::max({dx[i], dyj, dzk});
      const double E = Lmax * Lmax * D / lam[i];
      if (only_heat) {
        sc[i] = static_cast<PoolReal>(E / TS / D);
        if (steady) tt[i] = static_cast<PoolReal>(E * SF);
      } else {
        sc[i] = static_cast<PoolReal>(flow_scale / D);
        if (steady) {
          const double a = double(uu[i - 1]) + uu[i], b = double(vv[i - sj]) + vv[i], c = double(ww[i - sk]) + ww[i];
          const double F = 0.5 * std::sqrt(a * a + b * b + c * c);
          tt[i] = static_cast<PoolReal>(std::max(Lmax / std::max(1e-6, F), E) * SF);
        }
      }
    }
  };
  const bool team = static_cast<std::int64_t>(h.ni) * h.nj * h.nk >= linear::min_parallel_cells();
  linear::parallel_for(team, 1, h.nk, [&](int k) {
    for (int j = 1; j <= h.nj; ++j) {
      const std::int32_t* const code = h.code + h.at(0, j, k);
      if (fluid_cell_rows && std::all_of(code + 1, code + h.ni + 1, [](std::int32_t c) { return c == 0; })) {
        fluid_row(j, k);
        continue;
      }
      for (int i = 1; i <= h.ni; ++i) cell_terms(i, j, k);
    }
  });
  if (t.SolvePass != 1) return;
  const int axes = Fluid_LayerFree(h.ib) ? 2 : 3;
  const LineMarks marks(Field(DoubleArray::bph));  // bph is free until the factor
  for (int d = 1; d <= axes; ++d) Fluid_AxisCoefs(h, d, marks);
}

// Solid cells: the pseudo time step and scale of every conducting body, its sources, then the
// three solid directions.
void Coef_HeatDir(const HeatBlock& h) {
  const TaskParams& t = task();
  const SolidStore& st = solids();
  const BlockMetrics& m = grid().metrics[h.ib];
  const ConstPoolView th = Field(DoubleArray::th), src = Field(DoubleArray::heat_src);
  const PoolView rhs = Field(DoubleArray::RHS_bb), tau = Field(DoubleArray::tau), scale = Field(DoubleArray::thScale);
  for (std::int32_t e = 2; e <= grid().N_VOLEL[h.ib]; ++e) {
    const VolElem& v = VolElemList(e, h.ib);
    if (v.kind != kVolSolid || st.nonConj_SOLID(v.elem, h.ib)) continue;
    const std::int32_t n = v.elem;
    const double L = std::max({m.x[v.iEnd] - m.x[v.iBeg - 1], m.y[v.jEnd] - m.y[v.jBeg - 1], m.z[v.kEnd] - m.z[v.kBeg - 1]});
    // The body's largest density and specific heat of its tables.
    const double C = Table_ColumnMax(st.rhoTbl_SOLID, st.NrhoTbl_SOLID(n, h.ib), n, h.ib, 2) *
                     Table_ColumnMax(st.CTbl_SOLID, st.NCTbl_SOLID(n, h.ib), n, h.ib, 2);
    double d = 0.0;
    for (int k = v.kBeg; k <= v.kEnd; ++k)
      for (int j = v.jBeg; j <= v.jEnd; ++j)
        for (int i = v.iBeg; i <= v.iEnd; ++i) d = std::max(d, std::abs(double(th(i, j, k))));
    const double K = Solid_MaxLam(n);
    if (d < 1e-5) d = (!t.ReadFields && run_state().RunPass <= 1) ? 6.0 : TempScaleBlk();
    if (C <= 0.0 || K <= 0.0) continue;
    const double B = L * L * C / K;
    for (int k = v.kBeg; k <= v.kEnd; ++k)
      for (int j = v.jBeg; j <= v.jEnd; ++j)
        for (int i = v.iBeg; i <= v.iEnd; ++i) {
          scale(i, j, k) = static_cast<PoolReal>(B / d / C);
          if (t.steady) tau(i, j, k) = static_cast<PoolReal>(B * 100.0 * t.HeatTauFactor);
        }
  }
  // The sources of the conducting bodies' cells: only the box of the solid cells holds any.
  const CellBox solid_cells = Solid_CellBox(h);
  For_BoxCells(h, solid_cells, [&](int i, int j, int k) {
    const CodeWord c = h.cell(i, j, k);
    if (Code_Kind(c) == kCellSolid && !st.nonConj_SOLID(Code_Index(c), h.ib))
      rhs(i, j, k) = static_cast<PoolReal>(double(rhs(i, j, k)) - src(i, j, k));
  });
  for (int d = 1; d <= 3; ++d) Solid_AxisCoefs(h, d, solid_cells);
}

// A cell of a nested block's first or last layer on a side inside its parent (an overlap side)
// whose boundary face is a block-interface face (kind 11). On a side that lies on the parent's
// boundary the layer is the block's own and is solved.
bool on_interface_layer(const HeatBlock& h, int i, int j, int k) {
  if (h.ib == 1) return false;
  const int c[3] = {i, j, k};
  for (int d = 0; d < 3; ++d) {
    const AxisArrays& x = h.axis[static_cast<std::size_t>(d)];
    const std::int64_t p = h.at(i, j, k);
    if (c[d] == 1 && Side_Overlap(h.ib, Low_Side(d + 1)) != 0 && Code_Kind(x.face[p - x.stride]) == kFaceInterface)
      return true;
    if (c[d] == x.n && Side_Overlap(h.ib, High_Side(d + 1)) != 0 && Code_Kind(x.face[p]) == kFaceInterface)
      return true;
  }
  return false;
}

// The storage terms and the division by heat capacity of a steady row of plain fluid cells
// (every code 0) of block 1, without dissipation: the general path's operations on every cell in
// its order, the shortened step chosen by a select, so that the row's loops vectorise (its
// divisions were most of the cells' cost). A cell no stage gave a row keeps its temperature, as
// there.
void steady_fluid_row(const HeatBlock& h, int j, int k, double cp) {
  const std::int64_t row = h.at(0, j, k);
  const int ni = h.ni;
  auto at = [row](DoubleArray a) { return Field(a).data() + row; };
  PoolReal *const aph = at(DoubleArray::aph), *const rhs = at(DoubleArray::RHS_bb), *const tau = at(DoubleArray::tau),
                   *const scale = at(DoubleArray::thScale);
  const PoolReal *const rho = at(DoubleArray::rho), *const th = at(DoubleArray::th);
  PoolReal *const aw = at(DoubleArray::awh), *const ae = at(DoubleArray::aeh), *const as = at(DoubleArray::ash),
                   *const an = at(DoubleArray::anh), *const ad = at(DoubleArray::adh), *const au = at(DoubleArray::auh);
#pragma omp simd
  for (int i = 1; i <= ni; ++i) {
    const double C = double(rho[i]) * cp;
    const double S = tau[i];
    double D = double(aph[i]) + C / S;
    double A = D;
    A += aw[i];
    A += ae[i];
    A += as[i];
    A += an[i];
    A += ad[i];
    A += au[i];
    const double gap = std::abs(A - C / S);
    const bool shorter = A < kDominance && gap > TinyReal;
    const double S2 = shorter ? 0.5 * C / (shorter ? gap : 1.0) : S;
    if (shorter) D = D - C / S + C / S2;
    tau[i] = shorter ? static_cast<PoolReal>(S2) : tau[i];
    aph[i] = static_cast<PoolReal>(D);
    rhs[i] = static_cast<PoolReal>(double(th[i]) * C / S2 - double(rhs[i]));
  }
  for (int i = 1; i <= ni; ++i)
    if (aph[i] == 0 && aw[i] == 0 && ae[i] == 0 && as[i] == 0 && an[i] == 0 && ad[i] == 0 && au[i] == 0) {
      aph[i] = 1;
      rhs[i] = th[i];
    }
#pragma omp simd
  for (int i = 1; i <= ni; ++i) {
    aph[i] = static_cast<PoolReal>(aph[i] / cp);
    aw[i] = static_cast<PoolReal>(aw[i] / cp);
    ae[i] = static_cast<PoolReal>(ae[i] / cp);
    as[i] = static_cast<PoolReal>(as[i] / cp);
    an[i] = static_cast<PoolReal>(an[i] / cp);
    ad[i] = static_cast<PoolReal>(ad[i] / cp);
    au[i] = static_cast<PoolReal>(au[i] / cp);
    rhs[i] = static_cast<PoolReal>(rhs[i] / cp);
    scale[i] = static_cast<PoolReal>(scale[i] * cp);
  }
}

// Storage terms by cell kind, then the division by heat capacity. The rows are reached by one
// position p a cell, which every array of the block shares.
void Assemble_HeatCells(const HeatBlock& h) {
  const TaskParams& t = task();
  const SolidStore& st = solids();
  const PorousStore& ps = porous();
  const PoolReal* const th = Field(DoubleArray::th).data();
  const PoolReal* const rho = Field(DoubleArray::rho).data();
  const PoolReal* const delta_r = Field(DoubleArray::delta_r).data();
  PoolReal* const aph = Field(DoubleArray::aph).data();
  PoolReal* const rhs = Field(DoubleArray::RHS_bb).data();
  PoolReal* const tau = Field(DoubleArray::tau).data();
  PoolReal* const scale = Field(DoubleArray::thScale).data();
  const std::array<PoolReal*, 6> nb = {Field(DoubleArray::awh).data(), Field(DoubleArray::aeh).data(),
                                       Field(DoubleArray::ash).data(), Field(DoubleArray::anh).data(),
                                       Field(DoubleArray::adh).data(), Field(DoubleArray::auh).data()};
  const double cp = medium_cp();
  // Transient ideal gas: the velocity divergence of every cell for its expansion term.
  const bool expansion = !t.steady && t.medium() == MediumType::gas && t.MM_GAS > 0.0;
  const PoolView div = Field(DoubleArray::delta);
  if (expansion) CALC_DIVV(Flow_Faces(h.ib), div);
  const bool dissipation = heat_state().ViscousHeating;
  auto storage = [&](int i, int j, int k) {
    const std::int64_t p = h.at(i, j, k);
    if (!t.steady) tau[p] = static_cast<PoolReal>(t.Tau);
    const CodeWord c = h.code[p];
    const std::int32_t kind = Code_Kind(c), n = Code_Index(c);
    const double T = th[p];
    auto hold = [&](bool clear_neighbours) {
      aph[p] = 1;
      if (clear_neighbours)
        for (PoolReal* a : nb) a[p] = 0;
      rhs[p] = static_cast<PoolReal>(T);
    };
    if (c == 0) {
      const double C = double(rho[p]) * cp;
      double S = tau[p], S2 = S;
      double D = double(aph[p]) + C / S;
      if (t.steady) {
        double A = D;
        for (const PoolReal* a : nb) A += a[p];
        if (A < kDominance && std::abs(A - C / S) > TinyReal) {
          S2 = 0.5 * C / std::abs(A - C / S);
          tau[p] = static_cast<PoolReal>(S2);
          D = D - C / S + C / S2;
        }
      } else {
        if (const double dr = double(delta_r[p]) * cp / S; dr > 0.0) D += dr;
        // An expanding ideal gas cools by its pressure work (taken implicitly).
        if (const double e = double(rho[p]) * kGasConstant / t.MM_GAS * div(i, j, k); expansion && e > 0.0)
          D += e;
      }
      aph[p] = static_cast<PoolReal>(D);
      rhs[p] = static_cast<PoolReal>(T * C / S2 - double(rhs[p]));
    } else if (kind == kCellSolid) {
      if (st.nonConj_SOLID(n, h.ib)) {
        hold(true);
      } else if (t.steady || Solid_TypeOf(st.type_SOLID(n, h.ib)) != 4) {
        const double C = Solid_Cp(n, T) * Solid_Density(n, T);
        aph[p] = static_cast<PoolReal>(double(aph[p]) + C / tau[p]);
        rhs[p] = static_cast<PoolReal>(C * T / tau[p] - double(rhs[p]));
      } else {
        rhs[p] = -rhs[p];
      }
    } else if (kind == kCellPorous) {
      if (ps.nonConj_POROUS(n, h.ib)) {
        hold(true);
      } else {
        const double kpp = ps.kpp_POROUS(n, h.ib);
        const double C = Porous_Cp(n, T) * (1.0 - kpp) * Porous_Density(n, T) + cp * kpp * rho[p];
        aph[p] = static_cast<PoolReal>(double(aph[p]) + C / tau[p]);
        rhs[p] = static_cast<PoolReal>(C * T / tau[p] - double(rhs[p]));
      }
    } else if (kind == kCellCovered) {
      hold(true);
    }
    if (dissipation && kind != kCellSolid)
      rhs[p] = static_cast<PoolReal>(double(rhs[p]) + Calc_Dissipation(h, i, j, k, Dissipation_Viscosity(p)));
    if (on_interface_layer(h, i, j, k)) {
      // The overlap layer of a nested block keeps the value the zonal exchange gave it.
      hold(true);
      return;
    }
    if (kind != kCellCovered && aph[p] == 0) {
      // A cell no stage gave a row (the outer layer of a nested block until the interface
      // terms are built): it keeps its temperature rather than leave the system singular.
      bool empty = true;
      for (const PoolReal* a : nb) empty = empty && a[p] == 0;
      if (empty) hold(false);
    }
  };
  const CapacityFactors capacity;
  auto divide = [&](int i, int j, int k) {
    const std::int64_t p = h.at(i, j, k);
    const CodeWord c = h.code[p];
    double H = 1.0;
    if (Code_Kind(c) == kCellSolid && Solid_TypeOf(st.type_SOLID(Code_Index(c), h.ib)) == 4) return;
    if (!capacity.at(p, H)) return;
    aph[p] = static_cast<PoolReal>(aph[p] / H);
    for (PoolReal* a : nb) a[p] = static_cast<PoolReal>(a[p] / H);
    rhs[p] = static_cast<PoolReal>(rhs[p] / H);
    scale[p] = static_cast<PoolReal>(scale[p] * H);
  };
  // Both act on the cell's own row alone: without compact models, whose terms come between
  // them, one sweep does both.
  if (grid().N_DELPHI[h.ib] < 1) {
    // Each cell's terms read and write its own entries alone: a row of plain fluid cells may
    // take them all at once.
    const bool fluid_rows = fluid_cell_rows && t.steady && !dissipation && h.ib == 1;
    const bool team = static_cast<std::int64_t>(h.ni) * h.nj * h.nk >= linear::min_parallel_cells();
    linear::parallel_for(team, 1, h.nk, [&](int k) {
      for (int j = 1; j <= h.nj; ++j) {
        const std::int32_t* const code = h.code + h.at(0, j, k);
        if (fluid_rows && std::all_of(code + 1, code + h.ni + 1, [](std::int32_t c) { return c == 0; })) {
          steady_fluid_row(h, j, k, cp);
          continue;
        }
        for (int i = 1; i <= h.ni; ++i) {
          storage(i, j, k);
          divide(i, j, k);
        }
      }
    });
  } else {
    For_BlockCells(h, storage);
    Assemble_Delphi();
    For_BlockCells(h, divide);
  }
  Scale_ZonalCoefs(ZonalScale::Capacity);
}

void for_active(void (*step)(const HeatBlock&)) {
  For_ActiveBlocks([&] { step(HeatBlock::current()); });
}

}  // namespace

HeatState& heat_state() { return g_state; }

CapacityFactors::CapacityFactors()
    : ib_(grid().CurBlock), cell_(IntField(IntArray::idCell)), th_(Field(DoubleArray::th)), cp_(medium_cp()) {}

bool CapacityFactors::at(int i, int j, int k, double& H) const { return at(cell_.index(i, j, k), H); }

bool CapacityFactors::at(std::int64_t p, double& H) const {
  const CodeWord c = cell_.data()[p];
  const std::int32_t kind = Code_Kind(c), n = Code_Index(c);
  if (c == 0) {
    H = cp_;
  } else if (kind == kCellSolid) {
    if (solids().nonConj_SOLID(n, ib_)) return false;
    const double T = th_.data()[p];
    H = Solid_Cp(n, T) * Solid_Density(n, T);
  } else if (kind == kCellPorous) {
    if (porous().nonConj_POROUS(n, ib_)) return false;
    H = cp_;
  } else if (kind == kCellCovered) {
    return false;
  } else {
    H = 1.0;
  }
  return true;
}

bool Capacity_Factor(int i, int j, int k, double& H) { return CapacityFactors().at(i, j, k, H); }

void Assemble_Heat() {
  const TaskParams& t = task();
  if (t.steady) {
    // Written piece by piece: the field fits a short string, the line would not.
    const std::string sf = textio::E(t.HeatTauFactor, 15, 5);
    console() << "  SF:" << sf << '\n';
    if (t.printFields && t.cmd.verbose) listing() << "  SF:" << sf << '\n';
  }
  For_ActiveBlocks([&] {
    const HeatBlock h = HeatBlock::current();
    clear_system(h);
    Clear_DelphiFaces();
    if (t.medium() != MediumType::vacuum) Coef_GAS(h);
    Coef_HeatDir(h);
    Coef_PVR(h);
  });
  For_ActiveBlocks([] { Assemble_HeatIface(); });
  for_active(Assemble_HeatCells);
}

void Set_FluidCellRows(bool on) { fluid_cell_rows = on; }

void Scale_HeatRows() {
  const HeatBlock h = HeatBlock::current();
  const BlockMetrics& m = grid().metrics[h.ib];
  const CapacityFactors capacity;
  const std::array<PoolView, 7> a = {Field(DoubleArray::aph), Field(DoubleArray::awh), Field(DoubleArray::aeh),
                                     Field(DoubleArray::ash), Field(DoubleArray::anh), Field(DoubleArray::adh),
                                     Field(DoubleArray::auh)};
  for (int k = 1; k <= h.nk; ++k)
    for (int j = 1; j <= h.nj; ++j)
      for (int i = 1; i <= h.ni; ++i) {
        double H = 0.0;
        if (!capacity.at(i, j, k, H)) continue;
        const double V = m.dx[i] * m.dy[j] * m.dz[k] * H;
        for (const PoolView& f : a) f(i, j, k) = static_cast<PoolReal>(f(i, j, k) * V);
      }
  // Cyclic sides of block 1: the ghost layer beyond each side carries the mirror of the first
  // cell's coefficient toward it, where the symmetric solvers read the wrap-around term.
  if (h.ib == 1) {
    const CyclicStore& cy = cyclics();
    const PoolView aw = a[1], ae = a[2], as = a[3], an = a[4], ad = a[5], au = a[6];
    if (cy.periodicX)
      for (int k = 1; k <= h.nk; ++k)
        for (int j = 1; j <= h.nj; ++j) {
          ae(0, j, k) = aw(1, j, k);
          aw(h.ni + 1, j, k) = ae(h.ni, j, k);
        }
    if (cy.periodicY)
      for (int k = 1; k <= h.nk; ++k)
        for (int i = 1; i <= h.ni; ++i) {
          an(i, 0, k) = as(i, 1, k);
          as(i, h.nj + 1, k) = an(i, h.nj, k);
        }
    if (cy.periodicZ)
      for (int j = 1; j <= h.nj; ++j)
        for (int i = 1; i <= h.ni; ++i) {
          au(i, j, 0) = ad(i, j, 1);
          ad(i, j, h.nk + 1) = au(i, j, h.nk);
        }
  }
  Scale_ZonalCoefs(ZonalScale::Volume);
}

void Scale_HeatRhs() {
  const HeatBlock h = HeatBlock::current();
  const BlockMetrics& m = grid().metrics[h.ib];
  const PoolView rhs = Field(DoubleArray::RHS_bb);
  const CapacityFactors capacity;
  for (int k = 1; k <= h.nk; ++k)
    for (int j = 1; j <= h.nj; ++j)
      for (int i = 1; i <= h.ni; ++i) {
        double H = 0.0;
        if (!capacity.at(i, j, k, H)) continue;
        rhs(i, j, k) = static_cast<PoolReal>(rhs(i, j, k) * (H * m.dx[i] * m.dy[j] * m.dz[k]));
      }
}

bool Check_HeatSymmetry() {
  const HeatBlock h = HeatBlock::current();
  const ConstPoolView aw = Field(DoubleArray::awh), ae = Field(DoubleArray::aeh), as = Field(DoubleArray::ash),
                      an = Field(DoubleArray::anh), ad = Field(DoubleArray::adh), au = Field(DoubleArray::auh);
  // Float storage rounds each coefficient on its own: compare to that precision.
  const double limit = sizeof(PoolReal) == 4 ? 1e-6 : kDominance;
  for (int k = 1; k <= h.nk; ++k)
    for (int j = 1; j <= h.nj; ++j)
      for (int i = 1; i <= h.ni; ++i) {
        const struct {
          char axis;
          double A, B;
        } pairs[] = {{'x', ae(i, j, k), aw(i + 1, j, k)}, {'y', an(i, j, k), as(i, j + 1, k)},
                     {'z', au(i, j, k), ad(i, j, k + 1)}};
        for (const auto& p : pairs) {
          double d = std::abs(p.A - p.B);
          if (std::abs(p.A) > kDominance) d /= std::abs(p.A);
          if (d > limit) {
            Diag_Line(std::string(" ") + p.axis + textio::I(i, 6) + textio::I(j, 6) + textio::I(k, 6) +
                      textio::E(p.B, 16, 8) + textio::E(p.A, 16, 8));
            return false;
          }
        }
      }
  return true;
}

}  // namespace solver::heat
