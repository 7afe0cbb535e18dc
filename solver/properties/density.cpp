#include "properties/density.hpp"

#include <atomic>

#include "codes/code_word.hpp"
#include "core/numeric_constants.hpp"
#include "elements/medium_density.hpp"
#include "elements/regions.hpp"
#include "elements/table_lookup.hpp"
#include "errors/error_stop.hpp"
#include "media/medium_properties.hpp"
#include "numkit/team_regions.hpp"
#include "numkit/team_size.hpp"
#include "properties/gas_state.hpp"
#include "state/grid_block.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"

namespace solver {

void Calc_Density(DoubleArray change_array) {
  const TaskParams& t = task();
  GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  const auto p = Field(DoubleArray::p), rho = Field(DoubleArray::rho), rho_pl = Field(DoubleArray::rho_pl),
             change = Field(change_array), th = Field(DoubleArray::th);
  // What is the same for every cell is read once, not at every cell of every pass.
  const bool regions_here = g.N_REGION[ib] > 0, only_heat = t.Only_Heat, gas = t.medium() == MediumType::gas;
  const double T_ref = t.T_ref, P_gas = t.P_gas;
  // The main medium's density by Main_MediumDensity's rule, what is the same for every cell
  // taken once: a liquid's density is taken at T_ref (its buoyancy comes from the density law at
  // the faces), so it is one value for the block; a gas's molar mass and lowest temperature are
  // the task's.
  const double molar_mass = Main_GasMolarMass(), T_min = t.MinAllowT_cur;
  const double liquid = gas ? 0.0 : Main_MediumDensity(0.0, T_ref, T_ref);
  auto main_density = [&](double p_cell, double th_cell) {
    if (!gas) return liquid;
    const double T = T_ref + th_cell;
    return IdealGas_Density(P_gas + p_cell, molar_mass, T_min > T ? T_min : T);
  };
  // Cells are independent: planes on the team the load leaves give the same values for any
  // team (after the pass this loop ran on one thread on the 35-per-axis fan box). A negative
  // density stops the run after the loop, outside the team.
  const bool teams = linear::block_takes_teams(g.cNi, g.cNj, g.cNk);
  const linear::SolveTeam team(teams);
  std::atomic<bool> negative{false};
  // The views by value: by reference every cell reloaded them after each store (one thread 0.04 s
  // slower over the 35 grid's passes).
  linear::parallel_for(teams, 1, g.cNk, [&, p, rho, rho_pl, change, th, main_density](int k) {
    for (int j = 1; j <= g.cNj; ++j)
      for (int i = 1; i <= g.cNi; ++i) {
        if (regions_here && Find_Region(i, j, k) != 0) continue;
        const double density = main_density(p(i, j, k), th(i, j, k));
        rho(i, j, k) = density;
        if (density < 0.0) negative.store(true, std::memory_order_relaxed);
        if (only_heat) continue;
        if (gas) {
          const double at_level = P_gas * density / (p(i, j, k) + P_gas);
          change(i, j, k) = at_level - rho_pl(i, j, k);
          rho_pl(i, j, k) = at_level;
        } else {
          change(i, j, k) = 0.0;
        }
      }
  });
  if (negative.load(std::memory_order_relaxed)) Error_Stop(72);

  RegionStore& r = regions();
  for (std::int32_t n = 1; n <= g.N_REGION[ib]; ++n) {
    const MediumType medium = as_medium_type(r.mType_REGION(n, ib));
    const BlockMetrics& m = g.metrics[ib];
    double mass = 0.0;
    for (int i = r.iMin(n, ib); i <= r.iMax(n, ib); ++i)
      for (int j = r.jMin(n, ib); j <= r.jMax(n, ib); ++j)
        for (int k = r.kMin(n, ib); k <= r.kMax(n, ib); ++k) {
          const double density = GetRhoElem_2(n, p(i, j, k), th(i, j, k), 0.0);
          rho(i, j, k) = density;
          if (!t.Only_Heat && medium == MediumType::gas) {
            change(i, j, k) = density - rho_pl(i, j, k);
            rho_pl(i, j, k) = density;
          }
          mass += density * m.dx[i] * m.dy[j] * m.dz[k];
        }
    if (medium == MediumType::fluid || medium == MediumType::water) {
      // A liquid region keeps the mass it had at its first evaluation.
      double& first_mass = r.Mass_REGION(n, ib);
      if (first_mass < TinyReal) {
        first_mass = mass;
      } else if (std::abs(mass - first_mass) > TinyReal && mass > TinyReal) {
        const double scale = first_mass / mass;
        for (int i = r.iMin(n, ib); i <= r.iMax(n, ib); ++i)
          for (int j = r.jMin(n, ib); j <= r.jMax(n, ib); ++j)
            for (int k = r.kMin(n, ib); k <= r.kMax(n, ib); ++k) rho(i, j, k) *= scale;
      }
    }
  }
  if (ib == g.MainBlock && Domain_IsClosed()) task().Rho_mean = Mean_FluidDensity();
}

double Mean_FluidDensity() {
  GridBlock& g = grid();
  const std::int32_t caller = g.CurBlock;
  double mass = 0.0, volume = 0.0;
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    g.CurBlock = ib;
    Select_Block(ib);
    const auto rho = Field(DoubleArray::rho);
    const auto cell = IntField(IntArray::idCell);
    const BlockMetrics& m = g.metrics[ib];
    for (int k = 1; k <= g.cNk; ++k)
      for (int j = 1; j <= g.cNj; ++j)
        for (int i = 1; i <= g.cNi; ++i) {
          if (Code_Kind(cell(i, j, k)) != 0 || Find_Region(i, j, k) != 0) continue;
          const double dv = m.dx[i] * m.dy[j] * m.dz[k];
          mass += rho(i, j, k) * dv;
          volume += dv;
        }
  }
  g.CurBlock = caller;
  if (caller >= 1 && caller <= g.NBlocks) Select_Block(caller);
  return volume > TinyReal ? mass / volume : 1.0;
}

}  // namespace solver
