// The time column of an XY plot: the plot's variable at its first point over the frames of a
// transient result, read frame by frame without changing the frame shown.
#pragma once

namespace viewer {

class CPlot3DDoc;
class CXyPlotSingleGraph;

// False (the history left empty) for a steady result, a plot without points or variable, or a
// file that cannot be read again.
bool CollectXyHistory(CPlot3DDoc& doc, CXyPlotSingleGraph& plot);
// Every graph's, of every plot (after a settings file brought them).
void CollectXyHistories(CPlot3DDoc& doc);

}  // namespace viewer
