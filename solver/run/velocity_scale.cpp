#include "run/velocity_scale.hpp"

#include "properties/time_step.hpp"

#include "core/run_module.hpp"
#include <cmath>

#include "codes/code_word.hpp"
#include "core/numeric_constants.hpp"
#include "elements/openings.hpp"
#include "elements/zonal_lists.hpp"
#include "errors/console.hpp"
#include "fields/field_file_state.hpp"
#include "fields/field_reader.hpp"
#include "numkit/fortran_format.hpp"
#include "run/block_loop.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

RunModule<VelocityScale> scale;

void start_up_estimate() {
  const TaskParams& t = task();
  const GridBlock& g = grid();
  double pmin = HugeReal, pmax = -HugeReal;
  bool any = false;
  for (std::int32_t b = 1; b <= g.NBlocks; ++b)
    for (std::int32_t n = 1; n <= g.N_OPEN[b]; ++n) {
      const double p = opens().pOut_OPEN(n, b);
      pmin = std::min(pmin, p);
      pmax = std::max(pmax, p);
      any = true;
    }
  const double dp = any ? pmax - pmin : 0.0;
  if (t.Rho_ref > 0.0) scale.V_start = std::max(scale.V_start, 0.1 * std::sqrt(std::abs(dp) / t.Rho_ref));
  if (!t.Only_Dyn && g.NBlocks >= 1) {
    const BlockMetrics& m = g.metrics[1];
    const double Lx = m.x[g.cNi] - m.x[0], Ly = m.y[g.cNj] - m.y[0], Lz = m.z[g.cNk] - m.z[0];
    const double a = Lx * t.g_x, b = Ly * t.g_y, c = Lz * t.g_z;
    scale.V_start = std::max(scale.V_start, 0.1 * std::sqrt(std::sqrt(a * a + b * b + c * c)));
  }
  scale.first_call = false;
  task().V_scale = scale.V_start;
  scale.V_dt = scale.V_start;
}

}  // namespace

VelocityScale& velocity_scale() { return scale; }
void reset_velocity_scale() { scale = VelocityScale{}; }

void Calc_VelScale() {
  TaskParams& t = task();
  if (!t.AutoVScale) return;
  GridBlock& g = grid();
  if (scale.first_call) start_up_estimate();

  const std::int32_t caller = g.CurBlock;
  double vmax = 0.0, sum = 0.0, volume = 0.0;
  for (std::int32_t b = 1; b <= g.NBlocks; ++b) {
    if (!Block_Active(b)) continue;
    g.CurBlock = b;
    Select_Block(b);
    const auto u = Field(DoubleArray::u), v = Field(DoubleArray::v), w = Field(DoubleArray::w);
    const auto cell = IntField(IntArray::idCell);
    const BlockMetrics& m = g.metrics[b];
    double vb = 0.0;
    for (int k = 1; k <= g.cNk; ++k)
      for (int j = 1; j <= g.cNj; ++j)
        for (int i = 1; i <= g.cNi; ++i) {
          const double su = u(i - 1, j, k) + u(i, j, k), sv = v(i, j - 1, k) + v(i, j, k),
                       sw = w(i, j, k - 1) + w(i, j, k);
          const double s = 0.5 * std::sqrt(su * su + sv * sv + sw * sw);
          vb = std::max(vb, s);
          const std::int32_t kind = Code_Kind(cell(i, j, k));
          if (kind == 0 || kind == 3) {
            const double dv = m.dx[i] * m.dy[j] * m.dz[k];
            volume += dv;
            sum += dv * s;
          }
        }
    vmax = std::max(vmax, vb);
  }
  scale.V_dt = std::max(scale.V_start, scale.V_dt + 0.1 * (vmax - scale.V_dt));
  time_step_state().V_dt = scale.V_dt;
  time_step_state().V_peak = vmax;
  const double vavg = volume > TinyReal ? sum / volume : sum;
  if (run_state().RunPass < 50) t.V_scale = scale.V_dt;
  console_line("  V (scale, dt, max, avr): " + textio::F(t.V_scale, 9, 3) + textio::F(scale.V_dt, 9, 3) +
               textio::F(vmax, 9, 3) + textio::F(vavg, 9, 3));
  g.CurBlock = caller;
  if (caller >= 1 && caller <= g.NBlocks) Select_Block(caller);
}

void Take_RestartVelScale() {
  const RestartTakeOver& to = field_files().takeover;
  if (!to.committed) return;
  scale.V_dt = task().V_scale;
  bool reinit = false;
  for (const BlockTakeOver& bt : to.blocks) reinit = reinit || bt.reinit_tu;
  if (!reinit) return;
  Calc_VelScale();
  for (std::size_t b = 0; b < to.blocks.size(); ++b)
    if (to.blocks[b].reinit_tu) Reinit_RestartTurbulence(Field(DoubleArray::tu, static_cast<std::int32_t>(b + 1)));
}

}  // namespace solver
