#include "radiation/tests/rad_model.hpp"

#include <cmath>
#include <numbers>

#include "elements/openings.hpp"
#include "elements/perforated_plates.hpp"
#include "elements/plates.hpp"
#include "elements/porous.hpp"
#include "elements/solids.hpp"
#include "elements/vents.hpp"
#include "elements/walls.hpp"
#include "elements/zonal_lists.hpp"
#include "marking/wall_table.hpp"
#include "radiation/radiation_state.hpp"
#include "state/grid_block.hpp"
#include "state/grid_metrics.hpp"
#include "state/radiation_tables.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "testing/test_model.hpp"

namespace solver::testing {
namespace {

using CountTable = BlockTable<std::int32_t> GridBlock::*;

CountTable face_count(std::int32_t kind) {
  switch (kind) {
    case kFaceFan: return &GridBlock::N_FAN;
    case kFaceOpen: return &GridBlock::N_OPEN;
    case kFaceVent: return &GridBlock::N_VENT;
    case kFacePerf: return &GridBlock::N_PERF;
    case kFacePlate: return &GridBlock::N_PLATE;
    case kFaceWall: return &GridBlock::N_WALL;
    case kFaceSymm: return &GridBlock::N_SYMM;
    case kFaceHole: return &GridBlock::N_HOLE;
    case kFaceRadsrf: return &GridBlock::N_RADSRF;
    case kFaceMsrc: return &GridBlock::N_MSRC;
    default: return &GridBlock::N_CYCLIC;
  }
}

// Element index of each face (counted per kind) and of each body.
std::vector<std::int32_t> face_indices(const RadBlock& b) {
  std::vector<std::int32_t> index, seen(16, 0);
  for (const RadFace& f : b.faces) index.push_back(++seen[static_cast<std::size_t>(f.kind)]);
  return index;
}

void set_face_data(const RadFace& f, std::int32_t n, std::int32_t ib) {
  switch (f.kind) {
    case kFaceWall: walls().emiss_WALL(n, ib) = f.emiss; break;
    case kFaceVent: vents().emiss_VENT(n, ib) = f.emiss; break;
    case kFacePerf: perfs().emiss_PERF(n, ib) = f.emiss; break;
    case kFacePlate:
      plates().emiss_PLATE(n, 1, ib) = f.emiss;
      plates().emiss_PLATE(n, 2, ib) = f.emiss2;
      break;
    case kFaceRadsrf: radiation_tables().block_value(n, ib, grid().MaxN_RADSRF) = f.emiss; break;
    default: break;
  }
}

}  // namespace

void Build_RadModel(const std::vector<RadBlock>& blocks, double patch, double t_ref) {
  reset_task();
  TaskParams& t = task();
  t.T_ref = t.T_level = t_ref;
  t.Patch_Size_Ext = t.Patch_Size_Int = patch;
  t.HeatOnlyNow = true;
  t.NewViewFactors = true;
  reset_run_state();
  run_state().IterCount = 1;
  reset_wall_table();
  reset_radiation_tables();
  radiation_state() = RadiationState{};
  reset_zonal();

  TestModel model;
  for (std::size_t n = 0; n < blocks.size(); ++n) {
    const RadBlock& b = blocks[n];
    const auto ib = static_cast<std::int32_t>(n + 1);
    model.box(b.cells, b.low, b.high);
    model.count(&GridBlock::N_FACEEL, ib, static_cast<std::int32_t>(b.faces.size()));
    model.count(&GridBlock::N_VOLEL, ib, static_cast<std::int32_t>(b.bodies.size()) + 1);
    std::vector<std::int32_t> per_kind(16, 0);
    for (const RadFace& f : b.faces) ++per_kind[static_cast<std::size_t>(f.kind)];
    for (std::int32_t kind = 1; kind < 16; ++kind)
      if (per_kind[static_cast<std::size_t>(kind)] > 0 && kind != 11)
        model.count(face_count(kind), ib, per_kind[static_cast<std::size_t>(kind)]);
    std::int32_t solids_n = 0, porous_n = 0;
    for (const RadBody& v : b.bodies) (v.kind == kCellPorous ? porous_n : solids_n) += v.kind != kCellCovered;
    model.count(&GridBlock::N_SOLID, ib, solids_n);
    model.count(&GridBlock::N_POROUS, ib, porous_n);
  }
  model.build();

  GridBlock& g = grid();
  zonal().GrdBlk.assign(1, g.NBlocks, GrdBlkRecord{});
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    const RadBlock& b = blocks[static_cast<std::size_t>(ib - 1)];
    if (b.passive) zonal().GrdBlk[ib].gType = 2;
    const int n[3] = {g.Ni[ib], g.Nj[ib], g.Nk[ib]};
    // The block itself, then its bodies.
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
      const RadBody& v = b.bodies[e];
      const std::int32_t index = v.kind == kCellSolid ? ++solid_n : v.kind == kCellPorous ? ++porous_n : ++covered_n;
      VolElem& entry = VolElemList(static_cast<std::int32_t>(e) + 2, ib);
      entry.iBeg = v.i1, entry.iEnd = v.i2, entry.jBeg = v.j1, entry.jEnd = v.j2, entry.kBeg = v.k1, entry.kEnd = v.k2;
      entry.kind = v.kind == kCellCovered ? kVolGrdblk : v.kind;
      entry.elem = index;
      for (int k = v.k1; k <= v.k2; ++k)
        for (int j = v.j1; j <= v.j2; ++j)
          for (int i = v.i1; i <= v.i2; ++i) cell(i, j, k) = Make_Code(v.kind, index);
      if (v.kind == kCellSolid) {
        solids().type_SOLID(index, ib) = v.type;
        solids().emiss_SOLID(index, ib) = v.emiss;
      } else if (v.kind == kCellPorous) {
        porous().emiss_POROUS(index, ib) = v.emiss;
      }
    }
    FieldView<std::int32_t> faces[3] = {IntField(IntArray::idFaceX, ib), IntField(IntArray::idFaceY, ib),
                                        IntField(IntArray::idFaceZ, ib)};
    for (auto& f : faces) std::fill_n(f.data(), f.size(), 0);
    const std::vector<std::int32_t> index = face_indices(b);
    for (std::size_t e = 0; e < b.faces.size(); ++e) {
      const RadFace& f = b.faces[e];
      FaceElem& entry = FaceElemList(static_cast<std::int32_t>(e) + 1, ib);
      entry.orient = f.orient, entry.plane = f.plane, entry.aMin = f.a1, entry.aMax = f.a2;
      entry.bMin = f.b1, entry.bMax = f.b2, entry.kind = f.kind, entry.elem = index[e];
      entry.name = f.name;
      // A radiation surface or hole lies on a face that another element (or none) codes.
      if (f.kind == kFaceRadsrf || f.kind == kFaceHole) continue;
      const int axis = std::abs(f.orient) - 1;
      for (int u = f.a1; u <= f.a2; ++u)
        for (int w = f.b1; w <= f.b2; ++w) {
          int at[3];
          at[axis] = f.plane;
          at[(axis + 1) % 3] = u;
          at[(axis + 2) % 3] = w;
          faces[axis](at[0], at[1], at[2]) = Make_Code(f.kind, index[e]);
        }
    }
  }
  AllocateRadsrfs();
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    const RadBlock& b = blocks[static_cast<std::size_t>(ib - 1)];
    const std::vector<std::int32_t> index = face_indices(b);
    for (std::size_t e = 0; e < b.faces.size(); ++e) set_face_data(b.faces[e], index[e], ib);
  }
  AllocateWallVars();
  Calc_CellStats();
  g.MainBlock = 1;
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib)
    if (!blocks[static_cast<std::size_t>(ib - 1)].passive) g.MainBlock = ib;
  g.CurBlock = 1;
  Select_Block(1);
}

void Set_WallT(int i, int j, int k, int s, double kelvin) { Set_Tw(i, j, k, s, kelvin - task().T_ref); }

void Set_FaceT(const RadFace& f, double kelvin) {
  const int axis = std::abs(f.orient) - 1;
  for (int u = f.a1; u <= f.a2; ++u)
    for (int w = f.b1; w <= f.b2; ++w)
      for (int side : {0, 1}) {
        if (f.kind == kFaceRadsrf && (side == 0) != (f.orient > 0)) continue;
        int at[3];
        at[axis] = side == 0 ? f.plane + 1 : f.plane;
        at[(axis + 1) % 3] = u;
        at[(axis + 2) % 3] = w;
        const int n[3] = {grid().cNi, grid().cNj, grid().cNk};
        if (at[axis] < 1 || at[axis] > n[axis]) continue;
        Set_WallT(at[0], at[1], at[2], 2 * axis + side, kelvin);
      }
}

double Wall_Gain(int i, int j, int k, int s) { return Get_WallFlux(i, j, k, s); }

double Analytic_Parallel(double a, double b, double c) {
  const double X = a / c, Y = b / c;
  const double sx = std::sqrt(1 + X * X), sy = std::sqrt(1 + Y * Y);
  return 2.0 / (std::numbers::pi * X * Y) *
         (std::log(sx * sy / std::sqrt(1 + X * X + Y * Y)) + X * sy * std::atan(X / sy) + Y * sx * std::atan(Y / sx) -
          X * std::atan(X) - Y * std::atan(Y));
}

double Analytic_Perpendicular(double w, double l, double h) {
  const double H = h / w, L = l / w, HL = H * H + L * L;
  const double a = (1 + L * L) * (1 + H * H) / (1 + HL);
  const double b = std::pow(L * L * (1 + HL) / ((1 + L * L) * HL), L * L);
  const double c = std::pow(H * H * (1 + HL) / ((1 + H * H) * HL), H * H);
  return 1.0 / (std::numbers::pi * L) *
         (L * std::atan(1 / L) + H * std::atan(1 / H) - std::sqrt(HL) * std::atan(1 / std::sqrt(HL)) +
          0.25 * std::log(a * b * c));
}

}  // namespace solver::testing
