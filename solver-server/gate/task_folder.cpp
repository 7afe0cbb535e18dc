#include "solver-server/gate/task_folder.hpp"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace gate {

std::optional<TaskFolder> TaskFolder::Make(const std::string& root, std::string& error) {
  std::string templ = root + "/task-XXXXXX";
  std::vector<char> name(templ.begin(), templ.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) {
    error = "cannot make a task folder in " + root + ": " + std::strerror(errno);
    return std::nullopt;
  }
  return TaskFolder(name.data());
}

TaskFolder::~TaskFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::optional<platform::remote::Refusal> TaskFolder::CheckRoom(std::uint64_t size, std::uint64_t max_bytes) const {
  if (size > max_bytes) return platform::remote::Refusal::kNoRoom;
  struct statvfs space {};
  if (::statvfs(path_.c_str(), &space) != 0) return platform::remote::Refusal::kNoRoom;
  const std::uint64_t free_bytes = static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize;
  // A margin, so that a task's upload never fills the disk its solver writes to.
  const std::uint64_t margin = std::uint64_t(64) << 20;
  if (free_bytes < margin || size > free_bytes - margin) return platform::remote::Refusal::kNoRoom;
  return std::nullopt;
}

std::optional<std::uint64_t> TaskFolder::SizeOf(const std::string& plain_name) const {
  struct stat info {};
  if (::lstat(FileOf(plain_name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

}  // namespace gate

namespace gate {

std::string TaskFolder::StopRequest() const {
  // The monitor file's records start with the iteration and the heat flag, both 32-bit and
  // little-endian; the solver rewrites the file at every pass, so its first record is its last.
  char head[8] = {};
  std::ifstream in(FileOf("residuals.dat"), std::ios::binary);
  const bool read = in && in.read(head, sizeof head).gcount() == static_cast<std::streamsize>(sizeof head);
  const bool heat = read && (head[4] != 0 || head[5] != 0 || head[6] != 0 || head[7] != 0);
  return heat ? "TFT" : "TFF";
}

}  // namespace gate
