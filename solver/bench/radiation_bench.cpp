// Benchmark of the surface radiation of model 2: rooms of 10, 100 and 1000 radiation surfaces
// (the six walls tiled, plus two-sided boards inside that shade each other and the walls), each
// surface cut into 1 and 16 pieces. Prints surfaces, pieces per surface, and seconds for the
// view factors, the radiation matrix and one radiosity pass, with 1 thread and all threads.
//   radiation_bench [surfaces ...]     (any of 10 100 1000; default all three)
#include <omp.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_usage.hpp"
#include "codes/code_word.hpp"
#include "elements/element_lists.hpp"
#include "elements/element_store.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "marking/wall_table.hpp"
#include "numkit/fortran_format.hpp"
#include "radiation/rad_surfaces.hpp"
#include "radiation/radiation.hpp"
#include "radiation/radiation_matrix.hpp"
#include "radiation/radiation_state.hpp"
#include "radiation/view_factors.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/grid_metrics.hpp"
#include "state/radiation_tables.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"

using namespace solver;

namespace {

constexpr int kCells = 24;  // cells per side of the cubic room (1 m)

struct Room {
  int tiles;   // tiles per wall side
  int boards;  // two-sided boards inside
};

// 6 t^2 wall tiles plus 2 b board sides.
Room room_for(int surfaces) {
  switch (surfaces) {
    case 10: return {1, 2};
    case 100: return {4, 2};
    default: return {12, 68};
  }
}

FaceElem rect(int orient, int plane, int a1, int a2, int b1, int b2) {
  FaceElem f;
  f.orient = orient, f.plane = plane, f.aMin = a1, f.aMax = a2, f.bMin = b1, f.bMax = b2;
  f.kind = kFaceRadsrf;
  return f;
}

std::vector<FaceElem> room_surfaces(const Room& room) {
  std::vector<FaceElem> list;
  const int w = kCells / room.tiles;
  for (int axis = 0; axis < 3; ++axis)
    for (int side : {0, 1})
      for (int a = 0; a < room.tiles; ++a)
        for (int b = 0; b < room.tiles; ++b)
          list.push_back(rect(side == 0 ? axis + 1 : -(axis + 1), side == 0 ? 0 : kCells, a * w + 1, a * w + w,
                              b * w + 1, b * w + w));
  int placed = 0;
  for (int plane : {6, 12, 18})
    for (int j = 4; j <= 20 && placed < room.boards; j += 4)
      for (int k = 4; k <= 20 && placed < room.boards; k += 4, ++placed)
        for (int orient : {-1, 1}) list.push_back(rect(orient, plane, j, j + 1, k, k + 1));
  for (std::size_t n = 0; n < list.size(); ++n) list[n].elem = static_cast<std::int32_t>(n + 1);
  return list;
}

// One block over the room, its pools, element lists, wall table and radiation tables.
void build(const std::vector<FaceElem>& surfaces, double ext_patch, double int_patch) {
  reset_task();
  reset_grid();
  reset_pools();
  reset_element_store();
  reset_wall_table();
  reset_radiation_tables();
  reset_run_state();
  radiation_state() = RadiationState{};
  TaskParams& t = task();
  t.T_ref = t.T_level = 300.0;
  t.HeatOnlyNow = true;
  t.NewViewFactors = true;
  t.Patch_Size_Ext = ext_patch;
  t.Patch_Size_Int = int_patch;
  GridBlock& g = grid();
  g.NBlocks = 1;
  AllocateNumbers();
  g.Ni[1] = g.Nj[1] = g.Nk[1] = kCells;
  AllocateMetrics();
  BlockMetrics& m = g.metrics[1];
  for (int i = 0; i <= kCells; ++i) m.x[i] = m.y[i] = m.z[i] = static_cast<double>(i) / kCells;
  Fill_BlockMetrics(1);
  Number_FieldArrays();
  Calc_PoolSizes();
  Allocate_Pools();
  Make_Ptrs();
  const auto n = static_cast<std::int32_t>(surfaces.size());
  g.N_FACEEL[1] = g.MaxN_FACEEL = g.N_RADSRF[1] = g.MaxN_RADSRF = n;
  g.N_VOLEL[1] = g.MaxN_VOLEL = 1;
  g.MaxTableSize = 1;
  Allocate_ElementStore();
  VolElem& self = VolElemList(1, 1);
  self.iBeg = self.jBeg = self.kBeg = 1;
  self.iEnd = self.jEnd = self.kEnd = kCells;
  self.kind = kVolBlock;
  self.elem = 1;
  for (std::int32_t e = 1; e <= n; ++e) FaceElemList(e, 1) = surfaces[static_cast<std::size_t>(e - 1)];
  auto cell = IntField(IntArray::idCell, 1);
  for (int k = 0; k <= kCells + 1; ++k)
    for (int j = 0; j <= kCells + 1; ++j)
      for (int i = 0; i <= kCells + 1; ++i) {
        const bool outer = i == 0 || j == 0 || k == 0 || i > kCells || j > kCells || k > kCells;
        cell(i, j, k) = outer ? kGhostCellWord : 0;
      }
  AllocateRadsrfs();
  for (std::int32_t e = 1; e <= n; ++e) radiation_tables().block_value(e, 1, n) = 0.5 + 0.4 * (e % 2);
  AllocateWallVars();
  Calc_CellStats();
  g.MainBlock = 1;
  g.CurBlock = 1;
  Select_Block(1);
  // Wall temperatures from 300 to 400 K across the room.
  for (std::int32_t e = 1; e <= n; ++e)
    For_SurfaceFaces(FaceElemList(e, 1), 1,
                     [](const RadCellFace& c) { Set_Tw(c.i, c.j, c.k, c.s, 100.0 * (c.i + c.j + c.k) / (3.0 * kCells)); });
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Timing {
  double view_factors, matrix, pass;
};

Timing run(const Room& room, int pieces_per_side) {
  const std::vector<FaceElem> surfaces = room_surfaces(room);
  const double wall_tile = 1.0 / room.tiles, board = 2.0 / kCells;
  build(surfaces, wall_tile / pieces_per_side, board / pieces_per_side);
  RadiationTables& r = radiation_tables();
  Timing t{};
  auto start = std::chrono::steady_clock::now();
  const std::vector<RadPatch> sources = Rad_Sources();
  SquareMatrix& F = r.ViewFactorMatrix;
  F.assign(r.nRadH, 0.0);
  Rad_ExchangeAreas(sources, Rad_Targets(), Rad_PlaneMargin(), nullptr, F);
  std::vector<double> area(static_cast<std::size_t>(r.nRadH) + 1, 0.0);
  for (const RadPatch& p : sources) area[static_cast<std::size_t>(p.index)] = p.rect.area();
  Rad_ExchangeToViewFactors(F, area);
  Rad_ScaleViewFactorRows(F, r.nRad);
  t.view_factors = seconds_since(start);
  std::vector<double> emissivity(static_cast<std::size_t>(r.nRad));
  for (std::int32_t v = 1; v <= r.nRad; ++v) emissivity[static_cast<std::size_t>(v - 1)] = r.block_value(v, 1, r.nRad);
  start = std::chrono::steady_clock::now();
  Rad_BuildMatrix(F, emissivity, r.RadMatrix);
  t.matrix = seconds_since(start);
  constexpr int kPasses = 20;
  start = std::chrono::steady_clock::now();
  for (int n = 0; n < kPasses; ++n) Rad_Radiosity();
  t.pass = seconds_since(start) / kPasses;
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  solver::bench::Check_BenchArgs(argc, argv, "radiation_bench [surfaces ...]");
  std::vector<int> sizes;
  for (int a = 1; a < argc; ++a) sizes.push_back(std::atoi(argv[a]));
  if (sizes.empty()) sizes = {10, 100, 1000};
  const int all = omp_get_num_procs();
  std::ostringstream quiet;
  set_console(&quiet);  // the row-sum warnings of open rooms are not the point here
  std::cout << "surfaces pieces threads  view factors s    matrix s  radiosity pass s\n";
  try {
    for (int surfaces : sizes) {
      const Room room = room_for(surfaces);
      for (int pieces_per_side : {1, 4})
        for (int threads : {1, all}) {
          omp_set_num_threads(threads);
          const Timing t = run(room, pieces_per_side);
          std::cout << textio::I(6 * room.tiles * room.tiles + 2 * room.boards, 8)
                    << textio::I(pieces_per_side * pieces_per_side, 7) << textio::I(threads, 8)
                    << textio::F(t.view_factors, 16, 4) << textio::F(t.matrix, 12, 4) << textio::E(t.pass, 18, 3)
                    << std::endl;
        }
    }
  } catch (const SolverExit& stop) {
    set_console(nullptr);
    std::cerr << quiet.str();
    return stop.status();
  }
  set_console(nullptr);
  return 0;
}
