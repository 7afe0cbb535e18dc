// The viewer's results for the project report, one frame at a time: the frame's model
// parameters for the statistics place and, by escaped component path, each group's and
// component's quantities; a transient result heads each frame's texts with its time.
#pragma once

#include "document/report_update.hpp"

namespace viewer {

class CPlot3DDoc;

// Appends the current frame's texts; with_time wraps each in the frame's time heading.
void AppendFrameReportTexts(CPlot3DDoc& doc, bool with_time, ReportTexts& texts);

}  // namespace viewer
