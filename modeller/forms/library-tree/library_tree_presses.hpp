// The presses a library dialog over a tree makes alike, whatever its library holds: a new folder
// (named by the kind's own count for the program's run), Delete of the selection (a library
// itself closes), Clear of the selected library, Find next from the search
// field, Select (OK, in selection mode only), and the search as its field is typed in; and the
// tree as the form's choice of it (the one scripts reach).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/forms/library-tree/library_tree.hpp"

namespace modeller {

// The form's own ids of those controls.
struct LibraryTreeIds {
  int newFolder;
  int search;
  int del;
  int clear;
  int findNext;
  int select;
};

// The numbers a kind of library's next new folder and library are named with, for the program's
// run.
struct LibraryNameCounts {
  int folder = 1;
  int library = 1;
};

struct LibraryTreePresses {
  CPropDlgBaseForm& form;
  CLibraryTree& tree;
  LibraryTreeIds ids;
  bool selectionMode;
  std::function<void()> show;                  // the tree shown again after a change
  std::function<PressOutcome()> closeLibrary;  // the form's Close Library, for a library deleted
  std::string folderName;                      // a new folder's name before its number
  int& folderCounter;                          // the next new folder's number

  // The press's outcome; none for a button that is not one of these.
  std::optional<PressOutcome> Press(int id) const;
  // The search field's text searched from the selection on.
  void Typed(int id) const;
};

// The tree's items into `choice` in tree order, indented two spaces a level, its value the
// selection's place (-1: none).
void ShowTreeInChoice(const CLibraryTree& tree, FormControl& choice);
// The item at the choice's value selected; none for a value outside the items.
void SelectByChoice(CLibraryTree& tree, const FormControl& choice);
// A library dialog's host: the libraries are no part of the project, so nothing the dialog does
// is a project's step.
FormHost LibraryFormHost(FormHost host);

}  // namespace modeller
