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
  // every cell); cells are independent, so any order gives the same values.
  linear::parallel_for(parallel, 1, g.cNk, [&](int k) {
    for (int j = 1; j <= g.cNj; ++j)
      for (int i = 1; i <= g.cNi; ++i) {
        const std::int32_t kind = Code_Kind(cell(i, j, k));
        for (int a = 0; a < 3; ++a) {
          if (kind == kCellFluid)
            lin[a](i, j, k) = vacuum ? PoolReal{0}
                                     : static_cast<PoolReal>(static_cast<double>(lp[a](i, j, k)) +
                                                             (static_cast<double>(lam(i, j, k)) - lamG(i, j, k)));
          else if (kind == kCellSolid || kind == kCellPorous)
            lin[a](i, j, k) = lp[a](i, j, k);
        }
      }
  });
}

}  // namespace solver
