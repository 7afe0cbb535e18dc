#include "numkit/output_target.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace numkit {

OutputTarget Output_Target(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? OutputTarget::kAbsent : OutputTarget::kOther;
  return S_ISREG(info.st_mode) ? OutputTarget::kRegular : OutputTarget::kOther;
}

bool Same_File(const std::string& a, const std::string& b) {
  struct stat first {}, second {};
  if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

int Output_Writable(const std::string& path, bool by_rename) {
  if (path.empty()) return ENOENT;
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (by_rename) {
      // The rename needs the folder only; the old file's own permissions do not matter.
      if (!S_ISREG(info.st_mode)) return EEXIST;
    } else {
      return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;  // written in place
    }
  } else if (errno != ENOENT) {
    return errno;
  }
  // The folder must take new files: the writers create a temporary beside the target.
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  struct stat dir {};
  if (::stat(folder.c_str(), &dir) != 0) return errno;
  if (!S_ISDIR(dir.st_mode)) return ENOTDIR;
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return errno;
  return 0;
}

}  // namespace numkit
