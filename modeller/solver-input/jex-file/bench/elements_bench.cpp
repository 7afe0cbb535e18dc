// Times the solver elements of a large model, stage by stage, with radiation surfaces and the
// sun's loads, and reports the peak memory: the grid benchmark's 10,000 blocks over a board
// (about 10 million cells with the default arguments). Run by hand on an optimised build; not a
// test. Arguments: lattice side (100), z cell size (214), output folder (a temporary one).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "modeller/document/settings/global_settings.hpp"
#include "modeller/grid/elements/run_steps.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/testing/lattice_model.hpp"
#include "modeller/solver-input/jex-file/elements_writer.hpp"
#include "modeller/solver-input/jex-file/solver_input_parts.hpp"

using namespace modeller;

int main(int argc, char** argv) {
  const int side = argc > 1 ? std::atoi(argv[1]) : 100;
  const double z_cells = argc > 2 ? std::atof(argv[2]) : 214;
  const std::filesystem::path folder =
      argc > 3 ? std::filesystem::path(argv[3]) : std::filesystem::temp_directory_path() / "elements-bench";
  std::filesystem::create_directories(folder);
  CAppContext app;
  CKelviaDoc doc(app);
  grid_testing::BuildLatticeModel(doc, side, z_cells);
  CGlobalSettings* gs = doc.GetGlobalSettings();
  gs->bEnableHeatTransfer = 1;
  gs->bEnableRadiation = 1;
  gs->nRadiationModel = 1;
  gs->bSolarEnabled = 1;
  gs->fSolarHeatFlux = 1000.0;
  gs->UpdateSolarDirection();

  CDocGrid grid(doc);
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  auto mark = [&](const char* stage) {
    const auto now = Clock::now();
    std::printf("  %-24s %8.3f s\n", stage, std::chrono::duration<double>(now - last).count());
    last = now;
  };
  doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  grid.Pipeline().GetGrid(true);
  mark("grid");
  grid.Pipeline().Update(grid_stages::kElements | grid_stages::kRadiation);
  CSolvElemsContainer* elements = grid.Pipeline().GetElements(false);
  mark("elements");
  if (elements == nullptr || !elements->PrepareElements(ElementPreparation{})) {
    std::printf("no elements\n");
    return 1;
  }
  elements->RemoveMarkedElements();
  mark("preparation");
  const std::int32_t sources = elements->CountElementsOfKind(kPropsHS2);
  const bool sun = AddSolarLoadsFor(*elements, *gs);
  mark("solar loads");
  std::printf("  (sun %s, %d solar-load elements)\n", sun ? "on" : "off",
              static_cast<int>(elements->CountElementsOfKind(kPropsHS2) - sources));
  elements->BuildRadiationSurfaces(RadiationSettingsFor(*gs, grid.Pipeline().GetModelSize()));
  mark("radiation surfaces");
  elements->BuildBoundaryPlates();
  mark("boundary plates");
  CDocSolverInputParts parts(grid, MakeElementsFileWriter(grid));
  SolverObjectIds ids;
  std::string message;
  const bool jex = parts.WriteJexFile((folder / "jex.dat").string(), ids, message);
  mark("information block");
  SolverRunStamp stamp;
  const bool written = jex && parts.WriteElementsFile((folder / "elements.dat").string(), ids, stamp, message);
  mark("elements file");
  std::int64_t nodes = 0, cells = 0;
  elements->CountCells(nodes, cells);
  std::printf("objects %zu, cells %lld, radiation surfaces %d, elements file %s, %lld bytes\n",
              grid.GetModelData()->Objects().size(), static_cast<long long>(cells),
              static_cast<int>(elements->CountRadiationSurfaces()), written ? "written" : message.c_str(),
              written ? static_cast<long long>(std::filesystem::file_size(folder / "elements.dat")) : 0LL);
  std::printf("peak memory %ld MB\n", grid_testing::PeakKilobytes() / 1024);
  return written ? 0 : 1;
}
