#include "modeller/forms/imports/idf_files_state.hpp"

#include <algorithm>

namespace modeller {

CIdfFilesState::CIdfFilesState(const std::vector<std::string>& remembered, FileCheck exists)
    : exists_(std::move(exists)) {
  if (remembered.empty()) return;
  boardPath = remembered.front();
  for (std::size_t i = 1; i < remembered.size(); ++i)
    if (exists_(remembered[i])) libraries_.push_back(remembered[i]);
}

std::vector<std::string> CIdfFilesState::Listed() const {
  std::vector<std::string> sorted = libraries_;
  std::stable_sort(sorted.begin(), sorted.end());
  return sorted;
}

int CIdfFilesState::Add(const std::string& path) {
  libraries_.push_back(path);
  const std::vector<std::string> listed = Listed();
  // The last of equal paths is the one just added.
  const auto at = std::upper_bound(listed.begin(), listed.end(), path);
  return static_cast<int>(at - listed.begin()) - 1;
}

int CIdfFilesState::Remove(int selected) {
  if (!CanRemove(selected)) return -1;
  const std::string path = Listed()[static_cast<std::size_t>(selected)];
  libraries_.erase(std::find(libraries_.begin(), libraries_.end(), path));
  const int left = static_cast<int>(libraries_.size());
  if (left == 0) return -1;
  return std::min(selected, left - 1);
}

std::string CIdfFilesState::Leave(std::vector<std::string>& remembered) const {
  if (boardPath.empty() || !exists_(boardPath)) return kMsgIdfNoBoardFile;
  if (libraries_.empty()) return kMsgIdfNoLibraryFile;
  remembered.assign(1, boardPath);
  remembered.insert(remembered.end(), libraries_.begin(), libraries_.end());
  return {};
}

}  // namespace modeller
