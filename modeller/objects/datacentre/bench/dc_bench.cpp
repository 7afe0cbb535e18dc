// Timings of the data-centre objects (run by hand on an idle machine, not in CI): a room of 1,000
// racks with per-entry servers, 100 CRACs and 2,000 tiles; the room builder against the units'
// rebuilds alone; grid and elements against as many plain blocks; the catalogue's start-up and a
// library of 1,000 units loaded. Usage: dc_bench [folder for files]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/objects/datacentre/crac.hpp"
#include "modeller/objects/datacentre/dc_library.hpp"
#include "modeller/objects/datacentre/rack.hpp"
#include "modeller/objects/datacentre/register_datacentre.hpp"
#include "modeller/objects/datacentre/room_builder.hpp"
#include "modeller/objects/datacentre/tile.hpp"

namespace {
using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// A room 60 x 3.6 x 60 m: racks in rows, CRACs along one wall, tiles in the aisles.
void FillRoom(modeller::CKelviaDoc& doc, std::vector<modeller::CCoolMdl*>& units) {
  using namespace modeller;
  doc.InitNewDocument();
  const double size[3] = {60, 3.6, 60};
  doc.ResizeModel(size, nullptr, false);
  CGroupObj& interior = *doc.GetRoot()->GetInterior();
  for (int i = 0; i < 1000; ++i) {
    Ref<CRack> rack(new CRack);
    rack->Layout()->Servers = {{kRackServer, 1, 0.4, 0.08, 11, 800}, {kRackBlanking, 0, 0.2, 0, 11.1111, 0},
                               {kRackServer, 1, 0.6, 0.1, 11, 1200}, {kRackOpen, 0, 0.3, 0, 11.1111, 0},
                               {kRackServer, 1, 0.4812, 0.08, 11, 800}};
    rack->Transform().Trans = {1 + (i % 50) * 0.62, 0.6, 4 + (i / 50) * 2.8};
    interior.AddChild(rack.get());
    units.push_back(rack.get());
  }
  for (int i = 0; i < 100; ++i) {
    Ref<CCRAC> crac(new CCRAC);
    crac->Transform().Trans = {(i % 25) * 2.2, 0.6, i < 25 ? 0.1 : 58.9};
    interior.AddChild(crac.get());
    units.push_back(crac.get());
  }
  for (int i = 0; i < 2000; ++i) {
    Ref<CTile> tile(new CTile);
    tile->Transform().Trans = {(i % 50) * 0.6096 + 1, 0.6, 5.4 + (i / 50) * 1.4};
    interior.AddChild(tile.get());
    units.push_back(tile.get());
  }
  for (CCoolMdl* unit : units) unit->Rebuild();
  CRoomSettings& room = *doc.GetRoomSettings();
  room.raisedFloor = 1;
  room.floorHeight = 0.6;
  room.dropCeiling = 1;
  room.cracReturnDucts = 1;
}

void GridAndElements(modeller::CKelviaDoc& doc, const char* what) {
  doc.NotifyUpdate(nullptr, modeller::doc_hints::kMoved, nullptr);
  modeller::CDocGrid grid(doc);
  auto start = Clock::now();
  const modeller::CSolverGrid* solver_grid = grid.Pipeline().GetGrid(true);
  const double gridding = Seconds(start);
  start = Clock::now();
  const bool elements = grid.Pipeline().GetElements(true) != nullptr;
  modeller::GridCellStats stats;
  modeller::CGridAndElements::CountCells(solver_grid, stats);
  // The finished grid comes with its elements; the second call finds them made.
  std::printf("%s: grid and elements %.3f s (%lld cells), elements again %.3f s%s\n", what, gridding, static_cast<long long>(stats.total),
              Seconds(start), elements ? "" : " (none)");
}
}  // namespace

int main(int argc, char** argv) {
  using namespace modeller;
  RegisterDataCentreKinds();
  const std::string folder = argc > 1 ? argv[1] : std::filesystem::temp_directory_path().string();

  CAppContext app;
  CKelviaDoc doc(app);
  std::vector<CCoolMdl*> units;
  FillRoom(doc, units);
  auto start = Clock::now();
  for (CCoolMdl* unit : units)
    if (dynamic_cast<CTile*>(unit) == nullptr) unit->Rebuild();
  std::printf("units' rebuilds alone (1,000 racks, 100 CRACs)\t%.3f s\n", Seconds(start));
  start = Clock::now();
  const double keep[3] = {0, 0, 0};
  BuildRoom(doc, keep, 0.6);
  std::printf("room builder (floor, ceiling and the same rebuilds)\t%.3f s\n", Seconds(start));
  GridAndElements(doc, "the room");

  // As many plain blocks as the room has generated children.
  std::int32_t children = 0;
  for (CCoolMdl* unit : units) children += unit->GetChildCount();
  CKelviaDoc plain(app);
  plain.InitNewDocument();
  const double size[3] = {60, 3.6, 60};
  plain.ResizeModel(size, nullptr, false);
  for (std::int32_t i = 0; i < children; ++i) {
    const double x = (i % 200) * 0.3, z = (i / 200 % 200) * 0.3, y = (i / 40000) * 0.3;
    grid_testing::AddBlock(plain.GetRoot()->GetInterior(), grid_testing::Box(x, y, z, x + 0.1, y + 0.1, z + 0.1), "B");
  }
  char what[64];
  std::snprintf(what, sizeof what, "%d plain blocks", children);
  GridAndElements(plain, what);

  start = Clock::now();
  common::ScriptedPrompt prompt;
  CDCManager manager([&prompt]() -> common::IUserPrompt& { return prompt; });
  std::printf("built-in catalogue\t%.5f s\n", Seconds(start));

  CDCLib big;
  big.SetName("big");
  for (std::int32_t i = 0; i < 1000; ++i) big.AddItem(static_cast<CCoolMdl*>(units[static_cast<std::size_t>(i * 3)]->Clone()));
  const std::string path = folder + "/bench-1000.dcl";
  SaveLibraryArchive(big, path);
  CDCLib loaded;
  start = Clock::now();
  const bool ok = LoadLibraryArchive(loaded, path);
  std::printf("loading a library of 1,000 units (%ju bytes)\t%.3f s%s\n",
              static_cast<std::uintmax_t>(std::filesystem::file_size(path)), Seconds(start), ok ? "" : " FAILED");
  return 0;
}
