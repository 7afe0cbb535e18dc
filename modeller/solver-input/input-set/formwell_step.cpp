#include "modeller/solver-input/input-set/formwell_step.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

extern char** environ;

namespace modeller {
namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : path.substr(0, slash));
}

std::string RelativeTo(const std::string& folder, const std::string& path) {
  return FolderOf(path) == folder ? path.substr(path.rfind('/') + 1) : path;
}

}  // namespace

std::string HybridCellPath(const std::string& grid_path) {
  if (grid_path.empty()) return grid_path;
  std::string path = grid_path;
  path.back() = 'h';
  return path;
}

std::vector<std::string> FormwellArguments(const std::string& grid_path, const std::string& elements_path) {
  const std::string folder = FolderOf(elements_path);
  return {"a", RelativeTo(folder, grid_path), RelativeTo(folder, elements_path),
          RelativeTo(folder, HybridCellPath(grid_path))};
}

bool RunFormwell(const std::string& program_folder, const std::string& grid_path, const std::string& elements_path) {
  const std::string program = (program_folder.empty() ? std::string(".") : program_folder) + "/formwell";
  std::error_code ec;
  if (::access(program.c_str(), X_OK) != 0 || std::filesystem::is_directory(program, ec)) return true;

  const std::vector<std::string> args = FormwellArguments(grid_path, elements_path);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  const std::string folder = FolderOf(elements_path);
  bool ok = posix_spawn_file_actions_addchdir_np(&actions, folder.c_str()) == 0;
  pid_t pid = -1;
  ok = ok && posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!ok) return false;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}

}  // namespace modeller
