// The programs and libraries shipped beside the modeller, found once at start-up, and the
// versions shown for them: a program found carries the suite's version (all are built as one),
// a missing one has none (-1).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace modeller {

// A module the program loads when asked (STEP and STL, IDF): the file found, or why none was.
struct ModuleSearch {
  std::string path;                   // empty when not found
  std::vector<std::string> searched;  // the folders looked in, in order, each with its '/'
};

struct ProgramPaths {
  std::string folder;  // of the running program, with its trailing '/'
  std::string solver, doubleSolver, viewer, unitsConverter;  // empty when missing
  // Looked for beside the program, then in the build tree's folder of the module as seen from
  // the program's (a program run where it was built), then in the installed "../lib/".
  std::string meshfordLibrary, crestleLibrary;  // empty when missing
  ModuleSearch meshfordSearch, crestleSearch;
  std::int32_t version = -1;  // the modeller's own

  // The program file's folder; a name there that is a folder does not count as a program.
  static ProgramPaths Find(const std::string& program_file);
  // -1 for an empty path.
  std::int32_t VersionOf(const std::string& path) const { return path.empty() ? -1 : version; }
  // "Pre-processor version:\t..." and, for each sibling found, its line; "\r\n" after each.
  std::string VersionsText() const;
  // One line a module, "\r\n" after each: the file it was found as, or the folders looked in.
  std::string ModulesText() const;
};

// The running program's own file (from /proc/self/exe), or `argv0` when that cannot be read.
std::string RunningProgramFile(const std::string& argv0);

// "%d.%02d.%04d" without a leading blank; -1 gives 0.00.0000.
std::string FormatVersionString(std::int32_t packed);

}  // namespace modeller
