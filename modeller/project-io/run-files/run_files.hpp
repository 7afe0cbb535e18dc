// The files of a solver run (listing, plot, output fields, restart) as the solver settings keep
// them: short forms relative to the project file (empty, an extension, a bare name, or a path
// with a folder, used unchanged), resolved against the project's path whenever a run or the
// result viewer needs them. Also the solver settings' part of the project report.
#pragma once

#include <cstdint>
#include <string>

#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/project-io/report/report_writer.hpp"

namespace modeller {

class CKelviaDoc;

// The full path a stored name stands for beside the project file (whose path may be empty for
// a project never saved).
std::string ResolveRunFilePath(const std::string& stored, const std::string& project_path);
// The shortest stored name for a chosen path.
std::string ShortenRunFilePath(const std::string& path, const std::string& project_path);

std::string GetListingPath(const CSolverSettings& settings, const std::string& project_path);
std::string GetOutputFieldsPath(const CSolverSettings& settings, const std::string& project_path);
std::string GetRestartFieldsPath(const CSolverSettings& settings, const std::string& project_path);
// The plot file; for a transient run that writes one file per time step, the first file found
// named as the solver names them (the plot name with "_<time>_sec" before its extension),
// taken in the project's folder. Without such a file, the plot name resolved.
std::string GetPlotFilePath(const CSolverSettings& settings, const std::string& project_path);

void SetPlotFilePath(CSolverSettings& settings, const std::string& path, const std::string& project_path);
void SetOutputFieldsPath(CSolverSettings& settings, const std::string& path, const std::string& project_path);
void SetRestartFieldsPath(CSolverSettings& settings, const std::string& path, const std::string& project_path);

// Parts of the settings report.
enum SolverReportPart : std::int32_t {
  kSolverReportAll = -1,
  kSolverReportRun = 0,
  kSolverReportSolvers = 1,
  kSolverReportListing = 2,
  kSolverReportPlot = 3,
  kSolverReportRestart = 4
};
// Writes the settings (all parts in the order run, solvers, listing, restart, plot, or one
// part); nothing without a document or a writer.
void WriteSolverSettingsReport(const CSolverSettings& settings, CReportWriter* report, const CKelviaDoc* doc,
                               std::int32_t part);

// The global settings' section: "Enclosure Properties" with the model size, gravity, fluid,
// flow mode and radiation model; nothing without a document or a writer.
void WriteGlobalSettingsReport(const CGlobalSettings& settings, CReportWriter* report, const CKelviaDoc* doc);

}  // namespace modeller
