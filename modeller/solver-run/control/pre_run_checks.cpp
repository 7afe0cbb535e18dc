#include "modeller/solver-run/control/pre_run_checks.hpp"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "modeller/project-io/run-files/run_files.hpp"

namespace modeller {
namespace {

namespace fs = std::filesystem;

// The nearest existing folder of a path and its file system.
std::optional<std::pair<fs::path, dev_t>> FileSystemOf(const std::string& path) {
  fs::path p = fs::absolute(fs::path(path)).lexically_normal();
  struct stat st {};
  while (::stat(p.c_str(), &st) != 0) {
    if (!p.has_parent_path() || p.parent_path() == p) return std::nullopt;
    p = p.parent_path();
  }
  // Up to where the file system is mounted.
  for (fs::path up = p.parent_path(); up != p; p = up, up = p.parent_path()) {
    struct stat ust {};
    if (::stat(up.c_str(), &ust) != 0 || ust.st_dev != st.st_dev) break;
  }
  return std::make_pair(p, st.st_dev);
}

}  // namespace

std::optional<std::string> RunRefusalText(int code) {
  switch (code) {
    case kRefusalWarnings: return "Project has warnings.";
    case kRefusalDisk: return "Insufficient amount of disk space.";
    case kRefusalMemory: return "Insufficient amount of RAM.";
    case kRefusalConflicts: return "Project has conflicts between components.";
    case kRefusalRadiation: return "Change radiation model to Advanced.";
    default: return std::nullopt;
  }
}

void AddDiskRequirement(std::vector<DiskRequirement>& list, const std::string& path, std::int64_t mb) {
  const auto fsys = FileSystemOf(path);
  if (!fsys) return;
  for (DiskRequirement& d : list)
    if (d.device == fsys->second) {
      d.mb += mb;
      return;
    }
  if (list.size() < 3) list.push_back({fsys->first.string(), fsys->second, mb});
}

std::int64_t RequiredMemoryMB(const RunResourceEstimate& e) {
  static constexpr double kFactor[2][2][2] = {{{1.0, 1.87}, {1.97, 2.73}}, {{3.05, 3.88}, {3.47, 4.54}}};
  const double r = static_cast<double>(e.radiationSurfaces);
  const double m = std::trunc(r * r * 1.52e-5) + static_cast<double>(e.elementMemoryMB);
  return static_cast<std::int64_t>(m * kFactor[e.amgPressure][e.amgTemperature][e.doublePrecision]);
}

bool CheckResourcesForRun(const RunResourceEstimate& e, bool quiet, const MachineResources& machine,
                          common::IUserPrompt& prompt, int& refusal) {
  std::vector<DiskRequirement> disks;
  if (e.saveFields) AddDiskRequirement(disks, e.fieldsPath, static_cast<std::int64_t>(e.cells * 7e-5));
  if (e.savePlot) AddDiskRequirement(disks, e.plotPath, static_cast<std::int64_t>(e.nodes * 7e-5));
  if (e.saveListing && e.volumeListing)
    AddDiskRequirement(disks, e.listingPath, static_cast<std::int64_t>(e.cells * 2.6e-4));
  std::string lines;
  for (const DiskRequirement& d : disks) {
    const auto kb = machine.diskFreeKB ? machine.diskFreeKB(d.root) : std::nullopt;
    if (!kb) continue;
    const std::int64_t free_mb = *kb / 1024;
    if (free_mb < d.mb) {
      char line[512];
      std::snprintf(line, sizeof line, "\nDisk '%s' :\tRequired (estimate): %lld Mb\tAvailable: %lld Mb",
                    d.root.c_str(), static_cast<long long>(d.mb), static_cast<long long>(free_mb));
      lines += line;
    }
  }
  if (!lines.empty()) {
    refusal = kRefusalDisk;
    if (quiet) return false;
    const std::string text = common::FormatMessage("Disk space may be insufficient to write result files.%s", lines);
    if (prompt.Ask(text, common::PromptButtons::OkCancel, common::PromptIcon::Warning) != common::PromptAnswer::Ok)
      return false;
  }
  const std::int64_t required = RequiredMemoryMB(e);
  if (machine.totalMemoryMB < required && !quiet) {
    refusal = kRefusalMemory;
    char text[400];
    std::snprintf(text, sizeof text,
                  "The available RAM may be insufficient to run this case:\n\n\tRequired RAM (estimate): %lld Mb "
                  "\n\tAvailable RAM: %lld Mb\n\nDo you wish to continue?",
                  static_cast<long long>(required), static_cast<long long>(machine.totalMemoryMB));
    if (prompt.Ask(text, common::PromptButtons::YesNo, common::PromptIcon::Question) != common::PromptAnswer::Yes)
      return false;
  }
  return true;
}

SolverInputPaths ExportPaths(const std::string& base) {
  return {base + ".tsk", base + ".elm", base + ".grd", base + ".jex", base + ".cvs", base + ".cvd"};
}

bool ExportSolverInput(ISolverInputWriter& writer, common::IUserPrompt& prompt) {
  const auto chosen = prompt.ChooseSaveFile("All Files (*.*)|*.*|");
  if (!chosen || chosen->empty()) return false;
  const fs::path p(*chosen);
  const std::string base = p.has_extension() ? (p.parent_path() / p.stem()).string() : *chosen;
  return writer.WriteSolverInput(ExportPaths(base));
}

RunFileList ExportRunFiles(const std::string& base) {
  // Full paths: the solver reads the list from wherever it is started.
  std::error_code ec;
  fs::path full = fs::absolute(base, ec);
  if (ec) full = base;
  const std::string b = full.lexically_normal().string();
  const std::string folder = full.parent_path().lexically_normal().string() + "/";
  RunFileList files = LocalRunFiles(folder, folder + "in.fld", folder + "out.fld", folder + "output.dat", b + ".plt");
  const SolverInputPaths inputs = ExportPaths(b);
  files[kRoleGrid] = inputs.grid;
  files[kRoleTask] = inputs.task;
  files[kRoleElements] = inputs.elements;
  files[kRoleComponentInfo] = inputs.jex;
  files[kRoleSubdomainStub] = inputs.stub;
  files[kRoleSubdomainBlock] = inputs.block;
  return files;
}

bool PrepareRestart(CSolverSettings& settings, const std::string& fields_path, const std::string& project_path) {
  std::error_code ec;
  if (fields_path.empty() || !fs::is_regular_file(fields_path, ec)) return false;
  settings.restartFromFile = 1;
  SetRestartFieldsPath(settings, fields_path, project_path);
  return true;
}

}  // namespace modeller
