#include "solver-server/gate/run_file_list.hpp"

#include "platform/remote/protocol.hpp"

namespace gate {

namespace {

std::string_view TrimmedLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  return line;
}

}  // namespace

std::optional<std::string> ServerRunFileList(std::string_view client_list, std::string& fault) {
  if (client_list.size() > kMaxRunFileListBytes) {
    fault = "the run-file list is over " + std::to_string(kMaxRunFileListBytes) + " bytes";
    return std::nullopt;
  }
  std::string list;
  std::size_t row = 0;
  while (!client_list.empty()) {
    const std::size_t end = client_list.find('\n');
    const std::string_view name = TrimmedLine(client_list.substr(0, end));
    client_list.remove_prefix(end == std::string_view::npos ? client_list.size() : end + 1);
    if (row >= kRunFileCount) {
      if (!name.empty()) {
        fault = "the run-file list has more than " + std::to_string(kRunFileCount) + " names";
        return std::nullopt;
      }
      continue;
    }
    ++row;
    if (!platform::remote::IsPlainFileName(name)) {
      fault = "line " + std::to_string(row) + " of the run-file list is not a plain name of the task folder";
      return std::nullopt;
    }
    list.append(name).push_back('\n');
  }
  if (row < kRunFileCount) {
    fault = "the run-file list ends after " + std::to_string(row) + " of " + std::to_string(kRunFileCount) + " names";
    return std::nullopt;
  }
  return list;
}

}  // namespace gate
