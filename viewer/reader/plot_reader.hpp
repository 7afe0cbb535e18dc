// Reads a result file into the viewer's document: header, variable table, grid blocks,
// components, component information block, report data and every frame; and one frame again
// when another time step is shown.
#pragma once

#include <cstdio>
#include <string>

#include "document/plot_document.hpp"
#include "reader/plot_input.hpp"

namespace viewer {

// What a load ended with: 0 loaded; a reader code; or one of these.
constexpr int kLoadFileError = -1;      // the file could not be opened or ended inside an item
constexpr int kLoadTemporaryFile = -2;  // the report data had no temporary file
constexpr int kLoadCannotOpen = -3;     // the file could not be opened (told the user, with the reason)

constexpr const char* kInvalidFileMessage = "Invalid Vistrane file format";
constexpr const char* kTemporaryFileMessage = "Cannot create temporary file.";

// Reads a whole file from `in` into an emptied document; 0 when it loaded (a file that ends
// between frames after the first keeps its whole frames). Shows the reader's message through
// the document's prompt; a cancel shows none.
int ReadPlotFile(CPlot3DDoc& doc, PlotInput& in);

// Opens `path`, reads it and finishes the load; on failure the document is left empty.
int LoadPlotFile(CPlot3DDoc& doc, const std::string& path);
// The same from an open stream (no path: frames cannot be read again).
int LoadPlotStream(CPlot3DDoc& doc, std::FILE* file);

// One frame at the input's position (the header's frame index says which); throws the reader's
// codes or PlotFileEnded.
void ReadPltFrame(CPlot3DDoc& doc, PlotInput& in, bool first_load);
void ReadPltModelParams(CPlot3DDoc& doc, PlotInput& in, bool skip);
void ReadPltScalarFields(CPlot3DDoc& doc, PlotInput& in, std::unique_ptr<CScalarFieldContainer>& fields);

}  // namespace viewer
