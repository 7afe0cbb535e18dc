#include "input/run_file_kinds.hpp"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <string>

#include "errors/error_stop.hpp"
#include "numkit/output_target.hpp"
#include "state/file_table.hpp"

namespace solver {
namespace {

constexpr std::array<RunFile, 9> kInputs{kGridFile,     kTaskFile,     kElementsFile, kInputFieldsFile, kInstructionsFile,
                                         kInfoBlockFile, kSbdInputFile, kReportFile,   kBitmapFile};
// The outputs the run writes or replaces (the objective-function file is read and then rewritten).
constexpr std::array<RunFile, 6> kOutputs{kOutputFieldsFile, kListingFile, kResultFile,
                                          kMonitorFile,      kStubFile,    kObjFuncFile};
// Outputs whose kind no later check looks at (the result and field files are checked with their
// temporaries once the task is read; a monitor file that cannot be made leaves the run without it).
constexpr std::array<RunFile, 3> kOutputsOfAnyTask{kListingFile, kStubFile, kObjFuncFile};

// Monitor data is binary: every record starts with small integers, so an earlier run's file holds
// zero bytes from its first record on. A file of text there (a task or grid file whose row was
// swapped with the monitor's) would be emptied at the start.
bool holds_text(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  char head[4096];
  in.read(head, sizeof head);
  const std::streamsize n = in.gcount();
  return n > 0 && std::char_traits<char>::find(head, static_cast<std::size_t>(n), '\0') == nullptr;
}

}  // namespace

void Check_RunFileKinds() {
  Set_Label("Sbr Files_n_Grid");
  const FileTable& table = files();
  error_context().stop_on_io_error = true;
  for (const RunFile row : kInputs) {
    const std::string& name = table.name(row);
    struct stat info {};
    if (name.empty() || ::stat(name.c_str(), &info) != 0 || S_ISREG(info.st_mode)) continue;
    Report_FileError(1, S_ISDIR(info.st_mode) ? EISDIR : EEXIST, " Input file is not a regular file: " + name);
  }
  for (const RunFile out : kOutputs) {
    const std::string& name = table.name(out);
    if (name.empty()) continue;
    for (const RunFile in : kInputs) {
      if (out == kOutputFieldsFile && in == kInputFieldsFile) continue;
      if (name == table.name(in) || numkit::Same_File(name, table.name(in)))
        Report_FileError(1, EEXIST, " Output file is an input file of the run: " + name);
    }
  }
  const std::string& monitor = table.name(kMonitorFile);
  if (!monitor.empty() && holds_text(monitor))
    Report_FileError(1, EEXIST, " Monitor data file holds text, not monitor data; left as it is: " + monitor);
  for (const RunFile out : kOutputsOfAnyTask) {
    const std::string& name = table.name(out);
    if (!name.empty() && !numkit::May_Replace(name))
      Report_FileError(1, EEXIST, " Not a regular file, left as it is: " + name);
  }
}

}  // namespace solver
