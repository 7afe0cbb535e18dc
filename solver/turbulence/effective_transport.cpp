// The effective transport coefficients of the current block: the molecular values, the eddy
// viscosity and conductivity of the turbulence model in force, then the directional
// conductivities of fluid, solid and porous cells.
#include "turbulence/effective_transport.hpp"
#include "numkit/team_regions.hpp"

#include "codes/code_word.hpp"
#include "numkit/ic13_kernels.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "turbulence/turbulent_transport.hpp"

namespace solver {

void CALC_EFFTRANS() {
  const TaskParams& t = task();
  const GridBlock& g = grid();
  Effective_LaminarBase();
  if (t.turbul) Calc_TurbulentTransport(t.TurbModel);
  if (t.Only_Dyn) return;
  const auto cell = IntField(IntArray::idCell);
  const ConstPoolView lamG = Field(DoubleArray::lam_GAS), lam = Field(DoubleArray::lam);
  const PoolView lin[3] = {Field(DoubleArray::lam_lin_X), Field(DoubleArray::lam_lin_Y), Field(DoubleArray::lam_lin_Z)};
  const ConstPoolView lp[3] = {Field(DoubleArray::lam_l_X_p), Field(DoubleArray::lam_l_Y_p),
                               Field(DoubleArray::lam_l_Z_p)};
  const bool vacuum = t.medium() == MediumType::vacuum;
  const bool parallel = linear::block_takes_teams(g.cNi, g.cNj, g.cNk);
  // Planes in parallel and rows in storage order (the loop by i, k, j stepped a row's length at
  // every cell); cells are independent, so any order gives the same values. A row's arrays are
  // reached through their row pointers and a cell's kind is taken once for its three axes: the
  // per-cell index arithmetic of six views was most of the loop's work on a small model.
  linear::parallel_for(parallel, 1, g.cNk, [&](int k) {
    for (int j = 1; j <= g.cNj; ++j) {
      const std::int32_t* const cells = cell.row(j, k);
      const PoolReal* const lam_row = lam.row(j, k);
      const PoolReal* const lamG_row = lamG.row(j, k);
      const PoolReal* const lp_row[3] = {lp[0].row(j, k), lp[1].row(j, k), lp[2].row(j, k)};
      PoolReal* const lin_row[3] = {lin[0].row(j, k), lin[1].row(j, k), lin[2].row(j, k)};
      for (int i = 1; i <= g.cNi; ++i) {
        const std::int32_t kind = Code_Kind(cells[i]);
        if (kind == kCellFluid) {
          const double extra = static_cast<double>(lam_row[i]) - lamG_row[i];
          for (int a = 0; a < 3; ++a)
            lin_row[a][i] = vacuum ? PoolReal{0} : static_cast<PoolReal>(static_cast<double>(lp_row[a][i]) + extra);
        } else if (kind == kCellSolid || kind == kCellPorous) {
          for (int a = 0; a < 3; ++a) lin_row[a][i] = lp_row[a][i];
        }
      }
    }
  });
}

}  // namespace solver
