#include "listing/output_fields.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/numeric_constants.hpp"
#include "core/run_module.hpp"
#include "elements/element_lists.hpp"
#include "elements/solids.hpp"
#include "marking/wall_table.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

// The wall temperatures of each block as the preparation found them (after the fixed solid
// faces were set): the restore puts these back, so an output leaves no rounding of the shift
// in the solution.
struct SavedWalls {
  std::vector<std::vector<double>> Tw;  // [block]
};
RunModule<SavedWalls> saved_walls;

std::vector<double>& saved_block_walls(std::int32_t ib) {
  if (saved_walls.Tw.size() <= static_cast<std::size_t>(ib)) saved_walls.Tw.resize(static_cast<std::size_t>(ib) + 1);
  return saved_walls.Tw[static_cast<std::size_t>(ib)];
}

bool has_walls() { return wall_table().blocks.contains(grid().CurBlock); }

bool positive(double value) { return value > TinyReal; }

// Every cell of the block, ghost layers included, k outermost.
template <typename Visit>
void every_cell(const PoolView& f, Visit visit) {
  for (int k = 0; k <= f.nk() + 1; ++k)
    for (int j = 0; j <= f.nj() + 1; ++j)
      for (int i = 0; i <= f.ni() + 1; ++i) visit(i, j, k);
}

void copy(ConstPoolView from, PoolView to) {
  const auto source = from.span();
  const auto target = to.span();
  std::copy(source.begin(), source.end(), target.begin());
}

}  // namespace

bool Output_TurbulenceOn() {
  const TaskParams& t = task();
  return is_turbulent(t.turb_model()) && !t.Only_Heat && !t.Vacuum;
}

void Set_SolidWallTemps() {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  const SolidStore& s = solids();
  for (std::int32_t n = 1; n <= g.N_VOLEL[ib]; ++n) {
    const VolElem& v = VolElemList(n, ib);
    if (v.kind != kVolSolid) continue;
    const std::int32_t type = Solid_TypeOf(s.type_SOLID(v.elem, ib));
    if (type != 1 && type != 3) continue;
    const double T = s.T_SOLID(v.elem, ib);
    // Low face of the first layer and high face of the last one, also when they are one layer.
    for (int side = 0; side <= 1; ++side) {
      const int i = side == 0 ? v.iBeg : v.iEnd;
      for (int j = v.jBeg; j <= v.jEnd; ++j)
        for (int k = v.kBeg; k <= v.kEnd; ++k) Set_Tw(i, j, k, kFaceMinusX + side, T);
    }
    for (int side = 0; side <= 1; ++side) {
      const int j = side == 0 ? v.jBeg : v.jEnd;
      for (int i = v.iBeg; i <= v.iEnd; ++i)
        for (int k = v.kBeg; k <= v.kEnd; ++k) Set_Tw(i, j, k, kFaceMinusY + side, T);
    }
    for (int side = 0; side <= 1; ++side) {
      const int k = side == 0 ? v.kBeg : v.kEnd;
      for (int i = v.iBeg; i <= v.iEnd; ++i)
        for (int j = v.jBeg; j <= v.jEnd; ++j) Set_Tw(i, j, k, kFaceMinusZ + side, T);
    }
  }
}

void Prepare_OutputFields() {
  const TaskParams& t = task();
  Set_SolidWallTemps();
  const PoolView u = Field(DoubleArray::u), v = Field(DoubleArray::v), w = Field(DoubleArray::w);
  const PoolView th = Field(DoubleArray::th);
  const PoolView du = Field(DoubleArray::delta_u), dv = Field(DoubleArray::delta_v), dw = Field(DoubleArray::delta_w);
  copy(th, Field(DoubleArray::delta));
  copy(u, du);
  copy(v, dv);
  copy(w, dw);
  for (PoolReal& value : th.span()) value = t.Only_Dyn ? t.T_ref : value + t.T_ref;
  if (has_walls()) {
    const OffsetVector<double>& walls = wall_table().blocks[grid().CurBlock].Tw;
    saved_block_walls(grid().CurBlock).assign(walls.begin(), walls.end());
    Shift_Tw(1.0);
  }
  if (!t.Only_Heat) {
    for (int k = 1; k <= u.nk(); ++k)
      for (int j = 1; j <= u.nj(); ++j)
        for (int i = 1; i <= u.ni(); ++i) {
          u(i, j, k) = (du(i - 1, j, k) + du(i, j, k)) / 2;
          v(i, j, k) = (dv(i, j - 1, k) + dv(i, j, k)) / 2;
          w(i, j, k) = (dw(i, j, k - 1) + dw(i, j, k)) / 2;
        }
  }
  if (!Output_TurbulenceOn()) return;
  const PoolView mu = Field(DoubleArray::mu);
  copy(mu, Field(DoubleArray::aux_flow1));
  const PoolView sx = Field(DoubleArray::stressX), sy = Field(DoubleArray::stressY), sz = Field(DoubleArray::stressZ);
  const int ni = sx.ni(), nj = sx.nj(), nk = sx.nk();
  for (int k = 0; k <= nk + 1; ++k)
    for (int j = 0; j <= nj + 1; ++j) {
      sx(0, j, k) = sx(1, j, k);
      sx(ni + 1, j, k) = sx(ni, j, k);
    }
  for (int k = 0; k <= nk + 1; ++k)
    for (int i = 0; i <= ni + 1; ++i) {
      sy(i, 0, k) = sy(i, 1, k);
      sy(i, nj + 1, k) = sy(i, nj, k);
    }
  for (int j = 0; j <= nj + 1; ++j)
    for (int i = 0; i <= ni + 1; ++i) {
      sz(i, j, 0) = sz(i, j, 1);
      sz(i, j, nk + 1) = sz(i, j, nk);
    }
  const ConstPoolView rho = Field(DoubleArray::rho), mu_gas = Field(DoubleArray::mu_GAS);
  const BlockMetrics& m = grid().metrics[grid().CurBlock];
  every_cell(sx, [&](int i, int j, int k) {
    const double r = rho(i, j, k), mg = mu_gas(i, j, k);
    if (!positive(r) || !positive(mg)) return;
    mu(i, j, k) = std::fabs(mu(i, j, k) - mg) / mg;
    sx(i, j, k) = 0.5 * m.dx[i] * std::sqrt(sx(i, j, k) * r) / mg;
    sy(i, j, k) = 0.5 * m.dy[j] * std::sqrt(sy(i, j, k) * r) / mg;
    sz(i, j, k) = 0.5 * m.dz[k] * std::sqrt(sz(i, j, k) * r) / mg;
  });
}

void Restore_OutputFields() {
  copy(Field(DoubleArray::delta_u), Field(DoubleArray::u));
  copy(Field(DoubleArray::delta_v), Field(DoubleArray::v));
  copy(Field(DoubleArray::delta_w), Field(DoubleArray::w));
  copy(Field(DoubleArray::delta), Field(DoubleArray::th));
  if (has_walls()) {
    OffsetVector<double>& walls = wall_table().blocks[grid().CurBlock].Tw;
    std::vector<double>& saved = saved_block_walls(grid().CurBlock);
    if (saved.size() == walls.size()) {
      std::copy(saved.begin(), saved.end(), walls.begin());
      saved.clear();
    } else {
      Shift_Tw(-1.0);  // no copy of this block's walls: undo the shift
    }
  }
  if (!Output_TurbulenceOn()) return;
  const PoolView mu = Field(DoubleArray::mu);
  copy(Field(DoubleArray::aux_flow1), mu);
  const PoolView sx = Field(DoubleArray::stressX), sy = Field(DoubleArray::stressY), sz = Field(DoubleArray::stressZ);
  const ConstPoolView rho = Field(DoubleArray::rho), mu_gas = Field(DoubleArray::mu_GAS);
  const BlockMetrics& m = grid().metrics[grid().CurBlock];
  every_cell(sx, [&](int i, int j, int k) {
    const double r = rho(i, j, k), mg = mu_gas(i, j, k);
    const double dx = m.dx[i], dy = m.dy[j], dz = m.dz[k];
    if (!positive(r) || !positive(mg) || !positive(dx) || !positive(dy) || !positive(dz)) return;
    const double ax = sx(i, j, k) * 2 * mg / dx, ay = sy(i, j, k) * 2 * mg / dy, az = sz(i, j, k) * 2 * mg / dz;
    sx(i, j, k) = ax * ax / r;
    sy(i, j, k) = ay * ay / r;
    sz(i, j, k) = az * az / r;
  });
  const int ni = sx.ni(), nj = sx.nj(), nk = sx.nk();
  for (const PoolView& s : {sx, sy, sz})
    every_cell(s, [&](int i, int j, int k) {
      if (i == 0 || i == ni + 1 || j == 0 || j == nj + 1 || k == 0 || k == nk + 1) s(i, j, k) = 0.0;
    });
}

}  // namespace solver
