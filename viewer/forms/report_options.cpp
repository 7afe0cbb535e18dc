#include "forms/report_options.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace viewer::forms {

namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string ProposedReportName(const std::string& document_path) {
  const std::size_t name = document_path.find_last_of("/\\");
  const std::size_t dot = document_path.rfind('.');
  const bool in_name = dot != std::string::npos && (name == std::string::npos || dot > name);
  return (in_name ? document_path.substr(0, dot) : document_path) + ".htm";
}

ReportParts ScanReportParts(const std::string& text) {
  ReportParts p;
  const std::pair<std::string, bool*> names[] = {{"Global Settings", &p.global_settings},
                                                 {"Enclosure Objects", &p.enclosure},
                                                 {"Interior Objects", &p.interior},
                                                 {"Solver Settings", &p.solver_settings},
                                                 {"Grid", &p.grid}};
  // A part is marked by its section's marker; older reports mark it by an id of its title.
  for (const auto& [name, flag] : names)
    if (text.find("<!-- Begin Section [" + name + "]-->") != std::string::npos ||
        text.find("id=\"" + name + "\"") != std::string::npos)
      *flag = true;
  return p;
}

ReportParts ReadReportParts(std::FILE* report) {
  if (report == nullptr) return {};
  std::rewind(report);
  std::string text;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, report)) > 0) text.append(buffer, n);
  std::rewind(report);
  // A part's mark lies within one line: the lines' ends do not matter to the search.
  return ScanReportParts(text);
}

void AddReportPaths(std::vector<std::string>& list, const std::vector<std::string>& paths) {
  for (const std::string& p : paths) {
    const std::string key = Upper(p);
    if (std::none_of(list.begin(), list.end(), [&](const std::string& e) { return Upper(e) == key; })) list.push_back(p);
  }
}

void RemoveReportPaths(std::vector<std::string>& list, std::vector<int> indexes) {
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  for (auto i = indexes.rbegin(); i != indexes.rend(); ++i)
    if (*i >= 0 && static_cast<std::size_t>(*i) < list.size()) list.erase(list.begin() + *i);
}

ReportForm LoadReportForm(const CReportSettings& s, const ReportParts& parts, const std::vector<std::string>& objects,
                          const std::string& document_path) {
  ReportForm f;
  f.global_settings = parts.global_settings ? s.bGlobalSettings : 0;
  f.solver_settings = parts.solver_settings ? s.bSolverSettings : 0;
  f.grid = parts.grid ? s.bGrid : 0;
  f.scene_shot = s.b3DScreenshot, f.section_shot = s.b2DScreenshot;
  f.scene_width = s.n3DWidth, f.scene_height = s.n3DHeight, f.section_width = s.n2DWidth, f.section_height = s.n2DHeight;
  f.objects = objects;
  f.path = ProposedReportName(document_path);
  return f;
}

void ApplyReportForm(const ReportForm& f, const ReportParts& parts, CReportSettings& s, std::vector<std::string>& objects) {
  objects = f.objects;
  const bool enclosure = std::any_of(objects.begin(), objects.end(), [](const std::string& o) { return o.compare(0, 10, "/Enclosure") == 0; });
  const bool interior = std::any_of(objects.begin(), objects.end(), [](const std::string& o) { return o.compare(0, 9, "/Interior") == 0; });
  s.strReportFile = f.path;
  if (parts.enclosure) s.bEnclosure = enclosure ? 1 : 0;
  if (parts.interior) s.bInterior = interior ? 1 : 0;
  if (parts.grid) s.bGrid = f.grid;
  if (parts.global_settings) s.bGlobalSettings = f.global_settings;
  if (parts.solver_settings) s.bSolverSettings = f.solver_settings;
  s.b3DScreenshot = f.scene_shot, s.n3DWidth = f.scene_width, s.n3DHeight = f.scene_height;
  s.b2DScreenshot = f.section_shot, s.n2DWidth = f.section_width, s.n2DHeight = f.section_height;
}

bool ReadPictureSize(const std::string& text, int& value) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text.c_str() + first, &end, 10);
  if (end == text.c_str() + first || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  for (const char* c = end; *c != '\0'; ++c)
    if (*c != ' ' && *c != '\t') return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace viewer::forms
