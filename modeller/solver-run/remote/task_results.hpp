// A remote task's results brought back in two steps. On a worker, every wanted file the
// server's task folder holds is downloaded into the task's own local folder; later, on the
// window's thread, those meant for other places (the project's fields, plot and listing files)
// are moved there. Tasks ending together thus never write the same local paths at once, and
// nothing the window's thread reads (a restart file, say) changes under it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "modeller/solver-run/remote/solver_server.hpp"

namespace modeller::remote {

struct ResultFile {
  std::string name;  // in the server's task folder
  std::string to;    // where it belongs; empty: it stays in the local task folder
};

struct TaskResults {
  std::string failure;                                     // empty when every transfer went
  std::vector<std::pair<std::string, std::string>> moves;  // downloaded file, its place
};

// Each of `wanted` into `folder` (ending with a separator) under its own name; the first failed
// transfer ends the downloads with its text. A file the task did not write is no failure.
TaskResults DownloadTaskResults(ISolverServer& server, const std::string& folder, const std::vector<ResultFile>& wanted);

// The moves of downloaded results; empty, or the text of the first that failed.
std::string MoveTaskResults(const std::vector<std::pair<std::string, std::string>>& moves);

}  // namespace modeller::remote
