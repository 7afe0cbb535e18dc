#include "modeller/forms/library-tree/library_file_presses.hpp"

#include "modeller/objects/packages/library_files.hpp"

namespace modeller {

std::string LibraryFilePresses::SelectedPath() const {
  const TreeItem* library = CLibraryTree::LibraryOf(tree.Selected());
  const ILibrary* file = library != nullptr ? libraryOf(*library->node) : nullptr;
  return file != nullptr ? file->path : std::string();
}

std::optional<PressOutcome> LibraryFilePresses::Press(int id) const {
  if (id == ids.newLibrary || id == ids.open) {
    const ILibrary* made =
        id == ids.open ? manager.OpenLibrary() : manager.NewLibrary("User Library " + std::to_string(counter++));
    tree.Fill();
    for (TreeItem* item : tree.InOrder())
      if (made != nullptr && item->parent == nullptr && libraryOf(*item->node) == made) tree.Select(item);
  } else if (id == ids.close || id == ids.save || id == ids.saveAs) {
    const std::string path = SelectedPath();
    if (path.empty()) return PressOutcome::Done(false);
    if (id == ids.close) {
      (void)manager.CloseLibrary(path);
    } else {
      if (beforeSave)
        if (PressOutcome put = beforeSave(); put.refusal) return put;
      if (id == ids.save) (void)manager.SaveLibrary(path);
      else (void)manager.SaveLibraryAs(path);
    }
    tree.Fill();
  } else {
    return std::nullopt;
  }
  show();
  return PressOutcome::Done(false);
}

}  // namespace modeller
