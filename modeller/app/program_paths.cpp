#include "modeller/app/program_paths.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "common/files/file_ops.hpp"

namespace modeller {
namespace {

std::string Sibling(const std::string& folder, const char* name) {
  const std::string path = folder + name;
  return common::FileExists(path) ? path : std::string();
}

// The first folder of the library path holding the library, else beside the program.
std::string FindLibrary(const std::string& folder, const char* name) {
  if (const char* list = std::getenv("LD_LIBRARY_PATH")) {
    std::stringstream dirs(list);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
      if (dir.empty()) continue;
      if (dir.back() != '/') dir += '/';
      if (common::FileExists(dir + name)) return dir + name;
    }
  }
  return Sibling(folder, name);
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
  p.meshfordLibrary = FindLibrary(p.folder, "libmeshford.so");
  p.crestleLibrary = FindLibrary(p.folder, "libcrestle.so");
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

}  // namespace modeller
