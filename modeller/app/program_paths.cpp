#include "modeller/app/program_paths.hpp"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "common/files/file_ops.hpp"

namespace modeller {
namespace {

std::string Sibling(const std::string& folder, const char* name) {
  const std::string path = folder + name;
  return common::FileExists(path) ? path : std::string();
}

// The build tree's folders of the modules relative to the program's folder, from the build
// (empty where the build made no such module).
#ifndef MESHFORD_BUILD_FOLDER
#define MESHFORD_BUILD_FOLDER ""
#endif
#ifndef CRESTLE_BUILD_FOLDER
#define CRESTLE_BUILD_FOLDER ""
#endif
constexpr const char* kInstalledLibFolder = "../lib/";

std::string Normal(const std::string& path) {
  const std::string normal = std::filesystem::path(path).lexically_normal().string();
  return normal.empty() || normal.back() == '/' ? normal : normal + '/';
}

ModuleSearch FindModule(const std::string& folder, const char* name, const char* build_folder) {
  ModuleSearch found;
  found.searched.push_back(folder);
  if (*build_folder != '\0') found.searched.push_back(Normal(folder + build_folder));
  found.searched.push_back(Normal(folder + kInstalledLibFolder));
  for (const std::string& dir : found.searched)
    if (common::FileExists(dir + name)) {
      found.path = dir + name;
      break;
    }
  return found;
}

std::string ModuleLine(const char* title, const ModuleSearch& search) {
  if (!search.path.empty()) return std::string(title) + ":\t" + search.path + "\r\n";
  std::string folders;
  for (std::size_t k = 0; k < search.searched.size(); ++k)
    folders += (k == 0 ? "" : k + 1 == search.searched.size() ? " or " : ", ") + search.searched[k];
  return std::string(title) + ":\tnot found in " + folders + "\r\n";
}

}  // namespace

ProgramPaths ProgramPaths::Find(const std::string& program_file) {
  ProgramPaths p;
  const std::size_t sep = program_file.find_last_of("/\\:");
  p.folder = sep == std::string::npos ? std::string("./") : program_file.substr(0, sep + 1);
  p.solver = Sibling(p.folder, "solver");
  p.doubleSolver = Sibling(p.folder, "vadizu8");
  p.viewer = Sibling(p.folder, "vistrane");
  p.unitsConverter = Sibling(p.folder, "unitra");
  p.meshfordSearch = FindModule(p.folder, "libmeshford.so", MESHFORD_BUILD_FOLDER);
  p.crestleSearch = FindModule(p.folder, "libcrestle.so", CRESTLE_BUILD_FOLDER);
  p.meshfordLibrary = p.meshfordSearch.path;
  p.crestleLibrary = p.crestleSearch.path;
  p.version = static_cast<std::int32_t>(SUITE_VERSION_WORD);
  return p;
}

std::string RunningProgramFile(const std::string& argv0) {
  char buffer[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return argv0;
  return std::string(buffer, static_cast<std::size_t>(n));
}

std::string FormatVersionString(std::int32_t packed) {
  const std::uint32_t v = packed == -1 ? 0u : static_cast<std::uint32_t>(packed);
  char text[32];
  std::snprintf(text, sizeof text, "%u.%02u.%04u", v >> 24, (v >> 16) & 0xFFu, v & 0xFFFFu);
  return text;
}

std::string ProgramPaths::VersionsText() const {
  std::string text = "Pre-processor version:\t" + FormatVersionString(version) + "\r\n";
  if (VersionOf(solver) != -1) text += "Solver version:\t" + FormatVersionString(VersionOf(solver)) + "\r\n";
  if (VersionOf(viewer) != -1) text += "Vistrane version:\t" + FormatVersionString(VersionOf(viewer)) + "\r\n";
  return text;
}

std::string ProgramPaths::ModulesText() const {
  return ModuleLine("STEP and STL module", meshfordSearch) + ModuleLine("IDF import module", crestleSearch);
}

}  // namespace modeller
