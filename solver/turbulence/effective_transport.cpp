// The effective transport coefficients of the current block. The laminar path is complete; the
// eddy viscosity of the turbulence models and the wall law with its damping are not built yet
// and announce themselves, leaving the laminar values.
#include "turbulence/effective_transport.hpp"

#include "errors/placeholder_notice.hpp"
#include "marking/code_word.hpp"
#include "numkit/ic13_kernels.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver {

void CALC_EFFTRANS() {
  const TaskParams& t = task();
  const GridBlock& g = grid();
  const auto cell = IntField(IntArray::idCell);
  const ConstPoolView muG = Field(DoubleArray::mu_GAS), lamG = Field(DoubleArray::lam_GAS);
  PoolView mu = Field(DoubleArray::mu), lam = Field(DoubleArray::lam);
  // Laminar base: every interior cell but those covered by a nested block.
  for (int k = 1; k <= g.cNk; ++k)
    for (int j = 1; j <= g.cNj; ++j)
      for (int i = 1; i <= g.cNi; ++i) {
        if (Code_Kind(cell(i, j, k)) == kCellCovered) continue;
        mu(i, j, k) = muG(i, j, k);
        lam(i, j, k) = lamG(i, j, k);
      }
  if (t.turbul) Placeholder_Notice("CALC_EFFTRANS", "eddy viscosity and wall law not built; laminar coefficients used");
  if (t.Only_Dyn) return;
  const PoolView lin[3] = {Field(DoubleArray::lam_lin_X), Field(DoubleArray::lam_lin_Y), Field(DoubleArray::lam_lin_Z)};
  const ConstPoolView lp[3] = {Field(DoubleArray::lam_l_X_p), Field(DoubleArray::lam_l_Y_p),
                               Field(DoubleArray::lam_l_Z_p)};
  const bool vacuum = t.medium() == MediumType::vacuum;
  const bool parallel = static_cast<std::int64_t>(g.cNi) * g.cNj * g.cNk >= linear::min_parallel_cells();
#pragma omp parallel for schedule(static) if (parallel)
  for (int i = 1; i <= g.cNi; ++i)
    for (int k = 1; k <= g.cNk; ++k)
      for (int j = 1; j <= g.cNj; ++j) {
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
}

}  // namespace solver
