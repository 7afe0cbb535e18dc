// Reads a result file into its data: header, variable table, grid blocks, components, the
// component information block (kept as bytes), report data and every frame; and one frame again
// into data read before, when another time step is shown.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "resultfile/plot_input.hpp"
#include "resultfile/result_data.hpp"

namespace viewer {

// What a read ended with: 0 read; a reader code; or one of these.
constexpr int kLoadFileError = -1;      // the file could not be opened or ended inside an item
constexpr int kLoadTemporaryFile = -2;  // the report data had no temporary file
constexpr int kLoadCannotOpen = -3;     // the file could not be opened (with the reason)

constexpr const char* kInvalidFileMessage = "Invalid Vistrane file format";
constexpr const char* kTemporaryFileMessage = "Cannot create temporary file.";
constexpr const char* kLoadingText = "Loading Plot File ...";
// A file that ends inside a frame after the first: its whole frames open, and the user is told
// how many and the time of the last (seconds, as the file holds it).
std::string FileEndsEarlyMessage(int whole_frames, float last_time);

struct ResultReadOptions {
  ILoadProgress* progress = nullptr;  // shown the read's progress and asked for a cancel; none: no
  std::string temporary_folder;       // where the report data goes; empty: /tmp
};

struct ResultRead {
  int code = kLoadFileError;
  // What to tell the user (empty after a cancel, and for kLoadFileError, which the opener words);
  // with code 0, a warning about what did open (a file cut short), else empty.
  std::string message;
  std::unique_ptr<PlotResultData> data;  // only when code is 0
};

// The whole file; a file that ends between frames after the first keeps its whole frames, frame 0
// current. The path and the file's stamp as it was opened go with the data.
ResultRead ReadResultFile(const std::string& path, const ResultReadOptions& options);
// The same from an open stream (no path: frames cannot be read again).
ResultRead ReadResultStream(std::FILE* file, const ResultReadOptions& options);

// One frame at the input's position (the header's frame index says which) into data read before;
// throws the reader's codes or PlotFileEnded. The progress is shown for a frame not read before.
void ReadPltFrame(PlotResultData& data, PlotInput& in, bool first_load, ILoadProgress* progress = nullptr);
void ReadPltModelParams(PlotResultData& data, PlotInput& in, bool skip, ILoadProgress* progress = nullptr);
void ReadPltScalarFields(PlotResultData& data, PlotInput& in, std::unique_ptr<CScalarFieldContainer>& fields,
                         ILoadProgress* progress = nullptr);

}  // namespace viewer
