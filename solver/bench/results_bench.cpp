// Benchmark of one result frame (not a test): a block of 200 x 200 x 250 cells with ten volume
// variables, the heat-transfer coefficient and y+, and a few hundred solids, fields set
// directly. Prints the seconds of the node and statistics passes and of the whole frame, and
// compares the file's bytes with the size its layout gives. Given a path, it then leaves there a
// file of that many frames (one by default) for the viewer's reading benchmark.
//   results_bench [ni nj nk] [solids per side] [keep-path [frames]]
#include <algorithm>
#include <omp.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_usage.hpp"
#include "codes/code_word.hpp"
#include "elements/element_store.hpp"
#include "errors/error_stop.hpp"
#include "marking/wall_table.hpp"
#include "results/component_table.hpp"
#include "results/frame_parts.hpp"
#include "results/plot_stream.hpp"
#include "results/result_frame.hpp"
#include "results/result_names.hpp"
#include "state/array_pools.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/grid_metrics.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "stores/output_sections.hpp"

using namespace solver;

namespace {

using Clock = std::chrono::steady_clock;
double seconds_since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

std::int64_t str_bytes(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\0')) --n;
  return 4 + static_cast<std::int64_t>((n + 3) / 4 * 4);
}

void build(int ni, int nj, int nk, int per_side) {
  TaskParams& t = task();
  t.T_ref = t.T_level = 300.0;
  t.P_level = t.P_gas = 101325.0;
  t.mediumType = 1;
  t.steady = true;
  t.preGraphics = true;
  t.RunTitle = "Result frame benchmark";
  GridBlock& g = grid();
  g.NBlocks = 1;
  AllocateNumbers();
  g.Ni[1] = ni, g.Nj[1] = nj, g.Nk[1] = nk;
  AllocateMetrics();
  BlockMetrics& m = g.metrics[1];
  for (int i = 0; i <= ni; ++i) m.x[i] = 0.01 * i;
  for (int j = 0; j <= nj; ++j) m.y[j] = 0.01 * j;
  for (int k = 0; k <= nk; ++k) m.z[k] = 0.01 * k;
  Fill_BlockMetrics(1);
  Number_FieldArrays();
  Calc_PoolSizes();
  Allocate_Pools();
  Make_Ptrs();
  const int solids_count = per_side * per_side * 3;
  g.N_VOLEL[1] = g.MaxN_VOLEL = 1 + solids_count;
  g.N_SOLID[1] = g.MaxN_SOLID = solids_count;
  g.MaxTableSize = 1;
  Allocate_ElementStore();
  VolElem& self = VolElemList(1, 1);
  self.iBeg = self.jBeg = self.kBeg = 1;
  self.iEnd = ni, self.jEnd = nj, self.kEnd = nk;
  self.kind = kVolBlock;
  self.elem = 1;
  auto cell = IntField(IntArray::idCell, 1);
  int n = 0;
  for (int layer = 1; layer <= 3; ++layer)
    for (int a = 0; a < per_side; ++a)
      for (int b = 0; b < per_side; ++b) {
        ++n;
        VolElem& e = VolElemList(n + 1, 1);
        e.iBeg = 5 + a * (ni - 10) / per_side, e.iEnd = e.iBeg + 3;
        e.jBeg = 5 + b * (nj - 10) / per_side, e.jEnd = e.jBeg + 3;
        e.kBeg = layer * nk / 4, e.kEnd = e.kBeg + 1;
        e.kind = kVolSolid;
        e.elem = n;
        e.name = "part " + std::to_string(n);
        e.jexId = std::to_string(n);
        solids().type_SOLID(n, 1) = 2;
        solids().lam_SOLID_X(n, 1) = solids().lam_SOLID_Y(n, 1) = solids().lam_SOLID_Z(n, 1) = 20.0;
        for (int k = e.kBeg; k <= e.kEnd; ++k)
          for (int j = e.jBeg; j <= e.jEnd; ++j)
            for (int i = e.iBeg; i <= e.iEnd; ++i) cell(i, j, k) = Make_Code(kCellSolid, n);
      }
  AllocateWallVars();
  g.CurBlock = 1;
  Select_Block(1);
  for (double& T : wall_table().blocks[1].Tw) T = 320.0;
  auto set = [&](DoubleArray a, auto f) {
    PoolView v = Field(a);
#pragma omp parallel for schedule(static)
    for (int k = 0; k <= nk + 1; ++k)
      for (int j = 0; j <= nj + 1; ++j)
        for (int i = 0; i <= ni + 1; ++i) v(i, j, k) = static_cast<PoolReal>(f(i, j, k));
  };
  set(DoubleArray::rho, [](int, int, int) { return 1.2; });
  set(DoubleArray::delta, [](int i, int j, int k) { return 0.01 * i + 0.02 * j + 0.03 * k; });
  set(DoubleArray::th, [](int i, int j, int k) { return 300.0 + 0.01 * i + 0.02 * j + 0.03 * k; });
  set(DoubleArray::p, [](int i, int, int) { return -0.1 * i; });
  set(DoubleArray::delta_u, [](int, int j, int) { return 0.01 * j; });
  set(DoubleArray::delta_v, [](int, int, int) { return 0.1; });
  set(DoubleArray::delta_w, [](int i, int, int) { return 0.002 * i; });
  for (DoubleArray a : {DoubleArray::q_x, DoubleArray::q_y, DoubleArray::q_z, DoubleArray::bwh, DoubleArray::bsh,
                        DoubleArray::buh})
    set(a, [](int i, int j, int k) { return 1.0 + 0.001 * (i + j + k); });
  auto& flags = output_sections().PlotVars;
  flags.fill(false);
  for (int f = 1; f <= 13; ++f) flags[static_cast<std::size_t>(f)] = true;
  Init_ObjFncNames();
}

// The file size the layout gives for one frame of this model.
std::int64_t layout_bytes() {
  const GridBlock& g = grid();
  const PlotTables& pt = plot_tables();
  std::int64_t b = 16 + str_bytes(task().RunTitle) + 4;
  b += 4;
  for (int f = 1; f <= 10; ++f) b += str_bytes(pt.vars[f].name) + str_bytes(pt.vars[f].quantity) + 8;
  b += str_bytes(pt.vars[11].name) + str_bytes(pt.vars[11].quantity) + 8;
  b += str_bytes(pt.vars[12].name) + str_bytes(pt.vars[12].quantity) + 8;
  b += str_bytes("V") + str_bytes("Velocity") + 8 + 16;
  b += str_bytes("q") + str_bytes("Heat Flux") + 8 + 16;
  const std::int64_t nodes = static_cast<std::int64_t>(g.Ni[1] + 1) * (g.Nj[1] + 1) * (g.Nk[1] + 1);
  b += 4 + 8 + 12 + 4 * (g.Ni[1] + 1 + g.Nj[1] + 1 + g.Nk[1] + 1);
  b += 4;
  std::int64_t objects = 0, pairs = 0;
  for (const Component& c : component_table().list) {
    b += 8 + str_bytes(c.name) + str_bytes(c.link) + 4 + 24 + 8;
    const std::int64_t ni = c.node[1] - c.node[0] + 1, nj = c.node[3] - c.node[2] + 1, nk = c.node[5] - c.node[4] + 1;
    objects += c.records * (4 + 4 * 2 * (ni * nj + nj * nk + nk * ni));
    pairs += 8 * c.pairs;
  }
  b += 8 + 4;  // information and report blocks, frame count
  b += 4;      // time
  b += 4;
  for (int s = 1; s <= 31; ++s) {
    if (s == 29) continue;
    const ModelParamName& p = Model_ParamName(s);
    b += str_bytes(p.name) + str_bytes(p.quantity) + 4 + (p.kind == 2 ? 12 : p.kind == 3 ? 4 : 4);
  }
  b += 4 + 10 * (8 + 4 + 4 * nodes);
  return b + objects + pairs + 4;
}

}  // namespace

int main(int argc, char** argv) {
  // The words after the solids are the kept file's path and its frame count (the viewer's benchmarks).
  solver::bench::Check_BenchArgs(std::min(argc, 5), argv, "results_bench [ni nj nk [solids per side [keep-path [frames]]]]");
  const int ni = argc > 3 ? std::atoi(argv[1]) : 200, nj = argc > 3 ? std::atoi(argv[2]) : 200,
            nk = argc > 3 ? std::atoi(argv[3]) : 250;
  const int per_side = argc > 4 ? std::atoi(argv[4]) : 10;
  const std::string path = (std::filesystem::temp_directory_path() / "results_bench.plt").string();
  try {
    auto t0 = Clock::now();
    build(ni, nj, nk, per_side);
    std::printf("model %d x %d x %d cells, %d threads, set up in %.2f s\n", ni, nj, nk, omp_get_max_threads(),
                seconds_since(t0));
    files().names[kResultFile] = path;
    t0 = Clock::now();
    Calc_VolumeFields();
    const double volume = seconds_since(t0);
    t0 = Clock::now();
    Calc_NodeFields();
    const double nodes = seconds_since(t0);
    t0 = Clock::now();
    Calc_WallNodeFields();
    const double walls = seconds_since(t0);
    // The writing alone: header and frame sections from the passes just made.
    t0 = Clock::now();
    {
      PlotStream out;
      out.open(path, false);
      Output_PltHeader(out);
      out.put_int(1);
      out.put_real(0.0);
      Output_ModelStat(out);
      Output_VolumeData(out);
      Output_Objects(out);
      Output_CylinderPieces(out);
      Output_SurfaceValues(out);
      Output_CompResults(out);
      Output_CylinderResults(out);
      out.put_int(0);
      out.close();
    }
    const double writing = seconds_since(t0);
    t0 = Clock::now();
    Prepare_Graphics_Bin();
    const double frame = seconds_since(t0);
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    const std::int64_t expected = layout_bytes();
    std::printf("statistics pass %.2f s, node pass %.2f s, wall node pass %.2f s\n", volume, nodes, walls);
    std::printf("writing alone %.2f s, whole frame (passes and writing) %.2f s\n", writing, frame);
    std::printf("components %zu, file %lld bytes, layout %lld bytes: %s\n", component_table().list.size(),
                static_cast<long long>(bytes), static_cast<long long>(expected), bytes == expected ? "equal" : "DIFFER");
    std::filesystem::remove(path);
    if (argc > 5) {
      const int frames = argc > 6 ? std::atoi(argv[6]) : 1;
      files().names[kResultFile] = argv[5];
      std::filesystem::remove(argv[5]);
      // The first frame writes the header (as a steady save does); the others are appended.
      for (int f = 1; f <= frames; ++f) {
        task().steady = f == 1;
        task().TimeSingleFile = true;
        run_state().ModelTime = f;
        Prepare_Graphics_Bin();
      }
      std::printf("kept %s: %d frame(s), %lld bytes\n", argv[5], frames,
                  static_cast<long long>(std::filesystem::file_size(argv[5])));
    }
    return bytes == expected ? 0 : 1;
  } catch (const SolverExit& stop) {
    std::filesystem::remove(path);
    return stop.status();
  }
}
