// The run's road from the model to the solver input, stage by stage, as `boardwise c` takes it
// (grid, elements with the run's checks, the input files), with the peak memory and a digest of
// every file written, so two builds can be shown to write the same bytes. One model a process:
//   modeller_pipeline_bench fan CELLS | blocks COUNT LINES | every-kind   [FOLDER [PROJECT]]
// writes the set into FOLDER (a temporary one by default) and, when given, saves PROJECT (.hcb)
// for `boardwise c`. Run by hand on an optimised build, machine idle; not a test.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/core/tests/bench_models.hpp"
#include "modeller/grid/editor/grid_ui.hpp"
#include "modeller/grid/gen/solver_grid.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/testing/lattice_model.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/objects/packages/register_packages.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"
#include "modeller/objects/parametric/tests/box_with_parts.hpp"
#include "modeller/solver-input/input-set/tests/input_paths.hpp"
#include "modeller/solver-input/jex-file/elements_writer.hpp"
#include "modeller/solver-input/jex-file/solver_input_parts.hpp"
#include "modeller/solver-run/control/doc_input_writer.hpp"
#include "modeller/solver-run/control/doc_run.hpp"
#include "modeller/solver-run/testing/fan_box_model.hpp"

namespace fs = std::filesystem;
using namespace modeller;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// FNV-1a over the file's bytes.
std::uint64_t Digest(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::uint64_t h = 1469598103934665603ull;
  for (std::istreambuf_iterator<char> c(in), end; c != end; ++c) h = (h ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
  return h;
}

// `count` cubes of 10 mm at random places in a 1 m box, with `lines` more user lines in x and y
// (grid mode, as an engineer refining the grid adds them).
void BuildBlocks(CKelviaDoc& doc, CDocGrid& grid, int count, int lines) {
  doc.InitNewDocument();
  const double size[3] = {1, 1, 1};
  doc.ResizeModel(size, nullptr, false);
  doc_testing::AddScatteredBlocks(doc, count);
  if (lines <= 0) return;
  CGridUi editor(doc);
  editor.SetGridAndElements(&grid.Pipeline());
  grid.Pipeline().GetGrid(true);
  doc.SetEditMode(2);
  for (int axis = 0; axis < 2; ++axis)
    for (int i = 0; i < lines; ++i) {
      const double p[3] = {(i + 0.5) / lines, (i + 0.5) / lines, 0.5};
      editor.InsertGridLine(axis, p);
    }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s fan CELLS | blocks COUNT LINES | every-kind [FOLDER [PROJECT]]\n", argv[0]);
    return 2;
  }
  RegisterParametricKinds();
  RegisterBoardKinds();
  RegisterPackageKinds();
  const std::string model = argv[1];
  int next = 2;
  doc_testing::DocFixture f;
  CDocGrid grid(f.doc);
  const auto t0 = Clock::now();
  if (model == "fan" && argc > 2) {
    fan_box::Build(f.doc, 1, std::atof(argv[2]));
    next = 3;
  } else if (model == "blocks" && argc > 3) {
    BuildBlocks(f.doc, grid, std::atoi(argv[2]), std::atoi(argv[3]));
    next = 4;
  } else if (model == "every-kind") {
    fan_box::Build(f.doc, 0);
    parametric_testing::AddParts(f.doc);
    parametric_testing::AddOtherKinds(f.doc);
  } else {
    std::fprintf(stderr, "unknown model %s\n", model.c_str());
    return 2;
  }
  f.doc.GetSolverSettings()->maxIterations = 1;
  const fs::path folder = argc > next ? fs::path(argv[next]) : fs::temp_directory_path() / ("pipeline-bench-" + model);
  if (argc > next + 1 && !f.doc.SaveProject(argv[next + 1])) {
    std::fprintf(stderr, "project not saved\n");
    return 1;
  }
  // The pipeline's own stages inside the grid's request (which carries on to the elements).
  std::map<std::string, double> stage_ms;
  std::vector<std::string> stage_order;
  auto last = Clock::now();
  grid.Pipeline().Context().stage_done = [&](const char* stage) {
    const auto now = Clock::now();
    if (!stage_ms.count(stage)) stage_order.push_back(stage);
    stage_ms[stage] += Ms(last, now);
    last = now;
  };
  const auto t1 = Clock::now();
  last = t1;
  f.doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  grid.UpdateEmissivities();
  CSolverGrid* g = grid.Pipeline().GetGrid(true);
  const auto t2 = Clock::now();
  grid.Pipeline().Context().stage_done = nullptr;
  grid.Pipeline().GetElements(true);
  const auto t3 = Clock::now();
  RunResourceEstimate estimate;
  const bool estimated = EstimateRunResources(grid, ElementPreparation{}, estimate);
  const auto t4 = Clock::now();
  fs::create_directories(folder);
  const SolverInputPaths paths = input_testing::InputPathsIn(folder.string());
  CDocSolverInputParts parts(grid, MakeElementsFileWriter(grid));
  // A fixed run time in the headers, so equal sets have equal bytes.
  SolverRunStamp stamp{"bench", "Sun Dec 20 00:00:00 2026"};
  DocSolverInputWriter writer(grid, parts, SolverInputOptions{"/nonexistent-programs", false}, stamp);
  const bool written = writer.WriteSolverInput(paths);
  const auto t5 = Clock::now();
  GridCellStats stats;
  CGridAndElements::CountCells(grid.Pipeline().GetRootGrid(), stats);
  std::printf("%s: main grid %d x %d x %d lines, %lld cells in %d grids; estimate %s, input %s\n", model.c_str(),
              g ? g->Nodes(0).Count() : 0, g ? g->Nodes(1).Count() : 0, g ? g->Nodes(2).Count() : 0,
              static_cast<long long>(stats.total), stats.grids, estimated ? "done" : "REFUSED",
              written ? "written" : writer.Message().c_str());
  std::printf("  model %.1f ms, grid and elements %.1f ms, elements again %.1f ms, checks %.1f ms, files %.1f ms, peak %ld MB\n", Ms(t0, t1),
              Ms(t1, t2), Ms(t2, t3), Ms(t3, t4), Ms(t4, t5), grid_testing::PeakKilobytes() / 1024);
  for (const std::string& stage : stage_order) std::printf("    %-28s %10.1f ms\n", stage.c_str(), stage_ms[stage]);
  for (const std::string& file : {paths.task, paths.grid, paths.elements, paths.jex})
    if (fs::exists(file))
      std::printf("  %-13s %10ju bytes  digest %016llx\n", fs::path(file).filename().c_str(),
                  static_cast<std::uintmax_t>(fs::file_size(file)), static_cast<unsigned long long>(Digest(file)));
  return written ? 0 : 1;
}
