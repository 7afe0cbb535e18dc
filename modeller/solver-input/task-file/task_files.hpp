// Writes the task file and "amg.in" beside it, each under a temporary name renamed into place
// when complete, so a failed write leaves an older file of that name as it was.
#pragma once

#include <string>

#include "modeller/solver-input/task-file/task_file.hpp"

namespace modeller {

// False with a message naming the file (or the refused multigrid item, before anything is written).
bool WriteTaskFiles(const std::string& task_path, const CSolverSettings& ss, const CGlobalSettings& gs,
                    const TaskFileContext& context, std::string& message);

// Writes `text` to `path` through a temporary file; false with a message naming the file.
bool WriteTextFile(const std::string& path, const std::string& text, std::string& message);

}  // namespace modeller
