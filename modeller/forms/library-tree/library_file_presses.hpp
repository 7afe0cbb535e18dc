// The library file commands of a dialog over a manager of open libraries, alike whatever the
// libraries hold: New (named "User Library N" by the kind's own count for the program's run) and
// Open select the library made or opened; Close, Save and Save As act on the file of the
// selected item's library and do nothing without one. The tree is filled and shown again after.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/forms/library-tree/library_tree.hpp"

namespace modeller {

class CLibraryManagerBase;
class ILibrary;

// The form's own ids of those commands.
struct LibraryFileIds {
  int newLibrary;
  int open;
  int close;
  int save;
  int saveAs;
};

struct LibraryFilePresses {
  CLibraryManagerBase& manager;
  CLibraryTree& tree;
  LibraryFileIds ids;
  int& counter;                                             // the next new library's number
  std::function<ILibrary*(const ILibraryNode&)> libraryOf;  // the library a node lies in
  std::function<void()> show;
  // Before a save: what the dialog holds in edit goes into the library; its refusal stops the
  // save. None: nothing to put in.
  std::function<PressOutcome()> beforeSave;

  // The press's outcome; none for a button that is not one of these.
  std::optional<PressOutcome> Press(int id) const;
  // The path of the selected item's library (empty: none selected).
  std::string SelectedPath() const;
};

}  // namespace modeller
