// Every change of the objects library snapshots the whole library: this builds a library of
// 20,000 components in groups, then times changes, undo and redo and prints the snapshot size.
// Run by hand on an optimised build: modeller_library_undo_bench [temporary folder].
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/libraries/obj_lib.hpp"

namespace {
using Clock = std::chrono::steady_clock;
using modeller::CCompObj;
using modeller::CGroupObj;

constexpr int kGroups = 200, kPerGroup = 100;  // 20,000 components
constexpr int kChanges = 20;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Fill(modeller::CObjLib& lib) {
  const std::int32_t kinds[][2] = {{modeller::kPropsSBL, modeller::kGeomBox},
                                   {modeller::kPropsHS3, modeller::kGeomBox},
                                   {modeller::kPropsPPR, modeller::kGeomRect},
                                   {modeller::kPropsTHV, modeller::kGeomBox},
                                   {modeller::kPropsSBL, modeller::kGeomCylinder}};
  int n = 0;
  for (int g = 0; g < kGroups; ++g) {
    common::Ref<CGroupObj> group(new CGroupObj);
    group->SetName("Assembly " + std::to_string(g));
    lib.GetRoot()->AddChild(group.get());
    for (int k = 0; k < kPerGroup; ++k, ++n) {
      const auto& kind = kinds[n % 5];
      common::Ref<CCompObj> c(modeller::CreateCompObj(kind[0], kind[1]));
      c->Release();
      c->SetName("Part " + std::to_string(k));
      group->AddChild(c.get());
    }
  }
}
}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder =
      argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path() / "library-undo-bench";
  std::filesystem::create_directories(folder);
  {
    modeller::CObjLib lib(folder.string(), 10);
    lib.New();
    Fill(lib);
    auto t0 = Clock::now();
    for (int i = 0; i < kChanges; ++i) {
      lib.BeginChange();
      lib.GetRoot()->GetChildAt(i)->SetName("Changed " + std::to_string(i));
      lib.EndChange(true);
    }
    const double change_ms = Ms(Clock::now() - t0) / kChanges;
    const std::size_t size = lib.LastSnapshotSize();
    t0 = Clock::now();
    int undos = 0;
    while (undos < kChanges && lib.Undo(false)) ++undos;
    const double undo_ms = Ms(Clock::now() - t0) / std::max(undos, 1);
    t0 = Clock::now();
    int redos = 0;
    while (lib.Redo(false)) ++redos;
    const double redo_ms = Ms(Clock::now() - t0) / std::max(redos, 1);
    std::printf("objects library of %d components, undo depth 10\n", kGroups * kPerGroup);
    std::printf("snapshot size      %10.2f MB\n", static_cast<double>(size) / (1024.0 * 1024.0));
    std::printf("change (snapshot)  %10.1f ms  (%d changes)\n", change_ms, kChanges);
    std::printf("undo               %10.1f ms  (%d steps)\n", undo_ms, undos);
    std::printf("redo               %10.1f ms  (%d steps)\n", redo_ms, redos);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
