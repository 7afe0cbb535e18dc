// The manager of one user library beside the project (objects, board components, materials): the library
// open in it, its path kept in the profile from one run to the next, and its file commands with
// their questions and messages. After every change of the open library the application's
// listeners are told.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/text/user_prompt.hpp"
#include "modeller/model/libraries/kelvia_lib.hpp"

namespace modeller {

// What differs between the libraries' managers.
struct LibraryUiKind {
  std::string openFailed, saveFailed, notSaved;  // the messages
  std::string openTitle, saveTitle, filter;      // the file choosers
  std::uint64_t changedHint = 0, closingHint = 0, savedAsHint = 0;
  std::function<std::unique_ptr<CKelviaLib>()> create;
};

// The three libraries' texts and hints. The objects library keeps its undo snapshots in
// `temp_folder`.
LibraryUiKind ObjectsLibraryKind(const std::string& temp_folder, std::int32_t undo_depth);
LibraryUiKind PcbComponentsLibraryKind();
LibraryUiKind MaterialsLibraryKind();

class CKelviaLibUi {
 public:
  // `stored_path`: the profile's entry; `broadcast`: tells the application's listeners a hint.
  CKelviaLibUi(LibraryUiKind kind, std::string& stored_path, std::function<common::IUserPrompt&()> prompt,
               std::function<void(std::uint64_t)> broadcast);

  void OnNewLibrary();
  void OnOpenLibrary();
  // Leaves a new, empty, untitled library open.
  void OnCloseLibrary();
  void OnSaveLibrary();
  void OnSaveLibraryAs();
  // Before the program ends: a modified library is offered for saving; false on Cancel, and
  // when Yes could not save it.
  bool QuerySaveLibrary();
  // At start-up: the library at the stored path, if any (told and forgotten when unreadable).
  void ReopenLibrary();

  CKelviaLib* Library() const { return library_.get(); }
  bool IsOpen() const { return library_ != nullptr; }
  bool IsModified() const { return library_ != nullptr && library_->modified != 0; }
  const std::string& PathName() const { return path_; }
  // The default extension of the filter ("pcblib" from "...|*.pcblib|...").
  static std::string ExtensionOf(const std::string& filter);

 private:
  // Offers to save, then lets the library go; the path is forgotten.
  void CloseOpen();
  // The kind's open failure, with what the refused file held when the library says.
  void ShowOpenFailed(const CKelviaLib& refused);
  std::optional<std::string> AskFileName(bool save);
  common::IUserPrompt& Prompt() { return prompt_(); }

  LibraryUiKind kind_;
  std::string& path_;
  std::function<common::IUserPrompt&()> prompt_;
  std::function<void(std::uint64_t)> broadcast_;
  std::unique_ptr<CKelviaLib> library_;
};

}  // namespace modeller
