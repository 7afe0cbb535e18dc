// Benchmark of the turbulence models: the wall distance of 1e5 fluid cells against 100 and
// 1000 wall surfaces, and one step of TurbModel 2, 4 and 6 on a channel of 1e6 cells, each with
// 1 thread and all threads. Prints seconds per row.
//   turbulence_bench
#include <omp.h>

#include <chrono>
#include <cmath>
#include <iostream>
#include <sstream>
#include <vector>

#include "bench/bench_usage.hpp"
#include "codes/code_word.hpp"
#include "core/thread_count.hpp"
#include "elements/element_lists.hpp"
#include "elements/element_store.hpp"
#include "elements/openings.hpp"
#include "elements/walls.hpp"
#include "elements/zonal_lists.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "media/moist_air.hpp"
#include "numkit/fortran_format.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/grid_metrics.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "state/work_arrays.hpp"
#include "stores/bnd_deriv.hpp"
#include "turbulence/eddy_viscosity_model.hpp"
#include "turbulence/spalart_allmaras.hpp"
#include "turbulence/subgrid_model.hpp"
#include "turbulence/wall_distance.hpp"

using namespace solver;

namespace {

struct Box {
  int n[3];
  double length[3];
};

// One block over the box with the given face elements (walls and openings), codes, pools,
// work arrays and the task of the turbulence model.
void build(const Box& box, const std::vector<FaceElem>& faces, std::int32_t model, int thread_rows) {
  reset_task();
  reset_grid();
  reset_pools();
  reset_element_store();
  reset_run_state();
  reset_zonal();
  TaskParams& t = task();
  t.TurbModel = model;
  t.turbul = true;
  t.WallFunctions = uses_wall_functions(t.turb_model());
  t.Only_Dyn = true;
  t.Pr_t = 0.9, t.Turb_kM_C = 1.0, t.Demp_Sec = 0.5, t.V_scale = 1.0, t.ThreeDim = true, t.implPredict = true;
  t.T_ref = t.T_level = 300.0;
  t.Rho_ref = t.Rho_mean = 1.2;
  t.Extr_C1 = 1.0, t.Extr_C2 = 0.0;
  moist_air().Mu_ref = 1.8e-5;
  GridBlock& g = grid();
  g.NBlocks = 1;
  AllocateNumbers();
  g.Ni[1] = box.n[0], g.Nj[1] = box.n[1], g.Nk[1] = box.n[2];
  g.MaxNi1 = box.n[0] + 1, g.MaxNj1 = box.n[1] + 1, g.MaxNk1 = box.n[2] + 1;
  g.MaxN1 = std::max({g.MaxNi1, g.MaxNj1, g.MaxNk1});
  AllocateMetrics();
  BlockMetrics& m = g.metrics[1];
  for (int i = 0; i <= box.n[0]; ++i) m.x[i] = box.length[0] * i / box.n[0];
  for (int j = 0; j <= box.n[1]; ++j) m.y[j] = box.length[1] * j / box.n[1];
  for (int k = 0; k <= box.n[2]; ++k) m.z[k] = box.length[2] * k / box.n[2];
  Fill_BlockMetrics(1);
  Number_FieldArrays();
  Calc_PoolSizes();
  Allocate_Pools();
  Make_Ptrs();
  const auto count = static_cast<std::int32_t>(faces.size());
  std::int32_t walls_n = 0, opens_n = 0;
  for (const FaceElem& f : faces) (f.kind == kFaceWall ? walls_n : opens_n)++;
  g.N_FACEEL[1] = g.MaxN_FACEEL = count;
  g.N_WALL[1] = g.MaxN_WALL = walls_n;
  g.N_OPEN[1] = g.MaxN_OPEN = opens_n;
  g.N_VOLEL[1] = g.MaxN_VOLEL = 1;
  g.MaxTableSize = 1;
  Allocate_ElementStore();
  VolElem& self = VolElemList(1, 1);
  self.iBeg = self.jBeg = self.kBeg = 1;
  self.iEnd = box.n[0], self.jEnd = box.n[1], self.kEnd = box.n[2];
  self.kind = kVolBlock, self.elem = 1;
  auto cell = IntField(IntArray::idCell, 1);
  for (int k = 0; k <= box.n[2] + 1; ++k)
    for (int j = 0; j <= box.n[1] + 1; ++j)
      for (int i = 0; i <= box.n[0] + 1; ++i) {
        const bool outer = i == 0 || j == 0 || k == 0 || i > box.n[0] || j > box.n[1] || k > box.n[2];
        cell(i, j, k) = outer ? kGhostCellWord : 0;
      }
  FieldView<std::int32_t> codes[3] = {IntField(IntArray::idFaceX, 1), IntField(IntArray::idFaceY, 1),
                                      IntField(IntArray::idFaceZ, 1)};
  std::int32_t wall = 0, open = 0;
  for (std::int32_t e = 1; e <= count; ++e) {
    FaceElem f = faces[static_cast<std::size_t>(e - 1)];
    f.elem = f.kind == kFaceWall ? ++wall : ++open;
    FaceElemList(e, 1) = f;
    if (f.kind == kFaceWall) walls().iFace_WALL(f.elem, 1) = e;
    if (f.kind == kFaceOpen) opens().turbOut_OPEN(f.elem, 1) = model == 2 ? 0.05 : 1e-4;
    const int axis = std::abs(f.orient) - 1;
    for (int a = f.aMin; a <= f.aMax; ++a)
      for (int b = f.bMin; b <= f.bMax; ++b) {
        int at[3];
        at[axis] = f.plane, at[(axis + 1) % 3] = a, at[(axis + 2) % 3] = b;
        codes[axis](at[0], at[1], at[2]) = Make_Code(f.kind, f.elem);
      }
  }
  Calc_CellStats();
  Fill_BndDeriv(false);
  threads().NThreads = thread_rows;
  reset_work_arrays();
  Allocate_MainWorkArrays();
  g.CurBlock = 1;
  Select_Block(1);
}

FaceElem face(std::int32_t kind, int orient, int plane, int a1, int a2, int b1, int b2) {
  FaceElem f;
  f.kind = kind, f.orient = orient, f.plane = plane, f.aMin = a1, f.aMax = a2, f.bMin = b1, f.bMax = b2;
  return f;
}

// The six sides of the box tiled into about `surfaces` walls.
std::vector<FaceElem> tiled_walls(const Box& box, int surfaces) {
  const int t = std::max(1, static_cast<int>(std::lround(std::sqrt(surfaces / 6.0))));
  std::vector<FaceElem> list;
  for (int axis = 0; axis < 3; ++axis) {
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    for (int plane : {0, box.n[axis]})
      for (int p = 0; p < t; ++p)
        for (int q = 0; q < t; ++q)
          list.push_back(face(kFaceWall, axis + 1, plane, p * box.n[a] / t + 1, (p + 1) * box.n[a] / t,
                              q * box.n[b] / t + 1, (q + 1) * box.n[b] / t));
  }
  return list;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double wall_distance(int surfaces, int threads) {
  const Box box{{50, 50, 40}, {1.0, 1.0, 0.8}};
  build(box, tiled_walls(box, surfaces), 3, threads);
  omp_set_num_threads(threads);
  const auto start = std::chrono::steady_clock::now();
  CALCDISTANCE();
  return seconds_since(start);
}

double channel_step(std::int32_t model, int threads) {
  const Box box{{100, 100, 100}, {1.0, 0.1, 0.5}};
  const std::vector<FaceElem> faces = {face(kFaceOpen, 1, 0, 1, 100, 1, 100), face(kFaceOpen, 1, 100, 1, 100, 1, 100),
                                       face(kFaceWall, 2, 0, 1, 100, 1, 100), face(kFaceWall, 2, 100, 1, 100, 1, 100),
                                       face(kFaceWall, 3, 0, 1, 100, 1, 100), face(kFaceWall, 3, 100, 1, 100, 1, 100)};
  build(box, faces, model, threads);
  omp_set_num_threads(threads);
  const GridBlock& g = grid();
  const BlockMetrics& m = g.metrics[1];
  const double nut = model == 2 ? 0.01 : 2e-4;
  auto set = [](DoubleArray a, double v) {
    PoolView f = Field(a);
    std::fill_n(f.data(), f.size(), static_cast<PoolReal>(v));
  };
  set(DoubleArray::rho, 1.2);
  set(DoubleArray::mu_GAS, 1.8e-5);
  set(DoubleArray::mu, 1.8e-5 + 1.2 * (model == 2 ? 1e-3 : nut));
  set(DoubleArray::tu, nut);
  set(DoubleArray::tau, 1e-3);
  PoolView u = Field(DoubleArray::u), d = Field(DoubleArray::distance);
  for (int k = 0; k <= 101; ++k)
    for (int j = 0; j <= 101; ++j)
      for (int i = 0; i <= 101; ++i) {
        const double y = m.yc[j];
        u(i, j, k) = static_cast<PoolReal>(6.0 * y * (0.1 - y) / 0.01);
        d(i, j, k) = static_cast<PoolReal>(std::max(1e-4, std::min(y, 0.1 - y)));
      }
  const auto start = std::chrono::steady_clock::now();
  if (model == 2) Solv_Turb_SGS(work_arrays());
  if (model == 4) SOLV_TURB_SEC(work_arrays());
  if (model == 6) Solv_Turb_SA();
  return seconds_since(start);
}

}  // namespace

int main(int argc, char** argv) {
  solver::bench::Check_BenchArgs(argc, argv, "turbulence_bench (no arguments)");
  const int all = omp_get_num_procs();
  std::ostringstream quiet;
  set_console(&quiet);  // the statistics lines of the steps are not the point here
  try {
    std::cout << "wall distance, 1e5 fluid cells\nsurfaces threads   seconds\n";
    for (int surfaces : {100, 1000})
      for (int threads : {1, all})
        std::cout << textio::I(surfaces, 8) << textio::I(threads, 8) << textio::F(wall_distance(surfaces, threads), 10, 3)
                  << std::endl;
    std::cout << "one step on a 1e6-cell channel\n   model threads   seconds\n";
    for (std::int32_t model : {2, 4, 6})
      for (int threads : {1, all})
        std::cout << textio::I(model, 8) << textio::I(threads, 8) << textio::F(channel_step(model, threads), 10, 3)
                  << std::endl;
  } catch (const SolverExit& stop) {
    set_console(nullptr);
    std::cerr << quiet.str();
    return stop.status();
  }
  set_console(nullptr);
  return 0;
}
