#include "properties/fluid_properties.hpp"

#include <algorithm>

#include "elements/arb_props.hpp"
#include "numkit/team_regions.hpp"
#include "elements/regions.hpp"
#include "elements/table_lookup.hpp"
#include "media/gas_transport.hpp"
#include "media/medium_properties.hpp"
#include "media/moist_air.hpp"
#include "media/pair_table.hpp"
#include "numkit/ic13_kernels.hpp"
#include "properties/medium_transport.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/model_codes.hpp"
#include "state/task_params.hpp"
#include "stores/hybrid_cells.hpp"

namespace solver {
namespace {

// Absolute temperature of a stored (relative) one, raised to the lowest allowed temperature.
double clamped(double th) {
  const TaskParams& t = task();
  return std::max(t.MinAllowT, t.T_ref + th);
}

// Viscosity and conductivity of water at a clamped absolute temperature.
GasTransport water(double T) { return {GetMuWater(T), GetLamWater(T, GetRhoWater(T))}; }

// The cut and full cells of the model (block 1's hybrid-cell records), whatever block is current:
// a fluid part takes the medium's properties at its own temperature and pressure, a full cell the
// conductivities of its material record. Conductivities are refreshed in flow-only runs too.
void hybrid_cell_properties() {
  const TaskParams& t = task();
  const MediumType medium = t.medium();
  const auto& materials = arb_props();
  for (HybridCell& c : hybrid_cells().records) {
    if (c.kind == 1) {
      const double T = clamped(c.temperature);
      if (medium == MediumType::gas) {
        const GasTransport gas = Calc_MuLam_Gas(0, t.Only_Heat ? 0.0 : c.temperature);
        c.viscosity = gas.mu;
        c.conductivity.fill(gas.lam);
        c.density = Main_MediumDensity(c.pressure, t.T_ref + c.temperature, t.T_ref + c.temperature);
        c.specificHeat = moist_air().Cp_ref;
      } else if (medium == MediumType::fluid) {
        c.viscosity = Table_Value(t.mu_FLUID, t.Nmu_FLUID, T);
        c.conductivity.fill(Table_Value(t.lam_FLUID, t.Nlam_FLUID, T));
      } else if (medium == MediumType::water) {
        c.density = GetRhoWater(T);
        c.viscosity = GetMuWater(T);
        c.conductivity.fill(GetLamWater(T, c.density));
      }
    } else if (c.kind == 5 && c.propId >= 1 && static_cast<std::size_t>(c.propId) <= materials.size()) {
      const ArbPropRecord& m = materials[static_cast<std::size_t>(c.propId) - 1];
      c.conductivity = {m.lamX, m.lamY, m.lamZ};
    }
  }
}

}  // namespace

void Calc_FluidProps() {
  const TaskParams& t = task();
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  const bool with_lam = !t.Only_Dyn;
  PoolView mu = Field(DoubleArray::mu_GAS), lam = Field(DoubleArray::lam_GAS);
  const ConstPoolView th = Field(DoubleArray::th);
  auto store = [&](int i, int j, int k, double m, double l) {
    mu(i, j, k) = static_cast<PoolReal>(m);
    if (with_lam) lam(i, j, k) = static_cast<PoolReal>(l);
  };
  const MediumType medium = t.medium();
  auto main_medium = [&](double th_cell) -> GasTransport {
    if (medium == MediumType::fluid) {
      const double T = clamped(th_cell);
      return {Table_Value(t.mu_FLUID, t.Nmu_FLUID, T), Table_Value(t.lam_FLUID, t.Nlam_FLUID, T)};
    }
    if (medium == MediumType::water) return water(clamped(th_cell));
    return Calc_MuLam_Gas(0, t.Only_Heat ? 0.0 : th_cell);
  };
  if (medium == MediumType::gas || medium == MediumType::water || medium == MediumType::fluid) {
    // Neighbouring cells mostly share their temperature (all of them in a flow-only run, where th
    // is the zero array): the properties of the last one are taken again. A ghost plane's cell
    // takes those of the cell inside beside it where the two temperatures are equal, as the
    // ghosts of a two-dimensional layer's planes mostly are (two thirds of such a block's cells):
    // the properties are a function of the temperature alone.
    auto plane = [&](int k, int inside) {
      double last_th = 0.0;
      GasTransport last{};
      bool have = false;
      for (int j = 0; j <= g.cNj + 1; ++j) {
        const PoolReal* const th_row = th.row(j, k);
        const PoolReal* const th_in = inside > 0 ? th.row(j, inside) : nullptr;
        PoolReal* const mu_row = mu.row(j, k);
        PoolReal* const lam_row = lam.row(j, k);
        const PoolReal* const mu_in = inside > 0 ? mu.row(j, inside) : nullptr;
        const PoolReal* const lam_in = inside > 0 ? lam.row(j, inside) : nullptr;
        for (int i = 0; i <= g.cNi + 1; ++i) {
          const double th_cell = static_cast<double>(th_row[i]);
          if (th_in != nullptr && th_cell == static_cast<double>(th_in[i])) {
            mu_row[i] = mu_in[i];
            if (with_lam) lam_row[i] = lam_in[i];
            continue;
          }
          if (!have || !(th_cell == last_th)) {
            last = main_medium(th_cell);
            last_th = th_cell;
            have = true;
          }
          mu_row[i] = static_cast<PoolReal>(last.mu);
          if (with_lam) lam_row[i] = static_cast<PoolReal>(last.lam);
        }
      }
    };
    // Cells are independent: planes in parallel give the same values for any team; the ghost
    // planes after the planes inside, which they read.
    linear::parallel_for(linear::block_takes_teams(g.cNi, g.cNj, g.cNk), 1, g.cNk, [&](int k) { plane(k, 0); });
    plane(0, 1);
    plane(g.cNk + 1, g.cNk);
  }
  // Fluid REGIONs overwrite the main medium in their boxes, later ones over earlier ones.
  RegionStore& r = regions();
  for (std::int32_t n = 1; n <= g.N_REGION[ib]; ++n) {
    const std::int32_t type = r.mType_REGION(n, ib);
    for (int k = r.kMin(n, ib); k <= r.kMax(n, ib); ++k)
      for (int j = r.jMin(n, ib); j <= r.jMax(n, ib); ++j)
        for (int i = r.iMin(n, ib); i <= r.iMax(n, ib); ++i) {
          if (type == 2) {
            const double T = clamped(static_cast<double>(th(i, j, k)));
            const double m = Interp_Table(r.mu_REGION, r.NmuTbl_REGION(n, ib), n, ib, T);
            store(i, j, k, m, r.lam_REGION(n, ib));
          } else if (type == 1) {
            const GasTransport gas = Calc_MuLam_Gas(n, t.Only_Heat ? 0.0 : static_cast<double>(th(i, j, k)));
            store(i, j, k, gas.mu, gas.lam);
          } else if (type == 3) {
            const GasTransport w = water(clamped(static_cast<double>(th(i, j, k))));
            store(i, j, k, w.mu, w.lam);
          }
        }
  }
  hybrid_cell_properties();
}


}  // namespace solver
