#include "turbulence/tests/turb_model.hpp"

#include <algorithm>

#include <omp.h>

#include "core/run_module.hpp"
#include "core/thread_count.hpp"
#include "elements/fans.hpp"
#include "elements/mass_sources.hpp"
#include "elements/openings.hpp"
#include "elements/perforated_plates.hpp"
#include "elements/plates.hpp"
#include "elements/vents.hpp"
#include "elements/walls.hpp"
#include "elements/zonal_lists.hpp"
#include "marking/element_links.hpp"
#include "media/moist_air.hpp"
#include "numkit/ic13_kernels.hpp"
#include "numkit/team_size.hpp"
#include "state/grid_block.hpp"
#include "state/grid_metrics.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "state/work_arrays.hpp"
#include "stores/bnd_deriv.hpp"
#include "testing/test_model.hpp"

namespace solver::testing {
namespace {

using CountTable = BlockTable<std::int32_t> GridBlock::*;

CountTable turb_face_count(std::int32_t kind) {
  switch (kind) {
    case kFaceFan: return &GridBlock::N_FAN;
    case kFaceOpen: return &GridBlock::N_OPEN;
    case kFaceVent: return &GridBlock::N_VENT;
    case kFacePerf: return &GridBlock::N_PERF;
    case kFacePlate: return &GridBlock::N_PLATE;
    case kFaceWall: return &GridBlock::N_WALL;
    case kFaceSymm: return &GridBlock::N_SYMM;
    case kFaceMsrc: return &GridBlock::N_MSRC;
    default: return &GridBlock::N_CYCLIC;
  }
}

void set_face_data(const TurbFace& f, std::int32_t n, std::int32_t ib, std::int32_t entry) {
  switch (f.kind) {
    case kFaceWall: solver::walls().iFace_WALL(n, ib) = entry; break;
    case kFaceFan:
      fans().turbOut_FAN(n, ib) = f.value;
      fans().turb_FAN(n, ib) = f.value2;
      break;
    case kFaceOpen: opens().turbOut_OPEN(n, ib) = f.value; break;
    case kFaceVent: vents().turb_VENT(n, ib) = f.value; break;
    case kFacePerf:
      perfs().Filter_PERF(n, ib) = f.filter;
      perfs().iFace_PERF(n, ib) = entry;
      break;
    case kFacePlate:
      plates().rghn_PLATE(n, 1, ib) = f.value;
      plates().rghn_PLATE(n, 2, ib) = f.value2;
      plates().iFace_PLATE(n, ib) = entry;
      break;
    case kFaceMsrc:
      mass_sources().turbOut_MSRC(n, ib) = f.value;
      mass_sources().Side_MSRC(n, ib) = f.side;
      mass_sources().iFace_MSRC(n, ib) = entry;
      break;
    default: break;
  }
}

}  // namespace

std::vector<double> Faces(int cells, double low, double high) {
  std::vector<double> faces;
  for (int n = 0; n <= cells; ++n) faces.push_back(low + (high - low) * n / cells);
  return faces;
}

TurbBlock Cube(int n) { return {Faces(n, 0, 0.1 * n), Faces(n, 0, 0.1 * n), Faces(n, 0, 0.1 * n), {}, {}}; }

TurbBlock RunKindsLine() {
  TurbBlock b{Faces(12, 0, 1.2), Faces(1, 0, 0.1), Faces(1, 0, 0.1), {}, {}};
  b.bodies = {{kCellSolid, 4, 4, 1, 1, 1, 1}, {kCellSolid, 6, 6, 1, 1, 1, 1}, {kCellPorous, 9, 9, 1, 1, 1, 1}};
  b.faces = {{kFaceOpen, 1, 0, 1, 1, 1, 1, 0.05},
             {kFaceMsrc, 1, 6, 1, 1, 1, 1, 0.04, 0.0, false, +1},
             {kFacePlate, 1, 10, 1, 1, 1, 1},
             {kFaceMsrc, 1, 11, 1, 1, 1, 1, 0.02, 0.0, false, -1},
             {kFaceOpen, 1, 12, 1, 1, 1, 1, 0.05}};
  return b;
}

void Build_TurbModel(const std::vector<TurbBlock>& blocks, std::int32_t model, int thread_count) {
  // A fresh run: a monitor file an earlier test of the process named would take the progress
  // records of the wall-distance stage.
  Renew_RunModules();
  reset_task();
  TaskParams& t = task();
  t.TurbModel = model;
  t.turbul = model != 0;
  t.WallFunctions = uses_wall_functions(t.turb_model());
  t.Pr_t = 0.9;
  t.Turb_kM_C = 1.0;
  t.Turb_AM_C = 0.2;
  t.Demp_Sec = 1.0;
  t.V_scale = 1.0;
  t.ThreeDim = true;
  t.T_ref = t.T_level = 300.0;
  t.Rho_ref = t.Rho_mean = 1.2;
  t.Extr_C1 = 1.0;
  t.Extr_C2 = 0.0;
  moist_air() = MoistAirState{};
  moist_air().Cp_ref = 1000.0;
  moist_air().Mu_ref = 1.8e-5;
  reset_run_state();
  reset_zonal();

  TestModel builder;
  for (std::size_t n = 0; n < blocks.size(); ++n) {
    const TurbBlock& b = blocks[n];
    const auto ib = static_cast<std::int32_t>(n + 1);
    builder.block({b.x, b.y, b.z});
    builder.count(&GridBlock::N_FACEEL, ib, static_cast<std::int32_t>(b.faces.size()));
    builder.count(&GridBlock::N_VOLEL, ib, static_cast<std::int32_t>(b.bodies.size()) + 1);
    std::vector<std::int32_t> per_kind(16, 0);
    for (const TurbFace& f : b.faces) ++per_kind[static_cast<std::size_t>(f.kind)];
    for (std::int32_t kind = 1; kind < 16; ++kind)
      if (per_kind[static_cast<std::size_t>(kind)] > 0 && kind != kFaceInterface)
        builder.count(turb_face_count(kind), ib, per_kind[static_cast<std::size_t>(kind)]);
    std::int32_t solids_n = 0, porous_n = 0;
    for (const TurbBody& v : b.bodies) {
      solids_n += v.kind == kCellSolid;
      porous_n += v.kind == kCellPorous;
    }
    builder.count(&GridBlock::N_SOLID, ib, solids_n);
    builder.count(&GridBlock::N_POROUS, ib, porous_n);
  }
  builder.build();

  GridBlock& g = grid();
  zonal().GrdBlk.assign(1, g.NBlocks, GrdBlkRecord{});
  g.MaxNi1 = g.MaxNj1 = g.MaxNk1 = 0;
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    g.MaxNi1 = std::max(g.MaxNi1, g.Ni[ib] + 1);
    g.MaxNj1 = std::max(g.MaxNj1, g.Nj[ib] + 1);
    g.MaxNk1 = std::max(g.MaxNk1, g.Nk[ib] + 1);
  }
  g.MaxN1 = std::max({g.MaxNi1, g.MaxNj1, g.MaxNk1});
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    const TurbBlock& b = blocks[static_cast<std::size_t>(ib - 1)];
    if (b.passive) zonal().GrdBlk[ib].gType = 2;
    const int n[3] = {g.Ni[ib], g.Nj[ib], g.Nk[ib]};
    VolElem& self = VolElemList(1, ib);
    self = VolElem{};
    self.iBeg = 1, self.iEnd = n[0], self.jBeg = 1, self.jEnd = n[1], self.kBeg = 1, self.kEnd = n[2];
    self.kind = kVolBlock, self.elem = 1;
    auto cell = IntField(IntArray::idCell, ib);
    for (int k = 0; k <= n[2] + 1; ++k)
      for (int j = 0; j <= n[1] + 1; ++j)
        for (int i = 0; i <= n[0] + 1; ++i) {
          const bool outer = i == 0 || j == 0 || k == 0 || i == n[0] + 1 || j == n[1] + 1 || k == n[2] + 1;
          cell(i, j, k) = outer ? kGhostCellWord : 0;
        }
    std::int32_t solid_n = 0, porous_n = 0, covered_n = 0;
    for (std::size_t e = 0; e < b.bodies.size(); ++e) {
      const TurbBody& v = b.bodies[e];
      const std::int32_t index = v.kind == kCellSolid ? ++solid_n : v.kind == kCellPorous ? ++porous_n : ++covered_n;
      VolElem& entry = VolElemList(static_cast<std::int32_t>(e) + 2, ib);
      entry.iBeg = v.i1, entry.iEnd = v.i2, entry.jBeg = v.j1, entry.jEnd = v.j2, entry.kBeg = v.k1, entry.kEnd = v.k2;
      entry.kind = v.kind == kCellCovered ? kVolGrdblk : v.kind;
      entry.elem = index;
      for (int k = v.k1; k <= v.k2; ++k)
        for (int j = v.j1; j <= v.j2; ++j)
          for (int i = v.i1; i <= v.i2; ++i) cell(i, j, k) = Make_Code(v.kind, index);
    }
    FieldView<std::int32_t> faces[3] = {IntField(IntArray::idFaceX, ib), IntField(IntArray::idFaceY, ib),
                                        IntField(IntArray::idFaceZ, ib)};
    for (auto& f : faces) std::fill_n(f.data(), f.size(), 0);
    std::vector<std::int32_t> seen(16, 0);
    for (std::size_t e = 0; e < b.faces.size(); ++e) {
      const TurbFace& f = b.faces[e];
      const std::int32_t index = ++seen[static_cast<std::size_t>(f.kind)];
      FaceElem& entry = FaceElemList(static_cast<std::int32_t>(e) + 1, ib);
      entry.orient = f.orient, entry.plane = f.plane, entry.aMin = f.a1, entry.aMax = f.a2;
      entry.bMin = f.b1, entry.bMax = f.b2, entry.kind = f.kind, entry.elem = index;
      if (f.kind != kFaceInterface) set_face_data(f, index, ib, static_cast<std::int32_t>(e) + 1);
      const int axis = std::abs(f.orient) - 1;
      for (int u = f.a1; u <= f.a2; ++u)
        for (int w = f.b1; w <= f.b2; ++w) {
          int at[3];
          at[axis] = f.plane;
          at[(axis + 1) % 3] = u;
          at[(axis + 2) % 3] = w;
          faces[axis](at[0], at[1], at[2]) = Make_Code(f.kind, f.kind == kFaceInterface ? 0 : index);
        }
    }
    g.CurBlock = ib;
    Select_Block(ib);
    Link_MsrcSides(cell);
  }
  Calc_CellStats();
  Fill_BndDeriv(t.bDerv3);
  threads().NThreads = thread_count;
  reset_work_arrays();
  Allocate_MainWorkArrays();
  g.CurBlock = 1;
  Select_Block(1);
}

void Set_CellField(DoubleArray a, const std::function<double(double, double, double)>& f) {
  const GridBlock& g = grid();
  const BlockMetrics& m = g.metrics[g.CurBlock];
  PoolView v = Field(a);
  for (int k = 0; k <= g.cNk + 1; ++k)
    for (int j = 0; j <= g.cNj + 1; ++j)
      for (int i = 0; i <= g.cNi + 1; ++i) v(i, j, k) = static_cast<PoolReal>(f(m.xc[i], m.yc[j], m.zc[k]));
}

void Set_FaceField(DoubleArray a, int axis, const std::function<double(double, double, double)>& f) {
  const GridBlock& g = grid();
  const BlockMetrics& m = g.metrics[g.CurBlock];
  PoolView v = Field(a);
  for (int k = 0; k <= g.cNk + 1; ++k)
    for (int j = 0; j <= g.cNj + 1; ++j)
      for (int i = 0; i <= g.cNi + 1; ++i) {
        const double x = axis == 0 ? m.x[i] : m.xc[i], y = axis == 1 ? m.y[j] : m.yc[j],
                     z = axis == 2 ? m.z[k] : m.zc[k];
        v(i, j, k) = static_cast<PoolReal>(f(x, y, z));
      }
}

void Set_BoundaryOrder(bool second_order) {
  TaskParams& t = task();
  t.bExtr3 = t.bDerv3 = second_order;
  t.Extr_C1 = second_order ? 1.5 : 1.0;
  t.Extr_C2 = second_order ? -0.5 : 0.0;
  Fill_BndDeriv(second_order);
}

ExactTeams::ExactTeams()
    : cells_(linear::min_parallel_cells()), follows_(linear::team_follows_load()), threads_(omp_get_max_threads()) {
  linear::min_parallel_cells() = 0;
  linear::team_follows_load() = false;
}

ExactTeams::~ExactTeams() {
  linear::min_parallel_cells() = cells_;
  linear::team_follows_load() = follows_;
  omp_set_num_threads(threads_);
}

void Set_Everywhere(DoubleArray a, double value) {
  PoolView v = Field(a);
  std::fill_n(v.data(), v.size(), static_cast<PoolReal>(value));
}

}  // namespace solver::testing
