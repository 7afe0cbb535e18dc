// The IDF import wizard's files page without a window: the board file, the library files in the
// order they were added (the loading order) and as the list shows them (sorted), Add, Remove and
// Remove All, and leaving the page with its two refusals. The remembered list is the board file
// followed by the library files, as the last import left it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace modeller {

inline constexpr const char* kMsgIdfNoBoardFile = "Please specify an existing IDF Board file.";
inline constexpr const char* kMsgIdfNoLibraryFile = "Please specify at least one IDF Components Library file.";

class CIdfFilesState {
 public:
  using FileCheck = std::function<bool(const std::string&)>;
  // The remembered board comes back as it was; remembered libraries that are gone are dropped.
  CIdfFilesState(const std::vector<std::string>& remembered, FileCheck exists);

  std::string boardPath;
  const std::vector<std::string>& LoadOrder() const { return libraries_; }
  std::vector<std::string> Listed() const;  // sorted, as the list box shows them

  // Adds a chosen library; the index in Listed() of the new entry (the new selection).
  int Add(const std::string& path);
  // Removes the listed entry `selected`; the selection after it (the same place, or the last
  // entry when the removed one was last), -1 when none is left or nothing was selected.
  int Remove(int selected);
  void RemoveAll() { libraries_.clear(); }
  bool CanRemove(int selected) const { return selected >= 0 && selected < static_cast<int>(libraries_.size()); }
  bool CanRemoveAll() const { return !libraries_.empty(); }

  // Leaving forwards: the refusal's text (the page stays), or empty and `remembered` replaced by
  // the board followed by the libraries in loading order.
  std::string Leave(std::vector<std::string>& remembered) const;

 private:
  FileCheck exists_;
  std::vector<std::string> libraries_;
};

}  // namespace modeller
