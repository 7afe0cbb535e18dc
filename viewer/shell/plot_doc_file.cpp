#include "shell/plot_doc_file.hpp"

#include <filesystem>

#include "common/text/user_prompt.hpp"
#include "reader/plot_reader.hpp"

namespace viewer::shell {

bool CPlotDocFile::Read(const std::string& path) {
  if (before_change) before_change();
  // The reader shows its own message (e.g. "Invalid Vistrane file format") and leaves the
  // document empty when the file does not load.
  const auto read = [&] { return LoadPlotFile(doc_, path); };
  const int result = with_progress ? with_progress(read) : read();
  if (result == 0) return true;
  // A file that ends inside an item (an empty or cut file) gets no message from the reader:
  // it is as invalid as any other.
  if (result == kLoadFileError && doc_.prompt) common::ShowErrorMessage(*doc_.prompt, kInvalidFileMessage);
  MakeEmpty();
  return false;
}

void CPlotDocFile::MakeEmpty() {
  if (before_change) before_change();
  doc_.ClearResultData();
  doc_.path.clear();
}

std::string CPlotDocFile::Title() const {
  if (doc_.path.empty()) return {};
  return std::filesystem::path(doc_.path).filename().string();
}

}  // namespace viewer::shell
