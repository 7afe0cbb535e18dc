// The result file's frame writer: one frame of every block's prepared output fields appended
// to the result file at each results output.
#pragma once

namespace solver {

// Writes one frame from the prepared fields of all blocks (between the output preparation and
// the restore of the solver's fields).
void Prepare_Graphics_Bin();

}  // namespace solver
