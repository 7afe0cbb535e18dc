// Times the grid generation of a large model, stage by stage, and reports the peak memory:
// 10,000 blocks on a 100 x 100 lattice over a board, one nested zone, about 10 million cells.
// Run by hand on an optimised build; not a test.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/file/grid_file.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/model/props/solid_block.hpp"

using namespace modeller;

namespace {

CCompObj* Block(CGroupObj* parent, double x0, double y0, double z0, double x1, double y1, double z1) {
  Ref<CCompObj> comp(new CCompObj);
  comp->SetGeometry(CreateCompGeom(kGeomBox));
  comp->SetProps(new CProps_SBL);
  const double size[3] = {x1 - x0, y1 - y0, z1 - z0};
  comp->SetSize(size);
  CTransform t;
  t.Trans = {x0, y0, z0};
  comp->SetTransform(t);
  parent->AddChild(comp.get());
  return comp.get();
}

long PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  const int side = argc > 1 ? std::atoi(argv[1]) : 100;
  const double z_cells = argc > 2 ? std::atof(argv[2]) : 60;
  CAppContext app;
  CKelviaDoc doc(app);
  doc.InitNewDocument();
  const double size[3] = {0.5, 0.5, 0.05};
  doc.ResizeModel(size, nullptr, false);
  CGroupObj* interior = doc.GetRoot()->GetInterior();
  Block(interior, 0.0, 0.0, 0.0, 0.5, 0.5, 0.0016);  // the board
  const double pitch = 0.45 / side;
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j)
      Block(interior, 0.025 + i * pitch, 0.025 + j * pitch, 0.0016, 0.025 + i * pitch + 0.6 * pitch,
            0.025 + j * pitch + 0.6 * pitch, 0.0016 + 0.002 + 0.001 * ((i + j) % 3));
  Ref<CGroupObj> zone(new CGroupObj);
  zone->CreateObjectGrid(0);
  const double zone_size[3] = {0.1, 0.1, 0.02};
  zone->GetObjectGrid()->SetGridSizeClamped(zone_size);
  CTransform t;
  t.Trans = {0.2, 0.2, 0.0};
  zone->SetTransform(t);
  interior->AddChild(zone.get());
  CGridGenSettings* settings = doc.GetRoot()->GetObjectGrid()->GetSettings();
  settings->NodesDistrib.Isotropic = 0;
  settings->NodesDistrib.Data[2].CellSize = z_cells;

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
  std::printf("peak memory %ld MB\n", PeakKilobytes() / 1024);
  return written ? 0 : 1;
}
