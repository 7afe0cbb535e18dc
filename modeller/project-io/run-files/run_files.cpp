#include "modeller/project-io/run-files/run_files.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "common/files/path_forms.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/project-io/report/labelled_dependent.hpp"

namespace modeller {

namespace {

using labelled::Bool;
using labelled::Choice;
using labelled::Integer;
using labelled::Real;

bool SameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A name of the form <stem>_<anything>_sec<extension>, letter case aside.
bool IsTimeStepFileName(const std::string& name, const std::string& stem, const std::string& extension) {
  const std::string tail = "_sec" + extension;
  if (name.size() < stem.size() + 1 + tail.size()) return false;
  return SameNoCase(std::string_view(name).substr(0, stem.size()), stem) && name[stem.size()] == '_' &&
         SameNoCase(std::string_view(name).substr(name.size() - tail.size()), tail);
}

// Backslashes written twice, as the report's file names show them.
std::string DoubledBackslashes(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '\\') out += '\\';
  }
  return out;
}


void WriteRun(const CSolverSettings& s, CReportWriter& w) {
  if (s.temporalBehaviour == 0) {
    w.BeginGroup(37);
    Choice(w, 173, 0);
    Real(w, 191, s.maxIterations);
    Real(w, 192, s.convergencePrecision);
    if (s.courantNumber != -1) {
      Bool(w, 204, false);
      Real(w, 205, s.courantNumber);
    } else {
      Bool(w, 204, true);
    }
    Bool(w, 203, s.localTimeStepping != 0);
    Real(w, 199, s.fanUnderrelaxation);
    Real(w, 220, s.heatSourceUnderrelaxation);
    Choice(w, 208, s.heatTransferMode);
    w.EndGroup();
  } else if (s.temporalBehaviour == 1) {
    w.BeginGroup(38);
    Choice(w, 173, 1);
    Real(w, 193, s.timeInterval);
    labelled::Dependent(w, 194, 443, s.timeStep);
    w.BeginTable(448);
    for (double t : s.outputTimes) {
      w.WriteDouble(t);
      w.NextRow();
    }
    w.EndTable();
    w.EndGroup();
  }
}

void WriteSolvers(const CSolverSettings& s, CReportWriter& w) {
  w.BeginGroup(39);
  Choice(w, 348, s.amg[CSolverSettings::kAmgPressure].useAmg);
  Choice(w, 349, s.amg[CSolverSettings::kAmgTemperature].useAmg);
  Choice(w, 219, s.doublePrecision);
  w.WriteLabel(350);
  w.WriteText(s.cpuCores == 0 ? std::string("All") : std::to_string(s.cpuCores));
  w.EndGroup();
  w.BeginGroup(68);
  Integer(w, 351, s.momentumIterations);
  Real(w, 352, s.momentumPrecision);
  w.EndGroup();
}

void WriteListing(const CSolverSettings& s, CReportWriter& w) {
  w.BeginGroup(69);
  Bool(w, 355, s.saveListing != 0);
  if (s.saveListing != 0) {
    w.BeginGroup(70);
    for (std::size_t i = 0; i < s.listingCellVars.size(); ++i)
      Bool(w, 356 + static_cast<std::int32_t>(i), s.listingCellVars[i] != 0);
    w.EndGroup();
    w.BeginGroup(71);
    Bool(w, 357, s.listingFaceVars[0] != 0);
    Bool(w, 365, s.listingFaceVars[1] != 0);
    Bool(w, 364, s.listingFaceVars[2] != 0);
    w.EndGroup();
    Choice(w, 366, s.outputUnits);
    Choice(w, 367, s.listingType);
    for (std::size_t axis = 0; axis < 3; ++axis) {
      w.BeginTable(449 + static_cast<std::int32_t>(axis));
      for (std::int32_t plane : s.planes[axis]) {
        w.WriteInt(plane);
        w.NextRow();
      }
      w.EndTable();
    }
  }
  w.EndGroup();
}

void WriteRestart(const CSolverSettings& s, CReportWriter& w, const std::string& project) {
  w.BeginGroup(43);
  Bool(w, 215, s.saveRestart != 0);
  if (s.saveRestart != 0) {
    w.WriteLabel(216);
    w.WriteQuotedText(DoubledBackslashes(GetOutputFieldsPath(s, project)));
    Integer(w, 217, s.saveFrequency);
    Integer(w, 368, s.filesToKeep);
  }
  w.EndGroup();
}

void WritePlot(const CSolverSettings& s, CReportWriter& w, const std::string& project) {
  w.BeginGroup(72);
  Bool(w, 369, s.savePlot != 0);
  if (s.savePlot != 0) {
    w.WriteLabel(370);
    w.WriteQuotedText(DoubledBackslashes(GetPlotFilePath(s, project)));
    w.BeginGroup(73);
    // The switches are kept as P, T, Vt, k, V, q, h, y+ and reported as P, T, Vt, k, V, h, q, y+.
    static constexpr std::pair<std::int32_t, std::size_t> kLabels[8] = {
        {356, 0}, {357, 1}, {358, 2}, {359, 3}, {371, 4}, {365, 6}, {372, 5}, {364, 7}};
    for (const auto& [label, slot] : kLabels) Bool(w, label, s.plotVars[slot] != 0);
    w.EndGroup();
    Bool(w, 373, s.refineTriangularGrid != 0);
    Bool(w, 374, s.singlePlotFile != 0);
  }
  w.EndGroup();
}

}  // namespace

std::string ResolveRunFilePath(const std::string& stored, const std::string& project_path) {
  return common::ExpandPathAgainst(stored, project_path);
}

std::string ShortenRunFilePath(const std::string& path, const std::string& project_path) {
  return std::string(common::SkipCommonFolder(path, project_path));
}

std::string GetListingPath(const CSolverSettings& s, const std::string& project) {
  return ResolveRunFilePath(s.listingFile, project);
}
std::string GetOutputFieldsPath(const CSolverSettings& s, const std::string& project) {
  return ResolveRunFilePath(s.outputFieldsFile, project);
}
std::string GetRestartFieldsPath(const CSolverSettings& s, const std::string& project) {
  return ResolveRunFilePath(s.restartFile, project);
}

std::string GetPlotFilePath(const CSolverSettings& s, const std::string& project) {
  const std::string resolved = ResolveRunFilePath(s.plotFile, project);
  if (s.temporalBehaviour != 1 || s.singlePlotFile != 0 || resolved.size() < 4) return resolved;
  const std::string extension = resolved.substr(resolved.size() - 4);
  const std::string base = resolved.substr(0, resolved.size() - 4);
  const std::size_t name_at = common::FindFileName(base);
  const std::string folder = base.substr(0, name_at);
  const std::string stem = base.substr(name_at);
  std::error_code ec;
  const std::filesystem::path dir(folder.empty() ? std::string(".") : common::ToNativePath(folder));
  std::vector<std::string> found;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (IsTimeStepFileName(name, stem, extension) && !it->is_directory(ec)) found.push_back(name);
  }
  if (found.empty()) return resolved;
  // The listing order of a folder is the file system's; the smallest name keeps the choice fixed.
  return ResolveRunFilePath(*std::min_element(found.begin(), found.end()), project);
}

void SetPlotFilePath(CSolverSettings& s, const std::string& path, const std::string& project) {
  s.plotFile = ShortenRunFilePath(path, project);
}
void SetOutputFieldsPath(CSolverSettings& s, const std::string& path, const std::string& project) {
  s.outputFieldsFile = ShortenRunFilePath(path, project);
}
void SetRestartFieldsPath(CSolverSettings& s, const std::string& path, const std::string& project) {
  s.restartFile = ShortenRunFilePath(path, project);
}

void WriteSolverSettingsReport(const CSolverSettings& s, CReportWriter* report, const CKelviaDoc* doc,
                               std::int32_t part) {
  if (report == nullptr || doc == nullptr) return;
  const std::string project = doc->GetPathName();
  if (part == kSolverReportAll || part == kSolverReportRun) WriteRun(s, *report);
  if (part == kSolverReportAll || part == kSolverReportSolvers) WriteSolvers(s, *report);
  if (part == kSolverReportAll || part == kSolverReportListing) WriteListing(s, *report);
  if (part == kSolverReportAll || part == kSolverReportRestart) WriteRestart(s, *report, project);
  if (part == kSolverReportAll || part == kSolverReportPlot) WritePlot(s, *report, project);
}

void WriteGlobalSettingsReport(const CGlobalSettings& g, CReportWriter* report, const CKelviaDoc* doc) {
  if (report == nullptr || doc == nullptr) return;
  CReportWriter& w = *report;
  w.BeginTitledGroup("Enclosure Properties");
  double size[3] = {0, 0, 0};
  if (doc->GetRoot() != nullptr) doc->GetRoot()->GetSize(size);
  w.WriteLabel(103);
  w.WriteVector(size);
  w.WriteLabel(128);
  w.WriteVector(g.fGVector);
  Choice(w, 150, g.nMediumType);
  Choice(w, 126, g.bEnableFlow != 0 ? g.nFlowMode : 2);
  Choice(w, 164, g.bEnableRadiation != 0 ? g.nRadiationModel : 2);
  w.EndGroup();
}

}  // namespace modeller
