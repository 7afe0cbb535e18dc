// Timings of the packages (run by hand on an idle machine, not in CI): the largest built-in BGA
// rebuilt in detail with its grid and elements, its compact rebuild split into writing the
// input, the package-resistance run and reading, the built-in library's start-up, and a library
// of 1,000 packages loaded. Usage: packages_bench <tessar> [folder for files]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/objects/packages/bga_layout.hpp"
#include "modeller/objects/packages/chip_obj.hpp"
#include "modeller/objects/packages/chips_library.hpp"
#include "modeller/objects/packages/register_packages.hpp"
#include "platform/process/child_process.hpp"

namespace {
using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }
}  // namespace

int main(int argc, char** argv) {
  using namespace modeller;
  if (argc < 2) {
    std::fprintf(stderr, "usage: packages_bench <tessar> [folder]\n");
    return 2;
  }
  RegisterPackageKinds();
  const std::filesystem::path tessar = argv[1];
  const std::string folder = argc > 2 ? argv[2] : std::filesystem::temp_directory_path().string();

  auto start = Clock::now();
  common::ScriptedPrompt prompt;
  std::unique_ptr<CChipsManager> manager = CreateChipsManager(prompt);
  std::printf("built-in library (244 packages)\t%.4f s\n", Seconds(start));
  const CChipsBrowserNode_Dir* bgas = manager->BuiltIn()->GetFolder(package_kinds::kBga);
  const CChipObjLayout* largest = nullptr;
  for (std::int32_t i = 0; i < bgas->GetItemCount(); ++i)
    if (bgas->GetItem(i)->GetName() == "1156 PBGA, 35x35F-1.00") largest = bgas->GetItem(i)->GetLayout();

  CAppContext app;
  app.programFolder = tessar.parent_path().string() + "/";
  CKelviaDoc doc(app);
  doc.InitNewDocument();
  Ref<CChipObj> chip(new CChipObj(static_cast<CChipObjLayout*>(largest->Clone())));
  chip->SetName("U1");
  doc.GetRoot()->GetInterior()->AddChild(chip.get());
  start = Clock::now();
  chip->Rebuild();
  std::printf("detailed rebuild (%d children of the package, %d balls)\t%.4f s\n", chip->GetChildCount(),
              chip->GetChildAt(chip->GetChildCount() - 1)->AsGroupObj()->GetChildCount(), Seconds(start));
  doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  CDocGrid grid(doc);
  start = Clock::now();
  grid.Pipeline().GetGrid(true);
  std::printf("grid\t%.4f s\n", Seconds(start));
  start = Clock::now();
  grid.Pipeline().GetElements(true);
  std::printf("elements\t%.4f s\n", Seconds(start));

  CChipObjLayout* layout = chip->Layout();
  layout->modelMode = CChipObjLayout::kCompact;
  layout->compactType = CChipObjLayout::kJedec2R;
  start = Clock::now();
  chip->Rebuild();
  const double whole = Seconds(start);
  // The same run by hand on the kept input: the program alone.
  platform::LaunchOptions launch;
  launch.program = tessar.string();
  launch.arguments = {"-inp:" + app.TempFolder() + "input.sb", "-out:" + folder + "/bench-resistance.dat"};
  launch.workingFolder = folder;
  launch.stdinPath = "/dev/null";
  launch.outputPath = folder + "/bench-tessar.out";
  platform::ChildProcess child;
  std::string error;
  start = Clock::now();
  if (!child.Launch(launch, error) || !child.Reap()) std::fprintf(stderr, "tessar: %s\n", error.c_str());
  const double program = Seconds(start);
  // Writing the input alone: the solids listed again by a rebuild of the custom type.
  layout->compactType = CChipObjLayout::kCustom2R;
  CCompactModel writer;
  for (const auto& s : std::vector<int>(1163)) {
    (void)s;
    const double at[3] = {0, 0, 0}, extent[3] = {0.001, 0.001, 0.001};
    writer.AddSolid(at, extent, 1.0, 0, 0.0);
  }
  start = Clock::now();
  writer.WriteInputFile(folder + "/bench-input.sb");
  const double writing = Seconds(start);
  std::printf("compact rebuild\t%.4f s (program %.4f s, writing about %.4f s, the rest reading and building)\n", whole,
              program, writing);

  CChipsLib big;
  big.SetName("big");
  for (std::int32_t i = 0; i < 1000; ++i) {
    const CChipsBrowserNode_Dir* kind = manager->BuiltIn()->GetFolder(i % 6);
    big.AddItem(static_cast<CChipObjLayout*>(kind->GetItem(i % kind->GetItemCount())->GetLayout()->Clone()));
  }
  const std::string path = folder + "/bench-1000.ipk";
  SaveLibraryArchive(big, path);
  CChipsLib loaded;
  start = Clock::now();
  const bool ok = LoadLibraryArchive(loaded, path);
  std::printf("loading a library of 1,000 packages (%ju bytes)\t%.4f s%s\n",
              static_cast<std::uintmax_t>(std::filesystem::file_size(path)), Seconds(start), ok ? "" : " FAILED");
  return 0;
}
