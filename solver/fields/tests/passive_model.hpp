// Test support: block 1 with passive blocks laid over it, solids (with identifiers) marked in
// idCell, the wall table built from the volume lists, and linear fields to fill block 1 with.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "codes/code_word.hpp"
#include "core/run_module.hpp"
#include "elements/element_store.hpp"
#include "elements/zonal_lists.hpp"
#include "errors/error_stop.hpp"
#include "errors/placeholder_notice.hpp"
#include "marking/diagnostic_file.hpp"
#include "marking/wall_table.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "testing/test_model.hpp"

namespace solver::testing {

struct ModelSolid {
  std::int32_t block = 1;
  std::int32_t id = 0;
  std::array<int, 6> box{};  // i1, i2, j1, j2, k1, k2
};

struct ModelHeatSource {
  std::int32_t block = 1;
  std::int32_t id = 0;
  bool plane = false;
};

struct PassiveModel {
  std::vector<AxisFaces> blocks;        // block 1 first
  std::vector<std::int32_t> passive;    // blocks whose record is passive
  std::vector<ModelSolid> solids;       // numbered per block in this order
  std::vector<ModelHeatSource> sources;
};

inline std::vector<double> Faces(double from, double to, double step) {
  std::vector<double> f;
  for (double v = from; v <= to + 1e-12; v += step) f.push_back(v);
  return f;
}

// Builds the model: grid and pools, records, element counts and lists, cell words, wall table
// and cell statistics; block 1 current, every field 0, every task switch off.
inline void Build_PassiveModel(const PassiveModel& model) {
  Renew_RunModules();  // a fresh run, as the solver's start makes one
  reset_task();
  reset_error_context();
  reset_element_store();
  reset_wall_table();
  reset_zonal();
  reset_placeholder_notices();
  TestModel(model.blocks).build();
  GridBlock& g = grid();
  AllocateGrdblks();
  for (std::int32_t b = 1; b <= g.NBlocks; ++b) zonal().GrdBlk[b].gType = 1;
  for (std::int32_t b : model.passive) zonal().GrdBlk[b].gType = 2;
  g.MainBlock = 1;
  for (std::int32_t b = 1; b <= g.NBlocks; ++b)
    if (zonal().GrdBlk[b].gType != 2) g.MainBlock = b;

  for (std::int32_t b = 1; b <= g.NBlocks; ++b) g.N_VOLEL[b] = 1;
  for (const ModelSolid& s : model.solids) {
    ++g.N_SOLID[s.block];
    ++g.N_VOLEL[s.block];
  }
  for (const ModelHeatSource& h : model.sources) ++g.N_HSRC[h.block];
  for (std::int32_t b = 1; b <= g.NBlocks; ++b) {
    g.MaxN_SOLID = std::max(g.MaxN_SOLID, g.N_SOLID[b]);
    g.MaxN_HSRC = std::max(g.MaxN_HSRC, g.N_HSRC[b]);
    g.MaxN_VOLEL = std::max(g.MaxN_VOLEL, g.N_VOLEL[b]);
  }
  g.MaxTableSize = 1;
  Allocate_ElementStore();

  std::vector<std::int32_t> solid_count(static_cast<std::size_t>(g.NBlocks) + 1, 0);
  std::vector<std::int32_t> source_count(solid_count);
  for (std::int32_t b = 1; b <= g.NBlocks; ++b) {
    VolElemList(1, b) = VolElem{1, g.Ni[b], 1, g.Nj[b], 1, g.Nk[b], kVolBlock, 1, {}, {}};
    FieldView<std::int32_t> cell = IntField(IntArray::idCell, b);
    for (int k = 0; k <= g.Nk[b] + 1; ++k)
      for (int j = 0; j <= g.Nj[b] + 1; ++j)
        for (int i = 0; i <= g.Ni[b] + 1; ++i)
          if (i == 0 || j == 0 || k == 0 || i == g.Ni[b] + 1 || j == g.Nj[b] + 1 || k == g.Nk[b] + 1)
            cell(i, j, k) = kGhostCellWord;
  }
  for (const ModelSolid& s : model.solids) {
    const std::int32_t n = ++solid_count[static_cast<std::size_t>(s.block)];
    const std::int32_t e = n + 1;
    const auto& x = s.box;
    VolElemList(e, s.block) = VolElem{x[0], x[1], x[2], x[3], x[4], x[5], kVolSolid, n, {}, {}};
    solids().id_SOLID(n, s.block) = s.id;
    solids().iVol_SOLID(n, s.block) = e;
    FieldView<std::int32_t> cell = IntField(IntArray::idCell, s.block);
    for (int k = x[4]; k <= x[5]; ++k)
      for (int j = x[2]; j <= x[3]; ++j)
        for (int i = x[0]; i <= x[1]; ++i) cell(i, j, k) = Make_Code(kCellSolid, n);
  }
  for (const ModelHeatSource& h : model.sources) {
    const std::int32_t n = ++source_count[static_cast<std::size_t>(h.block)];
    heat_sources().id_HSRC(n, h.block) = h.id;
    heat_sources().isPlane_HSRC(n, h.block) = h.plane;
  }
  AllocateWallVars();
  Calc_CellStats();
  g.CurBlock = 1;
  Select_Block(1);
}

// A linear function of position.
struct Linear {
  double c0 = 0, cx = 0, cy = 0, cz = 0;
  double operator()(double x, double y, double z) const { return c0 + cx * x + cy * y + cz * z; }
};

// Fills every value (halo included) of block b's array with f at the value's position.
inline void Fill_Linear(DoubleArray a, std::int32_t b, std::int32_t placement, const Linear& f) {
  const BlockMetrics& m = grid().metrics[b];
  PoolView v = Field(a, b);
  for (int k = 0; k <= v.nk() + 1; ++k)
    for (int j = 0; j <= v.nj() + 1; ++j)
      for (int i = 0; i <= v.ni() + 1; ++i)
        v(i, j, k) = f(placement == 1 ? m.x[i] : m.xc[i], placement == 2 ? m.y[j] : m.yc[j],
                       placement == 3 ? m.z[k] : m.zc[k]);
}

}  // namespace solver::testing

namespace solver::testing {

// Block 1 of 8 x 6 x 6 unit cells and passive block 2 over x 2..6, y 1..5, z 1..5 with cells
// of 0.25 and 0.5 whose centres partly coincide with block 1's. Block 1 solids: 101 (cells
// 4..5, 3..4, 3..4), 202 (one cell 3, 2, 2), 303 (cells 6, 3..4, 3..4, against 101's +x face).
// Block 2 solids: 1 = 101, 2 = 202 (in the corner, against the halo), 3 = 303 (against 101 and
// the +x halo), 4 = an identifier block 1 does not have.
inline PassiveModel Twin_Model() {
  const std::vector<double> x2{2, 2.5, 3, 3.25, 3.75, 4.25, 4.75, 5, 5.5, 6};
  const std::vector<double> yz2{1, 1.5, 2, 2.25, 2.75, 3.25, 3.75, 4, 4.5, 5};
  PassiveModel m;
  m.blocks = {{Faces(0, 8, 1), Faces(0, 6, 1), Faces(0, 6, 1)}, {x2, yz2, yz2}};
  m.passive = {2};
  m.solids = {{1, 101, {4, 5, 3, 4, 3, 4}}, {1, 202, {3, 3, 2, 2, 2, 2}}, {1, 303, {6, 6, 3, 4, 3, 4}},
              {2, 101, {3, 7, 3, 7, 3, 7}}, {2, 202, {1, 2, 1, 2, 1, 2}}, {2, 303, {8, 9, 3, 7, 3, 7}},
              {2, 999, {1, 2, 8, 9, 8, 9}}};
  return m;
}

}  // namespace solver::testing
