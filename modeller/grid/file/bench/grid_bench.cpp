// Times the grid generation of a large model, stage by stage, and reports the peak memory:
// 10,000 blocks on a 100 x 100 lattice over a board, one nested zone, about 10 million cells.
// Run by hand on an optimised build; not a test.
#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "modeller/grid/file/grid_file.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/testing/lattice_model.hpp"

using namespace modeller;

int main(int argc, char** argv) {
  const int side = argc > 1 ? std::atoi(argv[1]) : 100;
  const double z_cells = argc > 2 ? std::atof(argv[2]) : 60;
  CAppContext app;
  CKelviaDoc doc(app);
  grid_testing::BuildLatticeModel(doc, side, z_cells);

  CDocGrid grid(doc);
  using Clock = std::chrono::steady_clock;
  std::map<std::string, double> seconds;
  std::vector<std::string> order;
  auto last = Clock::now();
  auto mark = [&](const char* stage) {
    const auto now = Clock::now();
    if (!seconds.count(stage)) order.push_back(stage);
    seconds[stage] += std::chrono::duration<double>(now - last).count();
    last = now;
  };
  grid.Pipeline().Context().stage_done = mark;
  last = Clock::now();
  doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  CSolvElemsContainer* root = grid.Pipeline().GetElements(true);
  grid.Pipeline().Context().stage_done = nullptr;
  last = Clock::now();
  std::ostringstream out;
  SolverRunStamp stamp;
  const bool written = WriteGridFile(doc, out, *root, stamp);
  mark("grid file");
  GridCellStats stats;
  CGridAndElements::CountCells(grid.Pipeline().GetRootGrid(), stats);
  std::printf("objects %zu, blocks %d, cells %lld (main %d x %d x %d), file %s, %zu bytes\n",
              grid.GetModelData()->Objects().size(), stats.grids, static_cast<long long>(stats.total), stats.nx[0],
              stats.ny[0], stats.nz[0], written ? "written" : "FAILED", out.str().size());
  for (const std::string& s : order) std::printf("  %-28s %8.3f s\n", s.c_str(), seconds[s]);
  std::printf("peak memory %ld MB\n", grid_testing::PeakKilobytes() / 1024);
  return written ? 0 : 1;
}
