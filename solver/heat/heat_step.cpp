#include "heat/heat_step.hpp"

#include <omp.h>

#include <algorithm>
#include <cmath>

#include "elements/gauges.hpp"
#include "elements/heat_sources.hpp"
#include "elements/mass_sources.hpp"
#include "elements/openings.hpp"
#include "elements/plates.hpp"
#include "elements/solids.hpp"
#include "elements/walls.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "heat/assembly.hpp"
#include "heat/body_step.hpp"
#include "heat/heat_block.hpp"
#include "heat/heat_state.hpp"
#include "heat/hybrid_rows.hpp"
#include "heat/milu.hpp"
#include "linear/amg_params.hpp"
#include "numkit/team_regions.hpp"
#include "numkit/team_size.hpp"
#include "properties/conductivity.hpp"
#include "state/control_table.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "systems/pool_systems.hpp"

namespace solver {
namespace {

using heat::HeatState;

constexpr double kMinScaleFactor = 1e-5;
// Failed inner solves of a steady step halve the factor until it falls below its floor: from the
// direct step's 1e30 that takes 116 halvings. A factor that is not a number never falls below
// anything, so the retries are counted too.
constexpr int kMaxHeatRetries = 128;

std::int32_t solid_type3_count(std::int32_t ib) {
  std::int32_t n = 0;
  for (std::int32_t e = 1; e <= grid().N_SOLID[ib]; ++e)
    if (Solid_TypeOf(solids().type_SOLID(e, ib)) == 3) ++n;
  return n;
}

// Elements of block ib whose heat changes in time: heat sources of types 2 to 4, walls that
// radiate to the ambient or whose value or film coefficient follows a table of several points.
std::int32_t time_dependent_heat_count(std::int32_t ib) {
  std::int32_t n = 0;
  const HeatSourceStore& hs = heat_sources();
  for (std::int32_t e = 1; e <= grid().N_HSRC[ib]; ++e)
    if (hs.type_HSRC(e, ib) >= 2 && hs.type_HSRC(e, ib) <= 4) ++n;
  const WallStore& w = walls();
  for (std::int32_t e = 1; e <= grid().N_WALL[ib]; ++e)
    if (w.radToAmb_WALL(e, ib) || w.NhcndTime_WALL(e, ib) > 1 || w.Nalfa_WALL(e, ib) > 1) ++n;
  return n;
}

// Largest heat residual of the control table over all blocks.
double largest_heat_residual() {
  double R = 0.0;
  for (std::int32_t ib = 1; ib <= grid().NBlocks; ++ib) R = std::max(R, std::abs(control().MaxRHS(5, 1, ib)));
  return R;
}

void choose_scale_factor(HeatState& st) {
  TaskParams& t = task();
  const RunState& run = run_state();
  double& SF = t.HeatTauFactor;
  // The 1e30 step of a heat-only run needs a block without cold plates and a block without heat
  // that changes in time.
  bool no_cold_plates = false, steady_heat = false;
  for (std::int32_t ib = 1; ib <= grid().NBlocks; ++ib) {
    if (solid_type3_count(ib) == 0) no_cold_plates = true;
    if (time_dependent_heat_count(ib) == 0) steady_heat = true;
  }
  auto automatic = [&] {
    if (st.flow_first_start) {
      // The flow has settled without heat: start the heat with a moderate step.
      SF = 0.01;
      st.flow_first_start = false;
      return;
    }
    if (SF < 0.0) {
      SF = 0.001;
    } else if (st.HeatSolveBad) {
      st.SF_LastIter = run.IterCount;
      double h = 0.5 * SF;
      if (Amg_HeatOn()) {
        amg::AmgParamSet& p = amg::amg_params().set[2];
        if (h < 10.0 && p.interp != 0) {
          amg::Set_AmgDefaults(2);
          st.SF_LastIter = run.IterCount - 10;
          h = SF;
        }
        SF = h < kMinScaleFactor ? 1.2 * kMinScaleFactor : h;
      } else {
        SF = h;
      }
    } else if (st.HeatSolveOk && SF < 1000.0 && run.IterCount - st.SF_LastIter > 9) {
      double g = 1.0;
      if (t.sol_state() == SolutionState::flow_and_heat) {
        g = 2.0;
      } else if (largest_heat_residual() > t.ConvergPrec) {
        g = t.ConstDensity ? 2.0 : 1.25;
      }
      if (SF * g < 1000.0) SF *= g;
    }
    st.HeatSolveOk = true;
    st.HeatSolveBad = false;
  };
  if (st.HeatOnlyMode) {
    if (!t.autoHeat) {
      SF = t.MIterHeatBlk;
    } else if (!t.Radiation && no_cold_plates && steady_heat) {
      SF = 1e30;
      if (Amg_HeatOn()) amg::amg_params().set[2].max_iters = 100;
    } else {
      automatic();
    }
  } else if (t.autoHeat) {
    automatic();
  } else {
    SF = t.MIterHeatBlk;
  }
}

void copy_th_to_r8() {
  heat::For_ActiveBlocks([] {
    const ConstPoolView th = Field(DoubleArray::th);
    const FieldView<double> r8 = ThR8Field();
    for (std::int64_t p = 0; p < th.size(); ++p) r8.data()[p] = th.data()[p];
  });
}

// The solvers apply the cyclic wrap-around of block 1 themselves; the ghost layers beyond its
// cyclic sides must not add a second coupling through the stored coefficients.
void clear_cyclic_ghosts() {
  if (heat::Block_Passive(1)) return;
  const CyclicStore& cy = cyclics();
  const FieldView<double> r8 = ThR8Field(1);
  const int ni = r8.ni(), nj = r8.nj(), nk = r8.nk();
  for (int k = 0; k <= nk + 1; ++k)
    for (int j = 0; j <= nj + 1; ++j)
      for (int i = 0; i <= ni + 1; ++i) {
        const bool ghost_x = cy.periodicX && (i == 0 || i == ni + 1);
        const bool ghost_y = cy.periodicY && (j == 0 || j == nj + 1);
        const bool ghost_z = cy.periodicZ && (k == 0 || k == nk + 1);
        if (ghost_x || ghost_y || ghost_z) r8(i, j, k) = 0.0;
      }
}

Cg13Scales iccg_scales() {
  Cg13Scales s;
  s.length = task().BlockDiag;
  s.temperature = TempScaleBlk();
  s.lambda = 1.0;
  s.vacuum = task().medium() == MediumType::vacuum;
  return s;
}

bool flow_rows_dominate() {
  for (std::int32_t ib = 1; ib <= grid().NBlocks; ++ib)
    for (int e = 1; e <= 4; ++e)
      if (std::abs(control().MaxRHS(e, 1, ib)) > std::abs(control().MaxRHS(5, 1, ib))) return true;
  return false;
}

// A solve that leaves a non-finite temperature has failed, whatever its residual measure said.
bool solution_finite() {
  bool finite = true;
  heat::For_ActiveBlocks([&] {
    const FieldView<double> r8 = ThR8Field();
    for (int k = 1; k <= r8.nk(); ++k)
      for (int j = 1; j <= r8.nj(); ++j)
        for (int i = 1; i <= r8.ni(); ++i)
          if (!std::isfinite(r8(i, j, k))) finite = false;
  });
  return finite;
}

// One solve of the assembled system. Returns false when it failed.
void solve_pass(HeatState& st, bool first_pass) {
  TaskParams& t = task();
  const bool amg = Amg_HeatOn();
  if (!amg) {
    heat::For_ActiveBlocks([&] {
      if (st.HeatOnlyMode) {
        heat::Scale_HeatRows();
        if (!heat::Check_HeatSymmetry()) {
          Set_Label("Sbr Solv_Heat");
          Error_Stop(28);
        }
        Factor_IC13(Field(DoubleArray::aph), Field(DoubleArray::awh), Field(DoubleArray::ash), Field(DoubleArray::adh),
                    Field(DoubleArray::bph), Field(DoubleArray::bwh), Field(DoubleArray::bsh), Field(DoubleArray::buh),
                    Field(DoubleArray::aeh), Field(DoubleArray::anh), Field(DoubleArray::auh));
      } else {
        heat::PRECONDMILU();
      }
    });
  }
  // Written so that a factor that is not a number stops the step too.
  if (t.steady && !(t.HeatTauFactor >= kMinScaleFactor)) {
    Set_Label("Sbr Solv_Heat");
    Error_Stop(70);
  }
  heat_solve().Near = true;
  heat_solve().Long = false;
  heat_solve().Fail = false;
  if (st.HeatOnlyMode) {
    if (!amg) {
      clear_cyclic_ghosts();
      heat::For_ActiveBlocks([] {
        heat::Scale_HeatRhs();
        const FieldView<double> r8 = ThR8Field();
        const PoolView delta = Field(DoubleArray::delta);
        for (std::int64_t p = 0; p < delta.size(); ++p) delta.data()[p] = static_cast<PoolReal>(r8.data()[p]);
      });
    }
    if (amg) {
      Amg_CreateMatrix(2);
      Amg_CreateVectors(2);
      Amg_CreateSolver(2);
      Amg_Solve(2);
    } else {
      t.NIterPoisson = cg13(t.Prec_heat, 3, iccg_scales());
      heat::For_ActiveBlocks([] {
        const FieldView<double> r8 = ThR8Field();
        const ConstPoolView delta = Field(DoubleArray::delta);
        for (std::int64_t p = 0; p < delta.size(); ++p) r8.data()[p] = delta.data()[p];
      });
    }
  } else {
    if (first_pass) copy_th_to_r8();
    clear_cyclic_ghosts();
    if (amg) {
      Amg_CreateMatrix(2);
      Amg_CreateVectors(2);
      Amg_CreateSolver(2);
      Amg_Solve(2);
    } else {
      BicgScales s;
      s.temperature = TempScaleBlk();
      s.flow_rows_dominate = flow_rows_dominate();
      s.verbose = t.cmd.verbose;
      BICGSTAB(t.Prec_heat, s);
      ++st.solves;
      st.solve_iterations += heat_solve().NIter;
    }
  }
  const HeatSolveState& hs = heat_solve();
  if (!hs.Near) st.HeatSolveOk = false;
  if (amg && hs.Long) st.HeatSolveBad = true;
  // A failed solve on either path (an ICCG solve that broke down above its tolerance included,
  // as the solver reports it in the heat-solve state) is handled alike.
  st.HeatNotConverged = (!amg && hs.Fail) || !solution_finite();
}

void clear_element_heat() {
  const GridBlock& g = grid();
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    for (std::int32_t n = 1; n <= g.N_SOLID[ib]; ++n) solids().qFlow_SOLID(n, ib) = 0.0;
    for (std::int32_t n = 1; n <= g.N_PLATE[ib]; ++n) plates().qFlow_PLATE(n, ib) = 0.0;
    for (std::int32_t n = 1; n <= g.N_MSRC[ib]; ++n) mass_sources().QTotal_MSRC(n, ib) = 0.0;
  }
}

}  // namespace

void Solv_Heat() {
  TaskParams& t = task();
  HeatState& st = heat::heat_state();
  // The kernels of the step take only the processors the rest of the machine leaves free:
  // their threads meet at every region's end, and one thread off its processor holds them all.
  std::int64_t cells = 0;
  for (std::int32_t ib = 1; ib <= grid().NBlocks; ++ib)
    cells += static_cast<std::int64_t>(grid().Ni[ib]) * grid().Nj[ib] * grid().Nk[ib];
  const linear::SolveTeam team(cells >= linear::min_parallel_cells());
  st.HeatNotConverged = false;
  if (!st.started) {
    st.started = true;
    st.HeatOnlyMode = t.Only_Heat;
  }
  for (std::int32_t ib = 1; ib <= grid().NBlocks; ++ib)
    if (grid().N_DELPHI[ib] > 0) st.HeatOnlyMode = false;

  if (Amg_HeatOn() && Amg_CutCellOnCyclicSide()) {
    // The multigrid rows close the wrap-around between grid cells only; a cut cell's nodes on a
    // cyclic side would lose it, so the run stops rather than solve a different model.
    Set_Label("Sbr Solv_Heat");
    console_line(" Cut cells on a cyclic boundary are not supported by the multigrid heat system of this solver"
                 " version.");
    Error_Stop(73);
  }
  choose_scale_factor(st);
  heat::For_ActiveBlocks([] { Calc_TempScale(Field(DoubleArray::th)); });

  for (int retry = 0;; ++retry) {
    const bool first = retry == 0;
    const double t0 = omp_get_wtime();
    heat::Assemble_Heat();
    if (Amg_HeatOn()) {
      heat::For_ActiveBlocks([] {
        heat::Scale_HeatRows();
        heat::Scale_HeatRhs();
      });
      heat::Assemble_HybridRows();
    }
    const double t1 = omp_get_wtime();
    solve_pass(st, first);
    st.time_assembly += t1 - t0;
    st.time_solve += omp_get_wtime() - t1;
    if (!st.HeatNotConverged) break;
    if (t.steady && t.autoHeat) {
      console_line("  Inner iterations for heat equation did not converge");
      st.SF_LastIter = run_state().IterCount;
      t.HeatTauFactor *= 0.5;
      if (retry + 1 >= kMaxHeatRetries || !std::isfinite(t.HeatTauFactor)) {
        Set_Label("Sbr Solv_Heat");
        Error_Stop(70);
      }
      continue;
    }
    if (t.steady) break;
    console_line("");
    console_line("Time step too large. Reduce time step and restart.");
    if (t.printFields) listing() << "\nTime step too large. Reduce time step and restart.\n";
    Set_Label("Sbr Solv_Heat");
    error_context().plain_stop_status = 1;
    Error_Stop(0);
  }

  clear_element_heat();
  const double t2 = omp_get_wtime();
  heat::For_ActiveBlocks(
      [] {
        heat::Copy_BlockArray(Field(DoubleArray::th).data(), Field(DoubleArray::work_r).data());
        heat::Update_T_Limited();
        heat::Solv_HeatBodies();
      },
      true);
  st.time_bodies += omp_get_wtime() - t2;
}

}  // namespace solver
