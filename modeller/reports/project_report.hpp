// The project report of the open model: summary, global settings, model statistics, the
// enclosure's and interior's objects, solver settings, grid and the two pictures, as HTML
// (format 0) or XML (format 1). The run folder's copy ("rep.dat") is the complete report.
#pragma once

#include <functional>
#include <string>

#include "common/units/units_table.hpp"
#include "platform/com/system_time.hpp"

namespace modeller {

class CKelviaDoc;
class CPreprocModelData;
class CSolverGrid;
class CReportWriter;

inline constexpr int kReportHtml = 0;
inline constexpr int kReportXml = 1;

struct ProjectReportSources {
  const common::CUnitsTable& units;
  // The whole model's data for the statistics, and its finished grid; either may be missing
  // (the statistics show zeros, the grid section is empty).
  std::function<CPreprocModelData*()> model_data;
  std::function<const CSolverGrid*()> grid;
  std::string modeller_version, viewer_version, solver_version;
  SYSTEMTIME now{};
  std::string locale;  // of the date and time; empty: the user's
  // Draws the model's 3D or 2D picture into the file (a PNG beside the report); none, or false:
  // the report names no picture.
  std::function<bool(const std::string& path, bool three_d)> picture;
};

// Every section whatever the report settings say (the run copy), or those they select.
struct ProjectReportScope {
  bool complete = false;
};

// The report's sections through any writer (opened and closed by the caller).
void WriteProjectReportBody(CReportWriter& w, CKelviaDoc& doc, const ProjectReportSources& sources,
                            ProjectReportScope scope);

// The report into `path` (empty: the report settings' path and format). False, and the file
// before left as it was, for another format, a file that cannot be written or a write that
// failed midway.
bool WriteProjectReport(CKelviaDoc& doc, const std::string& path, int format, const ProjectReportSources& sources,
                        ProjectReportScope scope = {});

}  // namespace modeller
