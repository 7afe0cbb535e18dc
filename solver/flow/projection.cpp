#include "core/numeric_constants.hpp"
#include "flow/projection.hpp"
#include "numkit/team_regions.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "core/run_module.hpp"
#include "element-input/input_state.hpp"
#include "elements/gauges.hpp"
#include "elements/regions.hpp"
#include "elements/zonal_lists.hpp"
#include "errors/error_stop.hpp"
#include "flow/face_couplings.hpp"
#include "flow/flow_kernels_detail.hpp"
#include "flow/implicit_stage.hpp"
#include "flow/predictor_kernels.hpp"
#include "flow/pressure_low_part.hpp"
#include "flow/projection_rows.hpp"
#include "linear/amg_params.hpp"
#include "systems/pool_systems.hpp"
#include "systems/pressure_matrix.hpp"
#include "systems/region_cg.hpp"
#include "systems/region_handover.hpp"
#include "marking/marking_data.hpp"
#include "marking/saved_fields.hpp"
#include "marking/zonal_cells.hpp"
#include "properties/residual_measure.hpp"
#include "properties/time_step.hpp"
#include "state/control_table.hpp"
#include "state/grid_metrics.hpp"
#include "state/profile_timers.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"

namespace solver::flow {
namespace {

RunModule<RegionLevels> levels_state;
RegionLevels& region_levels() { return levels_state; }

bool block_active(std::int32_t ib) {
  const ZonalTables& z = zonal();
  return !(z.GrdBlk.contains(ib) && z.GrdBlk[ib].grid_type() == GridType::passive);
}

template <typename Step>
void for_active_blocks(Step step) {
  GridBlock& g = grid();
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    if (!block_active(ib)) continue;
    g.CurBlock = ib;
    Select_Block(ib);
    step(Block_Arrays(ib));
  }
}

std::int32_t closed_region_of(const BlockArrays& A, int i, int j, int k) {
  const MarkingData& md = marking();
  if (md.NClosedRegions <= 1) return 1;
  if (!md.RegionOfCell.contains(A.ib) || md.RegionOfCell[A.ib].empty()) return 0;
  return md.RegionOfCell[A.ib][static_cast<std::size_t>((i - 1) + A.N[0] * ((j - 1) + static_cast<std::int64_t>(A.N[1]) * (k - 1)))];
}

// The pressure solve stops on an absolute measure of the mass imbalance it leaves, not on one
// relative to the pass's own imbalance. What it leaves drives the next pass's momentum
// right-hand sides, so the residuals settle at a level set by the inner precision: on a fine
// section (a laminar channel of 21 cells across) that level lies above twice the convergence
// precision, the tightening below never comes and the run goes to its iteration limit with the
// flow long solved. The residuals are therefore watched over windows of passes: when a window's
// smallest residual is not clearly below the previous window's, the inner precision is
// tightened a step, down to kFinestInnerPrec.
constexpr std::int32_t kStallWindow = 50;
constexpr double kStallProgress = 0.5;  // a window must at least halve the smallest residual
constexpr double kFinestInnerPrec = 1e-6;

struct StallWatch {
  std::int32_t last_iter = -1, window_start = 0;
  double window_min = std::numeric_limits<double>::infinity();
  double previous_min = std::numeric_limits<double>::infinity();
};
RunModule<StallWatch> stall_state;

// True once per window that made too little progress; fed once per outer iteration.
bool residuals_stalled(double R, std::int32_t iter) {
  StallWatch& w = stall_state;
  if (iter == w.last_iter) return false;
  if (w.last_iter < 0) w.window_start = iter;
  w.last_iter = iter;
  w.window_min = std::min(w.window_min, R);
  if (iter - w.window_start + 1 < kStallWindow) return false;
  const bool stalled = std::isfinite(w.previous_min) && !(w.window_min < kStallProgress * w.previous_min);
  w.previous_min = w.window_min;
  w.window_min = std::numeric_limits<double>::infinity();
  w.window_start = iter + 1;
  return stalled;
}

void tighten_inner_precision() {
  TaskParams& t = task();
  if (!t.steady) return;
  const GridBlock& g = grid();
  double R = 0.0;
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib)
    for (int e = 1; e <= 4; ++e) R = std::max(R, std::fabs(control().MaxRHS(e, 1, ib)));
  // In solution state 3 the tighter precision waits for the elements' flow-tolerance iteration.
  const bool late = t.SolState == 3 && run_state().IterCount > element_input::input_state().FlowTolIter;
  if (t.IntIterPrec > 1e-5 && (R <= 2.0 * t.ConvergPrec || late)) t.IntIterPrec = 1e-5;
  if (!residuals_stalled(R, run_state().IterCount) || !(R > t.ConvergPrec)) return;
  if (t.IntIterPrec > kFinestInnerPrec) t.IntIterPrec = std::max(kFinestInnerPrec, std::min(1e-5, 0.1 * t.IntIterPrec));
  // A momentum residual that stalls within a few units of the pressure's rounding cannot fall
  // with the pressure in the pool's reals: from here on the pressure carries its low part.
  std::int32_t largest = 2;
  double Rm = -1.0;
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib)
    for (std::int32_t e = 2; e <= 4; ++e)
      if (std::fabs(control().MaxRHS(e, 1, ib)) > Rm) Rm = std::fabs(control().MaxRHS(e, 1, ib)), largest = e;
  if (!PressureLowPart_Engaged() && Rm > t.ConvergPrec && Rm <= kRoundingFloors * Residual_PressureRoundingFloor(largest))
    Engage_PressureLowPart();
}

Cg13Scales pressure_scales() {
  const TaskParams& t = task();
  Cg13Scales s;
  s.length = t.BlockDiag;
  s.velocity = t.V_scale;
  s.tau = t.steady ? std::max(time_step_state().StepFactor * cell_stats().meanSide, t.BlockDiag / t.V_scale) : t.Tau;
  return s;
}

void solve_region_groups(const BlockArrays& A) {
  const RegionGroups& rg = marking().groups[A.ib];
  const BlockMetrics& m = *A.m;
  const TaskParams& t = task();
  for (std::int32_t g = 1; g <= rg.nGroups; ++g) {
    const std::array<std::int32_t, 6>& box = rg.box[static_cast<std::size_t>(g - 1)];
    const std::int32_t nI = box[1] - box[0] + 2, nJ = box[3] - box[2] + 2, nK = box[5] - box[4] + 2;
    cg13_FR(A.ib, nI, nJ, nK, g, t.AdvDiag, run_state().IterCount,
            std::span<const double>(&m.dx[box[0] - 1], static_cast<std::size_t>(nI + 1)),
            std::span<const double>(&m.dy[box[2] - 1], static_cast<std::size_t>(nJ + 1)),
            std::span<const double>(&m.dz[box[4] - 1], static_cast<std::size_t>(nK + 1)), t.IntIterPrec, Step_Dt());
  }
  Setup_RegionMatrix(2);
}

}  // namespace

void Balance_ClosedRegions(const BlockArrays& A) {
  const MarkingData& md = marking();
  ClosedRegionSums& s = closed_region_sums();
  const std::int32_t nreg = std::max(md.NClosedRegions, 1);
  if (s.mass.size() < static_cast<std::size_t>(nreg + 1)) return;
  if (A.ib == 1) {
    for (std::int32_t n = 1; n <= nreg; ++n)
      if (s.count[static_cast<std::size_t>(n)] > 0) s.mass[static_cast<std::size_t>(n)] /= s.count[static_cast<std::size_t>(n)];
    if (!md.EnclosureSealed) s.mass[1] = 0.0;
  }
  for (int k = 1; k <= A.N[2]; ++k)
    for (int j = 1; j <= A.N[1]; ++j)
      for (int i = 1; i <= A.N[0]; ++i) {
        const std::int64_t c = A.at(i, j, k);
        if (code(A.idGrdBlk, c) == -1 || !flow_kind(kind_at(A.idCell, c))) continue;
        const std::int32_t n = closed_region_of(A, i, j, k);
        if (n < 1 || n > nreg) continue;  // a cell outside every closed region keeps its imbalance
        put(A.RHS_bb, c, val(A.RHS_bb, c) - s.mass[static_cast<std::size_t>(n)]);
      }
}

void Collect_RegionLevels(RegionLevels& levels) {
  const MarkingData& md = marking();
  const std::int32_t nreg = std::max(md.NClosedRegions, 1);
  levels.ref.assign(static_cast<std::size_t>(nreg + 1), 0.0);
  levels.flag.assign(static_cast<std::size_t>(nreg + 1), 0);
  if (!(md.NClosedRegions >= 2 || md.EnclosureSealed)) return;
  if (md.EnclosureSealed) {
    levels.flag[1] = 1;
    levels.ref[1] = static_cast<double>(Field(DoubleArray::delta, 1)(md.RefCell[0], md.RefCell[1], md.RefCell[2]));
  }
  if (md.NClosedRegions < 2) return;
  GridBlock& g = grid();
  const std::int32_t current = g.CurBlock;
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    if (!block_active(ib)) continue;
    g.CurBlock = ib;
    Select_Block(ib);
    const BlockArrays A = Block_Arrays(ib);
    const bool has_regions = g.N_REGION[ib] > 0;
    for (int k = 1; k <= A.N[2]; ++k)
      for (int j = 1; j <= A.N[1]; ++j)
        for (int i = 1; i <= A.N[0]; ++i) {
          const std::int64_t c = A.at(i, j, k);
          if (!flow_kind(kind_at(A.idCell, c)) || (has_regions && Find_Region(i, j, k) != 0)) continue;
          const std::int32_t n = closed_region_of(A, i, j, k);
          if (n <= 1 || n > nreg || levels.flag[static_cast<std::size_t>(n)]) continue;
          levels.flag[static_cast<std::size_t>(n)] = 1;
          levels.ref[static_cast<std::size_t>(n)] = val(A.delta, c);
        }
  }
  g.CurBlock = current;
  if (current >= 1 && current <= g.NBlocks) Select_Block(current);
}

void UPDATEPROJECT(const BlockArrays& A, const RegionLevels& levels) {
  const TaskParams& t = task();
  const MarkingData& md = marking();
  const GridBlock& g = grid();
  const std::int32_t ib = A.ib;
  const int Ni = A.N[0], Nj = A.N[1], Nk = A.N[2];
  const bool has_regions = g.N_REGION[ib] > 0;
  if (md.NClosedRegions >= 2 || md.EnclosureSealed) {
    for (int k = 1; k <= Nk; ++k)
      for (int j = 1; j <= Nj; ++j)
        for (int i = 1; i <= Ni; ++i) {
          const std::int64_t c = A.at(i, j, k);
          if (!flow_kind(kind_at(A.idCell, c)) || (has_regions && Find_Region(i, j, k) != 0)) continue;
          const std::int32_t n = closed_region_of(A, i, j, k);
          if (n < 1 || n >= static_cast<std::int32_t>(levels.flag.size()) || !levels.flag[static_cast<std::size_t>(n)])
            continue;
          put(A.delta, c, val(A.delta, c) - levels.ref[static_cast<std::size_t>(n)]);
        }
  }
  Pin_RegionPressures(A);
  std::memcpy(A.delta_p.data(), A.delta.data(), sizeof(PoolReal) * static_cast<std::size_t>(A.delta.size()));
  if (t.CheckMethod == 0) Calc_MaxRHS(A.delta, 1, 2);
  // Periodic ghost layers of the correction.
  const std::array<bool, 3> cyclic = {cyclics().periodicX, cyclics().periodicY, cyclics().periodicZ};
  for (int d = 0; d < 3; ++d) {
    if (!cyclic[d]) continue;
    const int b1 = (d + 1) % 3, b2 = (d + 2) % 3;
    for (int q = 1; q <= A.N[b2]; ++q)
      for (int p = 1; p <= A.N[b1]; ++p) {
        put(A.delta, lin(A, d, 0, p, q), val(A.delta, lin(A, d, A.N[d], p, q)));
        put(A.delta, lin(A, d, A.N[d] + 1, p, q), val(A.delta, lin(A, d, 1, p, q)));
      }
  }

  // Pressure: p += delta, within the pressure limit.
  const double plimit = t.DivLimit_P;
  std::atomic<bool> over{false};  // only ever set, so threads need not combine it in order
  linear::parallel_for(A.parallel, 1, Nk, [&](int k) {
    for (int j = 1; j <= Nj; ++j)
      for (int i = 1; i <= Ni; ++i) {
        const std::int64_t c = A.at(i, j, k);
        const double p = add_to_pressure(A, c, val(A.delta, c));
        if (!(std::fabs(p) <= plimit)) over.store(true, std::memory_order_relaxed);
      }
  });
  if (over) {
    Set_Label("Sbr UPDATEPROJECT");
    Error_Stop(63);
  }
  // Face velocities of the three axes.
  const BlockMetrics& m = *A.m;
  const PoolView coef[3] = {Field(DoubleArray::aw, ib), Field(DoubleArray::as, ib), Field(DoubleArray::au, ib)};
  const double step = Step_Dt();
  const bool cut = Cut_Cells(ib);
  for (int d = 0; d < A.axes(); ++d) {
    const std::int64_t s = A.S[d];
    int lo[3] = {1, 1, 1};
    lo[d] = 0;
    std::int64_t bad = -1;  // first face (in storage order) beyond the velocity limit
    double bad_value = 0.0;
    // A row's arrays through their row pointers, the pass's constants as locals, and a plane's
    // first face beyond the limit kept in the plane and offered once: no call inside the row
    // (the critical section's), so nothing of the block is read again at every face.
    const bool steady = t.steady;
    const double vlimit = t.DivLimit_V;
    const double* const rdx = m.rdx.data() - m.rdx.lower();
    const double* const rdy = m.rdy.data() - m.rdy.lower();
    const double* const rdz = m.rdz.data() - m.rdz.lower();
    // Without cut cells a row's faces go through vector lanes (CommonPaths(false): face by face).
    const bool rows = !cut && CommonPaths();
    linear::parallel_for(A.parallel, lo[2], Nk, [&](int k) {
      std::int64_t plane_bad = -1;
      double plane_value = 0.0;
      for (int j = lo[1]; j <= Nj; ++j) {
        const std::int64_t row = A.at(0, j, k);
        if (rows) {
          const double area_row = d == 0 ? rdz[k] * rdy[j] : d == 1 ? rdz[k] : rdy[j];
          const ProjectionRowLimit limit =
              Project_FaceRow({A.vel[d].data() + row, A.tau.data() + row, A.rho.data() + row, A.delta.data() + row,
                               coef[d].data() + row + s, A.idTri.data() + row, s, d, lo[0], Ni, steady, step, vlimit,
                               area_row, rdx});
          if (limit.face >= 0 && plane_bad < 0) {
            plane_bad = row + limit.face;
            plane_value = limit.value;
          }
          continue;
        }
        PoolReal* const vel = A.vel[d].data() + row;
        const PoolReal* const tau = A.tau.data() + row;
        const PoolReal* const rho = A.rho.data() + row;
        const PoolReal* const delta = A.delta.data() + row;
        const PoolReal* const a_n = coef[d].data() + row + s;
        const std::int32_t* const tri = A.idTri.data() + row;
        for (int i = lo[0]; i <= Ni; ++i) {
          const double dt = steady ? step : static_cast<double>(tau[i]);
          const double u0 = static_cast<double>(vel[i]);
          // A ghost cell that holds no inflow density yet takes the inner cell's.
          double rc = static_cast<double>(rho[i]), rn = static_cast<double>(rho[i + s]);
          if (!(rc > 0.0)) rc = rn;
          if (!(rn > 0.0)) rn = rc;
          const double rf = u0 > TinyReal ? rc : u0 < -TinyReal ? rn : 0.5 * (rc + rn);
          double phi = std::min(Tri_Face(2 * d, tri[i + s]), Tri_Face(2 * d + 1, tri[i]));
          if (cut) phi = std::min(phi, Face_OpenFraction(d + 1, 2, i, j, k));
          if (phi < TinyReal) {
            vel[i] = PoolReal{0};
            continue;
          }
          const double area_inv = d == 0 ? rdz[k] * rdy[j] : d == 1 ? rdz[k] * rdx[i] : rdx[i] * rdy[j];
          // A face without a pressure coupling (a fan or other fixed-velocity face) keeps its
          // velocity; its upwind density need not exist.
          const double a = static_cast<double>(a_n[i]);
          // A whole face's fraction is exactly 1: its division is left out (x / 1 is x).
          double gain = dt * area_inv / rf;
          if (phi != 1.0) gain /= phi;
          const double u1 =
              a == 0.0 ? u0 : u0 - gain * a * (static_cast<double>(delta[i + s]) - static_cast<double>(delta[i]));
          double stored = u1;
          if (std::fabs(u0) < TinyReal) {
            if (u1 > TinyReal) stored = u1 / rc * (rn + rc) / 2.0;
            else if (u1 < -TinyReal) stored = u1 / rn * (rc + rn) / 2.0;
          } else if (u0 * u1 < 0.0) {
            stored = u1 > TinyReal ? u1 / rc * rn : u1 / rn * rc;
          }
          vel[i] = static_cast<PoolReal>(stored);
          if (!(std::fabs(u1) <= vlimit) && plane_bad < 0) {
            plane_bad = row + i;
            plane_value = u1;
          }
        }
      }
      if (plane_bad >= 0) {
#pragma omp critical(flow_velocity_limit)
        if (bad < 0 || plane_bad < bad) {
          bad = plane_bad;
          bad_value = plane_value;
        }
      }
    });
    if (bad >= 0) {
      const std::int64_t sj = A.S[1], sk = A.S[2];
      const int k = static_cast<int>(bad / sk), j = static_cast<int>((bad % sk) / sj), i = static_cast<int>(bad % sj);
      const double x = d == 0 ? m.x[i] : m.xc[i], y = d == 1 ? m.y[j] : m.yc[j], z = d == 2 ? m.z[k] : m.zc[k];
      Check_Velocity(x, y, z, bad_value);
    }
  }
}

void Store_ProjAccel(const BlockArrays& A) {
  for (int d = 0; d < 3; ++d) {
    int lo[3] = {1, 1, 1};
    lo[d] = 0;
    for (int k = lo[2]; k <= A.N[2]; ++k)
      for (int j = lo[1]; j <= A.N[1]; ++j)
        for (int i = lo[0]; i <= A.N[0]; ++i) {
          const std::int64_t c = A.at(i, j, k);
          const double rate = (val(A.vel[d], c) - val(A.star[d], c)) / Node_Step(val(A.tau, c), val(A.tau, c + A.S[d]));
          put(A.star[d], c, rate);
        }
  }
}

void Zonal_MatchFaceFlux(const BlockArrays& A) {
  const ZonalTables& zt = zonal();
  if (!zt.ZonalIfacesOuter.contains(A.ib)) return;
  const ZonalIfaceList& list = zt.ZonalIfacesOuter[A.ib];
  for (std::int32_t f = 1; f <= list.nFaces && f <= static_cast<std::int32_t>(list.faces.size()); ++f) {
    const ZonalFace& z = list.face(f);
    if (Code_Kind(z.nbFaceCode) == kFaceFan) continue;
    const int axis = Axis_Of_Code(z.axisCode) - 1;
    int face[3] = {z.i, z.j, z.k}, ghost[3] = {z.i, z.j, z.k};
    face[axis] -= z.side > 0 ? 1 : 0;
    ghost[axis] -= z.side;
    const std::int64_t fpos = A.at(face[0], face[1], face[2]);
    if (kind_at(A.idCell, A.at(z.i, z.j, z.k)) == kCellSolid) {
      put(A.vel[axis], fpos, 0.0);
      continue;
    }
    double F = 0.0;
    for (std::int32_t q = z.first; q < z.first + z.count; ++q) {
      const ZonalConn& c = list.conn(q);
      const PoolView nv = Field(axis == 0 ? DoubleArray::u : axis == 1 ? DoubleArray::v : DoubleArray::w, c.nb);
      const PoolView nr = Field(DoubleArray::rho, c.nb);
      int nf[3] = {c.i, c.j, c.k};
      nf[axis] += z.side > 0 ? 0 : -1;
      const double R = static_cast<double>(nv(nf[0], nf[1], nf[2]));
      double S = static_cast<double>(nr(c.i, c.j, c.k));
      if (R * z.side < 0.0) {
        int across[3] = {c.i, c.j, c.k};
        across[axis] += z.side;
        S = static_cast<double>(nr(across[0], across[1], across[2]));
      }
      F += c.weight * R * S;
    }
    const double rf = z.side * F < 0.0 ? val(A.rho, A.at(z.i, z.j, z.k)) : val(A.rho, A.at(ghost[0], ghost[1], ghost[2]));
    if (rf >= TinyReal) {
      put(A.vel[axis], fpos, F / rf);
    } else if (std::fabs(F) < TinyReal) {
      put(A.vel[axis], fpos, F);
    } else {
      Set_Label("Sbr Zonal_MatchFaceFlux");
      Error_Stop(57);
    }
  }
}

void Zonal_CorrectFaces(const BlockArrays& A) {
  if (Last_GridBlock() < 2) return;
  const ZonalTables& zt = zonal();
  if (!zt.ZonalIfaces.contains(A.ib)) return;
  const ZonalIfaceList& list = zt.ZonalIfaces[A.ib];
  const BlockMetrics& m = *A.m;
  const double step = Step_Dt();
  for (std::int32_t f = 1; f <= list.nFaces && f <= static_cast<std::int32_t>(list.faces.size()); ++f) {
    const ZonalFace& z = list.face(f);
    if ((z.flags & 1) != 0) continue;
    const int axis = Axis_Of_Code(z.axisCode) - 1;
    double sb = 0, sad = 0, sbd = 0, sar = 0;
    for (std::int32_t q = z.first; q < z.first + z.count; ++q) {
      const ZonalConn& c = list.conn(q);
      const double dn = static_cast<double>(Field(DoubleArray::delta, c.nb)(c.i, c.j, c.k));
      sb += c.coef1;
      sad += c.weight * dn;
      sbd += c.coef1 * dn;
      sar += c.weight * static_cast<double>(Field(DoubleArray::rho, c.nb)(c.i, c.j, c.k));
    }
    int face[3] = {z.i, z.j, z.k}, ghost[3] = {z.i, z.j, z.k};
    face[axis] -= z.side > 0 ? 1 : 0;
    ghost[axis] -= z.side;
    const std::int64_t g = A.at(ghost[0], ghost[1], ghost[2]), own = A.at(z.i, z.j, z.k);
    put(A.p, g, val(A.p, g) + sad);
    const std::int64_t fpos = A.at(face[0], face[1], face[2]);
    const double H = val(A.vel[axis], fpos);
    const double rown = val(A.rho, own);
    const double rf = H > TinyReal ? rown : H < -TinyReal ? sar : 0.5 * (sar + rown);
    const double area_inv = axis == 0 ? m.rdy[z.j] * m.rdz[z.k] : axis == 1 ? m.rdx[z.i] * m.rdz[z.k] : m.rdx[z.i] * m.rdy[z.j];
    put(A.vel[axis], fpos, H - z.side * step * (sb * val(A.delta, own) - sbd) * area_inv / rf);
  }
}

void Zonal_InterpGhostP(const BlockArrays& A) {
  if (A.ib < 2) return;
  const ZonalTables& zt = zonal();
  if (!zt.ZonalCells.contains(A.ib)) return;
  const ZonalCellList& list = zt.ZonalCells[A.ib];
  const ArrayPools& P = pools();
  const auto& offsets = P.real_offset[static_cast<std::size_t>(DoubleArray::p)];
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(list.nCellLinks, 0)), list.cellLinks.size());
  for (std::size_t e = 0; e < n; ++e) {
    const ZonalLink& link = list.cellLinks[e];
    if (link.nb < 1 || link.nb > grid().NBlocks || link.nb == A.ib) continue;
    // The neighbour's plane next to the interface (box B); the point's coordinate along the
    // interface normal does not matter over one plane.
    put(A.p, A.at(link.i, link.j, link.k), Interp_Field(link.nb, offsets[link.nb], link.boxB, link.pointA));
  }
}

void Zonal_CopyOverlapP(const BlockArrays& A) {
  if (A.ib < 2) return;
  const ZonalTables& zt = zonal();
  if (!zt.ZonalCells.contains(A.ib)) return;
  const ZonalCellList& list = zt.ZonalCells[A.ib];
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(list.nOverlap, 0)), list.overlap.size());
  for (std::size_t e = 0; e < n; ++e) {
    const OverlapLink& link = list.overlap[e];
    if (link.nb < 1 || link.nb > grid().NBlocks || link.nb == A.ib) continue;
    const PoolView q = Field(DoubleArray::p, link.nb);
    if (link.inb < 0 || link.inb > q.ni() + 1 || link.jnb < 0 || link.jnb > q.nj() + 1 || link.knb < 0 ||
        link.knb > q.nk() + 1)
      continue;
    put(A.p, A.at(link.i, link.j, link.k), static_cast<double>(q(link.inb, link.jnb, link.knb)));
  }
}

void Run_Projection() {
  const TaskParams& t = task();
  const MarkingData& md = marking();
  tighten_inner_precision();
  const bool zonal_model = Last_GridBlock() >= 2;
  // A porous body passes only 1 / (1 + tau R) of a pressure change on to its faces' velocities in
  // the next momentum step (R its resistance rate, tau the cells' step): the couplings of its
  // faces carry that share, so the correction that makes the flow free of divergence is the one
  // that moves it through the body. Without it a stiff filter is corrected as open duct and its
  // velocities swing between two passes. The multigrid copy of the matrix is built once and
  // keeps the open couplings.
  if (!amg::amg_params().set[1].use) {
    for_active_blocks([&](const BlockArrays& A) {
      if (grid().N_POROUS[A.ib] <= 0) return;
      // The implicit stage's diagonals are spent by now and hold the scales.
      Porous_PressureScales(A, A.dd);
      Scale_PressureFaces(A.dd);
    });
  }
  for_active_blocks([&](const BlockArrays& A) {
    if (zonal_model) Zonal_MatchFaceFlux(A);
    Calc_MassResidual(A, A.RHS_bb, true);
    std::memcpy(A.delta.data(), A.delta_p.data(), sizeof(PoolReal) * static_cast<std::size_t>(A.delta.size()));
  });
  if (md.ClosedFlow) for_active_blocks([](const BlockArrays& A) { Balance_ClosedRegions(A); });
  for_active_blocks([&](const BlockArrays& A) {
    if (md.groups[A.ib].nGroups >= 1) Setup_RegionMatrix(1);
  });
  {
    const StageTimer timer(kTimerCg13);
    if (amg::amg_params().set[1].use) {
      Amg_CreateVectors(1);
      if (const std::optional<std::int32_t> n = Amg_Solve(1)) task().NIterPoisson = *n;
    } else {
      task().NIterPoisson = cg13(t.IntIterPrec, 2, pressure_scales());
    }
  }
  for_active_blocks([&](const BlockArrays& A) {
    if (md.groups[A.ib].nGroups >= 1) solve_region_groups(A);
  });
  RegionLevels& levels = region_levels();
  Collect_RegionLevels(levels);
  for_active_blocks([&](const BlockArrays& A) { UPDATEPROJECT(A, levels); });
  for_active_blocks([&](const BlockArrays& A) {
    Zonal_CorrectFaces(A);
    if (!t.steady) Store_ProjAccel(A);
  });
  // Last, after every block's correction: the nested blocks' ghost pressures follow their
  // neighbours' corrected pressures.
  if (zonal_model)
    for_active_blocks([](const BlockArrays& A) {
      Zonal_InterpGhostP(A);
      Zonal_CopyOverlapP(A);
    });
  GridBlock& g = grid();
  g.CurBlock = Last_GridBlock();
  Select_Block(g.CurBlock);
}

}  // namespace solver::flow
