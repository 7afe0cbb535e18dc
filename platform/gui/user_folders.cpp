#include "platform/gui/user_folders.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace gui {

namespace fs = std::filesystem;

fs::path UserDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr ? home : "/tmp") / ".local" / "share";
}

fs::path UserDocumentsFolder() {
  const char* home = std::getenv("HOME");
  const fs::path base = home != nullptr && *home == '/' ? fs::path(home) : fs::path("/tmp");
  std::error_code ec;
  return fs::is_directory(base / "Documents", ec) ? base / "Documents" : base;
}

bool MakePrivateFolder(const fs::path& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

std::optional<fs::path> PrivateRuntimeFolder() {
  fs::path folder;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat st {};
  if (runtime != nullptr && *runtime == '/' && ::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode) &&
      st.st_uid == ::getuid()) {
    folder = fs::path(runtime) / "vornholt";
  } else {
    folder = fs::path("/tmp") / ("vornholt-" + std::to_string(::getuid()));
  }
  if (!MakePrivateFolder(folder)) return std::nullopt;
  return folder;
}

}  // namespace gui
