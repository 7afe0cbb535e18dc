// The checks before a run or an export: room for the result files on their file systems and
// memory for the case, with the reason of the last refused run kept for batch runs; and the
// export of the solver input under a chosen name.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/text/user_prompt.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/solver-run/control/run_file_list.hpp"
#include "modeller/solver-run/control/solver_run.hpp"

namespace modeller {

enum RunRefusal : int { kRefusalNone = 0, kRefusalWarnings = 1, kRefusalDisk = 2, kRefusalMemory = 3,
                        kRefusalConflicts = 4, kRefusalRadiation = 5 };

// "Project has warnings." and the others; nothing for 0 or an unknown code.
std::optional<std::string> RunRefusalText(int code);

// Room needed on one file system (the file systems stand for drives).
struct DiskRequirement {
  std::string root;  // where the file system is mounted
  dev_t device = 0;
  std::int64_t mb = 0;
};
// Adds a file's size to its file system's entry; a file system beyond the third is ignored, as
// is a path on no reachable file system.
void AddDiskRequirement(std::vector<DiskRequirement>& list, const std::string& path, std::int64_t mb);

// What a run will write and need.
struct RunResourceEstimate {
  std::int64_t cells = 0, nodes = 0;
  bool saveFields = false, savePlot = false, saveListing = false, volumeListing = false;
  std::string fieldsPath, plotPath, listingPath;
  std::int64_t radiationSurfaces = 0;
  std::int64_t elementMemoryMB = 0;
  bool amgPressure = false, amgTemperature = false, doublePrecision = false;
};

// The memory the solver needs, in MB.
std::int64_t RequiredMemoryMB(const RunResourceEstimate& e);

struct MachineResources {
  std::function<std::optional<std::uint32_t>(const std::string&)> diskFreeKB;  // per path
  std::int64_t totalMemoryMB = 0;
};

// True to go on. Quiet (batches, studies): short disk space refuses without asking, short
// memory does not refuse. `refusal` is set to 2 or 3 when short, even when the user goes on.
bool CheckResourcesForRun(const RunResourceEstimate& e, bool quiet, const MachineResources& machine,
                          common::IUserPrompt& prompt, int& refusal);

// Asks for a file and writes the input set beside it under its base name (".tsk", ".elm",
// ".grd", ".jex", ".cvs", ".cvd"); false and nothing written when the choice is cancelled or
// the writer fails.
bool ExportSolverInput(ISolverInputWriter& writer, common::IUserPrompt& prompt);

// A restart from a fields file: the file must exist; the settings then read it. False (settings
// unchanged) otherwise.
bool PrepareRestart(CSolverSettings& settings, const std::string& fields_path, const std::string& project_path);

// The input set's names for a base path (a path without its extension).
SolverInputPaths ExportPaths(const std::string& base);
// The run-file list of an exported set, "BASE.bat": the set's files and the run's others
// beside it, full paths, so that the folder runs with `solver < BASE.bat`.
RunFileList ExportRunFiles(const std::string& base);

}  // namespace modeller
