// Opens a result file into the viewer's document: the reader makes the file's data, the document
// adopts it, the component tree is built over it through the block library, and the load is
// finished (frame 0 current, statistics, plotting groups).
#pragma once

#include <cstdio>
#include <string>

#include "document/plot_document.hpp"
#include "resultfile/result_reader.hpp"

namespace viewer {

// The reader's options from the document's collaborators (its progress, its temporary folder).
ResultReadOptions ReadOptionsOf(const CPlot3DDoc& doc);

// Gives a read to the document: 0 when it was adopted and the load finished; else the read's code
// (or that of a component without its node in the block's tree), the message shown through the
// document's prompt (a cancel shows none), and the document left empty.
int OpenResult(CPlot3DDoc& doc, ResultRead read);

// Reads `path` and opens what was read; on failure the document is left empty.
int LoadPlotFile(CPlot3DDoc& doc, const std::string& path);
// The same from an open stream (no path: frames cannot be read again).
int LoadPlotStream(CPlot3DDoc& doc, std::FILE* file);

}  // namespace viewer
