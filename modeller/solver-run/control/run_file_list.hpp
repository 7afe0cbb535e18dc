// The run-file list "batch.dat": sixteen full paths, one a line, in the order of their roles,
// which the solver reads from its standard input.
#pragma once

#include <array>
#include <string>

namespace modeller {

enum RunFileRole {
  kRoleGrid, kRoleTask, kRoleElements, kRoleInputFields, kRoleOutputFields, kRoleListing, kRolePlot,
  kRoleInstructions, kRoleMonitor, kRoleStatus, kRoleComponentInfo, kRoleSubdomainStub,
  kRoleSubdomainBlock, kRoleReport, kRoleObjective, kRolePicture, kRunFileRoleCount
};
using RunFileList = std::array<std::string, kRunFileRoleCount>;

// The list of a local run: the run folder's files (folder ends with a separator) and the four
// paths the solver settings give.
RunFileList LocalRunFiles(const std::string& folder, const std::string& input_fields,
                          const std::string& output_fields, const std::string& listing, const std::string& plot);

// A path the solver reads back as written: not empty, at most 260 bytes (it cuts longer names),
// no line break (it would shift every later role) and no blank at its end (trimmed away).
bool IsRunFilePathSafe(const std::string& path);

// Writes the list; false when a path is not safe or the file cannot be written (nothing is left
// then).
bool WriteRunFileList(const std::string& path, const RunFileList& files);

}  // namespace modeller
