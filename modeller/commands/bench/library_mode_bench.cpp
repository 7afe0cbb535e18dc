// Timings of library mode on a large objects library (run by hand on an idle machine, not in
// CI): a library of 5,000 objects (each a group holding a block), as the program meets it at
// start-up: reading the file, the objects manager's tree with the library in edit beside the
// tree without it, entering library mode, and one change step of the library (its whole-library
// snapshot) with its undo and redo, beside one undo snapshot of the project. Usage: library_mode_bench [rounds]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "modeller/commands/bench/best_of.hpp"
#include "modeller/commands/objects_tree.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"

namespace {

using namespace modeller;
using bench::Best;
using bench::Clock;
using bench::Ms;

constexpr int kObjects = 5000;

void FillLibrary(CObjLib& library) {
  library.New();
  for (int i = 0; i < kObjects; ++i) {
    Ref<CGroupObj> group(new CGroupObj);
    group->SetName("Object " + std::to_string(i));
    library.GetRoot()->AddChild(group.get());
    Ref<CCompObj> block(CreateCompObj(kPropsSBL, kGeomBox));
    block->Release();
    block->SetName("Block");
    const double size[3] = {0.01, 0.01, 0.002};
    block->SetSize(size);
    group->AddChild(block.get());
  }
}

std::size_t CountItems(const std::vector<ObjectsTreeItem>& items) {
  std::size_t n = items.size();
  for (const ObjectsTreeItem& item : items) n += CountItems(item.children);
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  CAppContext app;
  app.Preferences().libraryUndoDepth = 10;
  const std::string folder = app.TempFolder();
  std::filesystem::create_directory(folder + "made");
  const std::string file = folder + "objects.hdp";
  {
    CObjLib made(folder + "made/", 0);
    FillLibrary(made);
    if (!made.Save(file)) {
      std::fprintf(stderr, "the library could not be written\n");
      return 1;
    }
  }
  std::printf("objects library of %d objects: %.0f KiB\n", kObjects,
              static_cast<double>(std::filesystem::file_size(file)) / 1024.0);

  std::unique_ptr<CObjLib> library;
  const double load = Best(rounds, [&] { library = std::make_unique<CObjLib>(folder, 10); },
                           [&] {
                             if (!library->Load(file)) std::exit(1);
                           });
  app.objectsLibrary = [&] { return library.get(); };
  CKelviaDoc doc(app);
  doc.InitNewDocument();
  std::size_t without_items = 0, with_items = 0;
  const double tree_without = Best(rounds, [] {}, [&] { without_items = CountItems(BuildObjectsTree(doc)); });
  const double enter = Best(rounds, [&] { doc.LeaveLibraryEdit(); }, [&] { doc.BeginLibraryEdit(); });
  const double tree_with = Best(rounds, [] {}, [&] { with_items = CountItems(BuildObjectsTree(doc)); });
  // One rename of a library object: the library's snapshot of all its objects.
  int n = 0;
  const double library_step = Best(rounds, [] {}, [&] { doc.RenameCurrentObject("Renamed " + std::to_string(n++)); });
  const std::size_t snapshot = library->LastSnapshotSize();
  // Undo and Redo of it: the whole library read back, the old tree's nodes telling of their end.
  const double library_undo = Best(rounds, [&] { doc.Redo(false); }, [&] { doc.Undo(false); });
  const double library_redo = Best(rounds, [&] { doc.Undo(false); }, [&] { doc.Redo(false); });
  doc.SetCurrentNode(doc.GetRoot(), false, true);
  const double project_step = Best(rounds, [] {}, [&] {
    doc.BeginHistoryStep(false);
    doc.EndHistoryStep(true);
  });
  doc.LeaveLibraryEdit();

  std::printf("%-52s %10s\n", "step", "ms (best)");
  std::printf("%-52s %10.2f\n", "read the library file", load);
  std::printf("%-52s %10.2f\n", ("objects tree without the library (" + std::to_string(without_items) + " items)").c_str(),
              tree_without);
  std::printf("%-52s %10.2f\n", "enter library mode", enter);
  std::printf("%-52s %10.2f\n", ("objects tree with the library (" + std::to_string(with_items) + " items)").c_str(),
              tree_with);
  std::printf("%-52s %10.2f\n", ("rename in the library (snapshot " + std::to_string(snapshot / 1024) + " KiB)").c_str(),
              library_step);
  std::printf("%-52s %10.2f\n", "undo of it", library_undo);
  std::printf("%-52s %10.2f\n", "redo of it", library_redo);
  std::printf("%-52s %10.2f\n", "one undo step of the empty project", project_step);
  return 0;
}
