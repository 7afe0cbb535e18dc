// PLACEHOLDER: the ghost-layer completion of the result frame is not built.
#include "results/plot_aux.hpp"

#include "errors/placeholder_notice.hpp"

namespace solver {

void Calc_PlotAux(PoolView, PoolView, PoolView, PoolView, PoolView, PoolView) {
  Placeholder_Notice("Calc_PlotAux", "ghost layers of h and y+ not completed for the result frame");
}

}  // namespace solver
