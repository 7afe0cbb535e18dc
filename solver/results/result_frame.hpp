// The result file's writer: at every results output one frame of every block's prepared
// output fields, with the header written first when a new file is due (steady runs rewrite
// their file, a transient run writes one time-tagged file per output or appends to one file).
// A new file is written under a temporary name and renamed into place when complete; an
// appended frame raises the file's frame count only once all its bytes are written.
#pragma once

#include <cstdint>
#include <string>

namespace solver {

class PlotStream;

// Writes one frame from the prepared fields of all blocks (between the output preparation and
// the restore of the solver's fields).
void Prepare_Graphics_Bin();

// The name of the result file of a transient output at time t: the time tag "_1.50000E+01_sec"
// inserted before the last four characters of `name`.
std::string Tagged_ResultName(const std::string& name, double t);

// The header items of a new file (magic .. report block), the component table built anew.
void Output_PltHeader(PlotStream& out);

struct ResultWriterState {
  std::int32_t first_call = -1;  // -1 until the first header of the run is written
  std::int32_t frames = 0;       // frames in the current file
  std::int64_t count_offset = 0; // byte position of the frame count
  std::string current_name;
};
ResultWriterState& result_writer();

}  // namespace solver
