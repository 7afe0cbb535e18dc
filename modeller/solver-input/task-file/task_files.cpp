#include "modeller/solver-input/task-file/task_files.hpp"

#include <cstdio>

#include "common/files/file_ops.hpp"
#include "modeller/solver-input/task-file/amg_file.hpp"

namespace modeller {

bool WriteTextFile(const std::string& path, const std::string& text, std::string& message) {
  const bool ok = common::WriteFileReplacing(path, [&](std::FILE* file) {
    return std::fwrite(text.data(), 1, text.size(), file) == text.size();
  });
  if (!ok) message = "The solver input file \"" + path + "\" could not be written.";
  return ok;
}

bool WriteTaskFiles(const std::string& task_path, const CSolverSettings& ss, const CGlobalSettings& gs,
                    const TaskFileContext& context, std::string& message) {
  // A value the solver would refuse stops the set before any file is touched.
  if (std::string refused = CheckAmgSettings(ss); !refused.empty()) {
    message = std::move(refused);
    return false;
  }
  return WriteTextFile(task_path, TaskFileText(ss, gs, context), message) &&
         WriteTextFile(AmgPathBeside(task_path), AmgFileText(ss), message);
}

}  // namespace modeller
