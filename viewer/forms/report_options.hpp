// The "Project Report" dialog's rules without its window: the report file it proposes, the
// parts the stored report holds, the report objects' list, and what OK writes into the report
// choices and the document's report objects.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "document/report_settings.hpp"

namespace viewer::forms {

// The document's path with its file name's extension (from the name's last ".") replaced by
// ".htm"; a dot in a folder's name is left alone (it once cut the path there).
std::string ProposedReportName(const std::string& document_path);

// The parts a stored report holds: a line with id="<part>" marks it.
struct ReportParts {
  bool global_settings = false, enclosure = false, interior = false, solver_settings = false, grid = false;
};
ReportParts ScanReportParts(const std::string& report_text);
// The report the result file carries, from its start (none: no parts).
ReportParts ReadReportParts(std::FILE* report);

// The list of report objects: paths added once each (compared without regard to case).
void AddReportPaths(std::vector<std::string>& list, const std::vector<std::string>& paths);
// Removes the entries at the indexes (any order, repeats ignored).
void RemoveReportPaths(std::vector<std::string>& list, std::vector<int> indexes);

// The dialog's values.
struct ReportForm {
  int global_settings = 0, solver_settings = 0, grid = 0;
  int scene_shot = 1, section_shot = 1;
  int scene_width = 600, scene_height = 776, section_width = 600, section_height = 776;
  std::vector<std::string> objects;
  std::string path;
};

// The values shown when the dialog opens: a part the report lacks shows unchecked.
ReportForm LoadReportForm(const CReportSettings& settings, const ReportParts& parts, const std::vector<std::string>& objects,
                          const std::string& document_path);
// OK: the choices take the values (a part the report lacks keeps its choice), the enclosure
// and interior choices follow the listed objects; `objects` becomes the list.
void ApplyReportForm(const ReportForm& form, const ReportParts& parts, CReportSettings& settings,
                     std::vector<std::string>& objects);
// A typed picture size: a whole number, else false (the dialog then stays open).
bool ReadPictureSize(const std::string& text, int& value);

}  // namespace viewer::forms
