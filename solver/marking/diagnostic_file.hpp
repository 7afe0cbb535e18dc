// The set-up diagnostic file (stream 555, "fort.555" in the run folder), created on its
// first write. Trace lines of the hybrid cells and failure lines of the coordinate searches.
#pragma once

#include <string_view>

namespace solver {

void Diag_Line(std::string_view text);
// Closes the file (tests; the next line creates it anew).
void Diag_Close();

}  // namespace solver
