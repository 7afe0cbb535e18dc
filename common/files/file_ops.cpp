#include "common/files/file_ops.hpp"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <string>
#include <vector>

namespace common {

namespace {
bool StatNoFollow(const std::string& path, struct stat& st) { return ::lstat(path.c_str(), &st) == 0; }

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool IsWritableFile(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const std::string name = NameOf(path);
  if (!name.empty() && name[0] == '.') return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

std::uint64_t GetFileSize64(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

std::uint32_t SaturatedKilobytes(std::uint64_t bytes) {
  const std::uint64_t kb = bytes >> 10;
  return kb > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                        : static_cast<std::uint32_t>(kb);
}

std::optional<std::uint32_t> GetDiskFreeKB(const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::string at = path;
  struct statvfs vfs;
  while (::statvfs(at.c_str(), &vfs) != 0) {
    if (errno != ENOENT || at == "/" || at == ".") return std::nullopt;
    at = FolderOf(at);  // a file not yet made: ask about its folder
  }
  const std::uint64_t blocks = vfs.f_bavail;
  const std::uint64_t size = vfs.f_frsize;
  if (size != 0 && blocks > std::numeric_limits<std::uint64_t>::max() / size)
    return std::numeric_limits<std::uint32_t>::max();
  return SaturatedKilobytes(blocks * size);
}

bool DeleteFolderTree(const std::string& path) {
  struct stat st;
  if (!StatNoFollow(path, st) || !S_ISDIR(st.st_mode)) return false;
  std::vector<std::string> names;
  {
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return false;
    while (dirent* e = ::readdir(dir)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
  }
  for (const std::string& name : names) {
    const std::string child = path + "/" + name;
    struct stat cs;
    if (!StatNoFollow(child, cs)) return false;
    if (S_ISDIR(cs.st_mode)) {
      if (!DeleteFolderTree(child)) return false;
    } else {
      // A link goes as itself; a read-only file is kept, as the user protected it.
      if (S_ISREG(cs.st_mode) && (cs.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
      if (::unlink(child.c_str()) != 0) return false;
    }
  }
  return ::rmdir(path.c_str()) == 0;
}

// A rename removes whatever held the target's name: only a regular file (or nothing) may go.
bool MayReplace(const std::string& path) {
  struct stat st;
  return !StatNoFollow(path, st) || S_ISREG(st.st_mode);
}

bool ReplaceFile(const std::string& source, const std::string& target) {
  struct stat st;
  if (!StatNoFollow(source, st)) return true;
  if (!MayReplace(target)) return false;
  return std::rename(source.c_str(), target.c_str()) == 0;
}

FileHandle CreateTemporaryFile(const std::string& folder, const std::string& prefix) {
  std::string templ = (folder.empty() ? std::string(".") : folder) + "/" + prefix + "XXXXXX";
  std::vector<char> name(templ.begin(), templ.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return nullptr;
  ::unlink(name.data());
  std::FILE* f = ::fdopen(fd, "w+b");
  if (!f) {
    ::close(fd);
    return nullptr;
  }
  return FileHandle(f);
}

bool WriteFileReplacing(const std::string& path, const std::function<bool(std::FILE*)>& write) {
  if (!MayReplace(path)) return false;
  std::string templ = FolderOf(path) + "/.~" + NameOf(path) + "XXXXXX";
  std::vector<char> name(templ.begin(), templ.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  struct stat old;
  const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  ::fchmod(fd, mode);
  std::FILE* f = ::fdopen(fd, "w+b");
  if (!f) {
    ::close(fd);
    ::unlink(name.data());
    return false;
  }
  bool ok = false;
  try {
    ok = write(f);
  } catch (...) {
    ok = false;
  }
  ok = ok && std::fflush(f) == 0 && ::fsync(fd) == 0;
  ok = (std::fclose(f) == 0) && ok;
  ok = ok && MayReplace(path) && std::rename(name.data(), path.c_str()) == 0;
  if (!ok) ::unlink(name.data());
  return ok;
}

std::optional<std::uint64_t> StreamSize(std::FILE* file) {
  struct stat st;
  if (std::fflush(file) != 0 || ::fstat(::fileno(file), &st) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

bool CopyFileRange(std::FILE* source, std::uint64_t from, std::uint64_t to, std::FILE* target) {
  if (to < from || from > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return false;
  if (::fseeko(source, static_cast<off_t>(from), SEEK_SET) != 0) return false;
  char block[4096];
  for (std::uint64_t left = to - from; left > 0;) {
    const std::size_t want = left < sizeof block ? static_cast<std::size_t>(left) : sizeof block;
    if (std::fread(block, 1, want, source) != want) return false;
    if (std::fwrite(block, 1, want, target) != want) return false;
    left -= want;
  }
  return true;
}

}  // namespace common
