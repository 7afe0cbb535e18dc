#include "input/output_check.hpp"

#include <string>

#include "errors/error_stop.hpp"
#include "numkit/output_target.hpp"
#include "state/file_table.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

// Both the file and the temporary it is written under before the rename.
void check(const std::string& name, const std::string& temporary_suffix, const char* role) {
  for (const std::string& path : {name, name + temporary_suffix}) {
    const int reason = numkit::Output_Writable(path, true);
    if (reason != 0) Report_FileError(1, reason, std::string(" ") + role + " cannot be written: " + path);
  }
}

}  // namespace

void Check_OutputFiles() {
  Set_Label("Sbr Check_OutputFiles");
  const TaskParams& t = task();
  const FileTable& table = files();
  error_context().stop_on_io_error = true;
  if (t.preGraphics) check(table.name(kResultFile), ".part", "Result file");
  if (t.writeFields) check(table.name(kOutputFieldsFile), ".tmp", "Output field file");
}

}  // namespace solver
