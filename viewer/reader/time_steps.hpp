// Another frame of a loaded file: made current (its fields, parameters and component values
// reread), or visited frame by frame for a time history without changing the current frame.
// Both reopen the file by its path and refuse when it has changed since the load.
#pragma once

#include <functional>

#include "document/plot_document.hpp"
#include "document/report_texts.hpp"

namespace viewer {

constexpr const char* kFileChangedMessage =
    "Unable to load plotting data for the specified time step\n"
    "The file has been changed, please reload it or load another one";

// True when the frame became current. A changed file keeps only the frame shown (message 189);
// a read error empties the document (message 183).
bool LoadTimeStep(CPlot3DDoc& doc, int step);

// Given a frame index and that frame's fields, takes what it needs and answers the next frame
// index to visit (any index outside the frames ends the walk). The fields must not be kept.
using TimeHistoryVisitor = std::function<int(int frame, const CScalarFieldContainer& fields)>;
bool CollectTimeHistory(CPlot3DDoc& doc, const TimeHistoryVisitor& visit, int first);

// The project report's texts: of every frame of a transient file, each under its time (the frame
// shown is loaded again afterwards); of the frame shown alone when the file has one frame or has
// changed.
ReportTexts BuildProjectReportTexts(CPlot3DDoc& doc);

// Whether the file on disk is still the one loaded (modification time in ns, size, inode).
bool FileUnchanged(const CPlot3DDoc& doc);

}  // namespace viewer
