// The project report update: the report the result file carries is copied line by line into an
// HTML file, with the viewer's results filled into the places the modeller left between marker
// pairs, unselected components and switched-off sections dropped, the power totals rewritten
// and the report's pictures saved beside the output.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "document/report_settings.hpp"

namespace viewer {

class CPlot3DDoc;


// Renders the 3D view or the section view into a picture file of the given size.
class IReportPictures {
 public:
  virtual ~IReportPictures() = default;
  virtual bool RenderScene(const std::string& path, int width, int height) = 0;
  virtual bool RenderSection(const std::string& path, int width, int height) = 0;
};

// The viewer's results for the report: the statistics text and, by escaped component path,
// each component's text.
struct ReportTexts {
  std::string statistics;
  std::map<std::string, std::string> components;
};

// True when the report was written whole; false after a message (through the document's
// prompt). The output is written through a replacing write: a failed write leaves an older
// output as it was.
bool UpdateProjectReport(CPlot3DDoc& doc, const CReportSettings& settings, const ReportTexts& texts,
                         IReportPictures* pictures);

}  // namespace viewer
