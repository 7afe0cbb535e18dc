#include "properties/residual_measure.hpp"

#include <cmath>
#include <limits>

#include "errors/placeholder_notice.hpp"
#include "state/control_table.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

// The reference length of the model: the diagonal of block 1, without its y extent in a 2-D
// model.
double reference_length() {
  const GridBlock& g = grid();
  const BlockMetrics& m = g.metrics[1];
  const double lx = m.x[g.Ni[1]] - m.x[0], ly = m.y[g.Nj[1]] - m.y[0], lz = m.z[g.Nk[1]] - m.z[0];
  return task().ThreeDim ? std::sqrt(lx * lx + ly * ly + lz * lz) : std::sqrt(lx * lx + lz * lz);
}

}  // namespace

void Calc_MaxRHS(ConstPoolView field, std::int32_t equation, std::int32_t stage) {
  const bool momentum = equation >= 2 && equation <= 4;
  if (task().CheckMethod != 0 || !momentum) {
    Placeholder_Notice("Calc_MaxRHS", "residual measure of this equation or method not built; not recorded");
    return;
  }
  // The first element of the largest magnitude in storage order; NaN never wins.
  double amax = -std::numeric_limits<double>::infinity();
  int at_i = 0, at_j = 0, at_k = 0;
  for (int k = 0; k <= field.nk() + 1; ++k)
    for (int j = 0; j <= field.nj() + 1; ++j)
      for (int i = 0; i <= field.ni() + 1; ++i) {
        const double a = std::fabs(field(i, j, k));
        if (a > amax) {
          amax = a;
          at_i = i, at_j = j, at_k = k;
        }
      }
  if (!(amax >= 0.0)) amax = 0.0;  // an all-NaN field
  const double v = task().V_scale, scale = v * v / reference_length();
  // Without a velocity scale the measure stays unnormalised rather than infinite.
  const double value = scale > 0.0 && std::isfinite(scale) ? amax / scale : amax;
  Store_MaxRHS(equation, stage, grid().CurBlock, value, at_i, at_j, at_k);
}

}  // namespace solver
