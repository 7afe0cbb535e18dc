#include "modeller/app/kept_files.hpp"

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace modeller {

std::string FolderKey(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string whole = fs::absolute(fs::path(folder), ec).lexically_normal().string();
  if (whole.size() > 1 && whole.back() == '/') whole.pop_back();  // "p/" and "p" are one folder
  // FNV-1a: stable from one program run to the next.
  std::uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : whole) h = (h ^ c) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

std::string ProjectFolderKey(const std::string& project_path) {
  return FolderKey(std::filesystem::path(project_path).parent_path().string());
}

}  // namespace modeller
