// Init_WallTemps: starting temperature, wall-temperature and turbulence fields of a block.
#include <cmath>

#include "codes/code_word.hpp"
#include "elements/arb_props.hpp"
#include "elements/element_lists.hpp"
#include "elements/porous.hpp"
#include "elements/regions.hpp"
#include "elements/solids.hpp"
#include "elements/walls.hpp"
#include "marking/wall_table.hpp"
#include "media/moist_air.hpp"
#include "run/initial_state.hpp"
#include "run/velocity_scale.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "stores/hybrid_cells.hpp"
#include "turbulence/spalart_allmaras.hpp"

namespace solver {
namespace {

// Ghost cells behind outer wall faces of type 1 and 2 take the wall's value.
void outer_wall_ghosts(const FieldView<std::int32_t>& face, PoolView& th, int axis) {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  const int n[3] = {g.cNi, g.cNj, g.cNk};
  const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
  for (const int plane : {0, n[axis]}) {
    const int ghost = plane == 0 ? 0 : n[axis] + 1;
    for (int u = 1; u <= n[a1]; ++u)
      for (int v = 1; v <= n[a2]; ++v) {
        int q[3], c[3];
        q[axis] = plane;
        q[a1] = u;
        q[a2] = v;
        c[axis] = ghost;
        c[a1] = u;
        c[a2] = v;
        const std::int32_t code = face(q[0], q[1], q[2]);
        if (Code_Kind(code) != kFaceWall) continue;
        const std::int32_t wall = Code_Index(code);
        if (walls().type_WALL(wall, ib) == 3) continue;
        th(c[0], c[1], c[2]) = walls().Value_WALL(wall, ib);
      }
  }
}

void region_temperatures(PoolView& th) {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  RegionStore& r = regions();
  for (std::int32_t n = 1; n <= g.N_REGION[ib]; ++n) {
    const double value = r.T_init_REGION(n, ib) - task().T_ref;
    const int i1 = r.iMin(n, ib), i2 = r.iMax(n, ib), j1 = r.jMin(n, ib), j2 = r.jMax(n, ib), k1 = r.kMin(n, ib),
              k2 = r.kMax(n, ib);
    for (int i = i1; i <= i2; ++i)
      for (int j = j1; j <= j2; ++j)
        for (int k = k1; k <= k2; ++k) th(i, j, k) = value;
    // The REGION's faces toward its box, where the wall table has entries.
    auto inner = [&](int i, int j, int k, int s) {
      if (Has_WallEntries(i, j, k)) Set_Tw(i, j, k, s, value);
    };
    for (int j = j1; j <= j2; ++j)
      for (int k = k1; k <= k2; ++k) {
        inner(i1, j, k, kFacePlusX);
        inner(i2, j, k, kFaceMinusX);
      }
    for (int i = i1; i <= i2; ++i)
      for (int k = k1; k <= k2; ++k) {
        inner(i, j1, k, kFacePlusY);
        inner(i, j2, k, kFaceMinusY);
      }
    for (int i = i1; i <= i2; ++i)
      for (int j = j1; j <= j2; ++j) {
        inner(i, j, k1, kFacePlusZ);
        inner(i, j, k2, kFaceMinusZ);
      }
  }
}

void body_temperatures(PoolView& th) {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  for (std::int32_t e = 2; e <= g.N_VOLEL[ib]; ++e) {
    const VolElem& v = VolElemList(e, ib);
    const double value = v.kind == kVolSolid    ? solids().T_SOLID(v.elem, ib)
                         : v.kind == kVolPorous ? porous().T_POROUS(v.elem, ib)
                                                : 0.0;
    for (int k = v.kBeg; k <= v.kEnd; ++k)
      for (int j = v.jBeg; j <= v.jEnd; ++j)
        for (int i = v.iBeg; i <= v.iEnd; ++i) th(i, j, k) = value;
    for (int j = v.jBeg; j <= v.jEnd; ++j)
      for (int k = v.kBeg; k <= v.kEnd; ++k) {
        if (v.iBeg - 1 > 0) Set_Tw(v.iBeg - 1, j, k, kFacePlusX, value);
        if (v.iEnd + 1 < g.cNi + 1) Set_Tw(v.iEnd + 1, j, k, kFaceMinusX, value);
      }
    for (int i = v.iBeg; i <= v.iEnd; ++i)
      for (int k = v.kBeg; k <= v.kEnd; ++k) {
        if (v.jBeg - 1 > 0) Set_Tw(i, v.jBeg - 1, k, kFacePlusY, value);
        if (v.jEnd + 1 < g.cNj + 1) Set_Tw(i, v.jEnd + 1, k, kFaceMinusY, value);
      }
    for (int i = v.iBeg; i <= v.iEnd; ++i)
      for (int j = v.jBeg; j <= v.jEnd; ++j) {
        if (v.kBeg - 1 > 0) Set_Tw(i, j, v.kBeg - 1, kFacePlusZ, value);
        if (v.kEnd + 1 < g.cNk + 1) Set_Tw(i, j, v.kEnd + 1, kFaceMinusZ, value);
      }
  }
}

// Block 1's hybrid cells: full-fluid cells start at the task level, full cells of kind 5 at the
// temperature of their property record; an owner number without a record leaves the cell as is.
void hybrid_cell_temperatures(double level) {
  const auto& props = arb_props();
  for (HybridCell& h : hybrid_cells().records) {
    if (h.kind == 1) {
      h.temperature = level;
    } else if (h.kind == 5 && h.propId >= 1 && static_cast<std::size_t>(h.propId) <= props.size()) {
      h.temperature = props[static_cast<std::size_t>(h.propId) - 1].T0;
    }
  }
}

}  // namespace

void Init_WallTemps() {
  const TaskParams& t = task();
  const GridBlock& g = grid();
  RunState& run = run_state();
  if (g.CurBlock == 1 && !t.FieldsReadFailed) {
    run.ModelTime = 0.0;
    run.IterCount = 0;
  }
  const auto cell = IntField(IntArray::idCell);
  if (!t.Only_Dyn) {
    auto th = Field(DoubleArray::th);
    const double level = t.T_level - t.T_ref;
    for (int k = 1; k <= g.cNk; ++k)
      for (int j = 1; j <= g.cNj; ++j)
        for (int i = 1; i <= g.cNi; ++i)
          if (Code_Kind(cell(i, j, k)) == kCellFluid) th(i, j, k) = level;
    outer_wall_ghosts(IntField(IntArray::idFaceX), th, 0);
    outer_wall_ghosts(IntField(IntArray::idFaceY), th, 1);
    outer_wall_ghosts(IntField(IntArray::idFaceZ), th, 2);
    region_temperatures(th);
    body_temperatures(th);
    hybrid_cell_temperatures(level);
  }
  if (has_transport_turbulence(t.turb_model())) {
    Calc_VelScale();
    double tu0 = t.Turb_level;
    if (t.turb_model() == TurbulenceModel::differential_subgrid) {
      tu0 = 1.5 * (t.Turb_level * t.V_scale) * (t.Turb_level * t.V_scale);
    } else if (is_spalart_allmaras(t.turb_model())) {
      tu0 = SA_NuTilde(t.Turb_level, moist_air().Mu_ref / t.Rho_ref);
    }
    auto tu = Field(DoubleArray::tu);
    for (int k = 1; k <= g.cNk; ++k)
      for (int j = 1; j <= g.cNj; ++j)
        for (int i = 1; i <= g.cNi; ++i)
          if (Code_Kind(cell(i, j, k)) == kCellFluid) tu(i, j, k) = tu0;
  }
}

}  // namespace solver
