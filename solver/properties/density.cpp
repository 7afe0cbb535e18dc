#include "properties/density.hpp"

#include "core/numeric_constants.hpp"
#include "elements/fans.hpp"
#include "elements/regions.hpp"
#include "elements/table_lookup.hpp"
#include "errors/error_stop.hpp"
#include "marking/code_word.hpp"
#include "media/moist_air.hpp"
#include "state/grid_block.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

constexpr double kGasConstant = 8314.34;  // J/(kmol K)

// Density of the model's medium at a cell (gas: the cell's temperature and pressure; tables
// and water: the reference temperature).
double medium_density(double p, double th) {
  const TaskParams& t = task();
  switch (t.mediumType) {
    case 1: return (t.P_gas + p) * moist_air().M_mix / (kGasConstant * Max_Running(t.T_ref + th));
    case 2: return Table_Value(t.Rho_FLUID, t.Nrho_FLUID, Max_Running(t.T_ref));
    case 3: return GetRhoWater(Max_Running(t.T_ref));
    default: return 1.0;
  }
}

bool model_is_closed() {
  const GridBlock& g = grid();
  return g.NBlocks >= 1 && g.N_OPEN[1] == 0 && g.N_VENT[1] == 0 && Failed_EnclosureFanCount() == 0;
}

}  // namespace

void Calc_Density(DoubleArray change_array) {
  const TaskParams& t = task();
  GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  const auto p = Field(DoubleArray::p), rho = Field(DoubleArray::rho), rho_pl = Field(DoubleArray::rho_pl),
             change = Field(change_array), th = Field(DoubleArray::th);
  for (int k = 1; k <= g.cNk; ++k)
    for (int j = 1; j <= g.cNj; ++j)
      for (int i = 1; i <= g.cNi; ++i) {
        if (Find_Region(i, j, k) != 0) continue;
        const double density = medium_density(p(i, j, k), th(i, j, k));
        rho(i, j, k) = density;
        if (density < 0.0) Error_Stop(72);
        if (t.Only_Heat) continue;
        if (t.mediumType == 1) {
          const double at_level = t.P_gas * density / (p(i, j, k) + t.P_gas);
          change(i, j, k) = at_level - rho_pl(i, j, k);
          rho_pl(i, j, k) = at_level;
        } else {
          change(i, j, k) = 0.0;
        }
      }

  RegionStore& r = regions();
  for (std::int32_t n = 1; n <= g.N_REGION[ib]; ++n) {
    const std::int32_t medium = r.mType_REGION(n, ib);
    const BlockMetrics& m = g.metrics[ib];
    double mass = 0.0;
    for (int i = r.iMin(n, ib); i <= r.iMax(n, ib); ++i)
      for (int j = r.jMin(n, ib); j <= r.jMax(n, ib); ++j)
        for (int k = r.kMin(n, ib); k <= r.kMax(n, ib); ++k) {
          double density = 1.0;
          if (medium == 1) {
            density = (t.P_gas + p(i, j, k)) * r.MM_REGION(n, ib) / (kGasConstant * Max_Running(t.T_ref + th(i, j, k)));
          } else if (medium == 2) {
            density = Interp_Table(r.rho_REGION, r.NrhoTbl_REGION(n, ib), n, ib, Max_Running(t.T_ref));
          } else if (medium == 3) {
            density = GetRhoWater(Max_Running(t.T_ref));
          }
          rho(i, j, k) = density;
          if (!t.Only_Heat && medium == 1) {
            change(i, j, k) = density - rho_pl(i, j, k);
            rho_pl(i, j, k) = density;
          }
          mass += density * m.dx[i] * m.dy[j] * m.dz[k];
        }
    if (medium == 2 || medium == 3) {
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
  if (ib == g.MainBlock && model_is_closed()) task().Rho_mean = Mean_FluidDensity();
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
