// The solver's text file of geometric diagnostics (complaints of the point searches and
// interpolation routines). It is created, or emptied, with the run's first line and the
// lines of every reporting routine accumulate in it until the run ends.
#pragma once

#include <string>
#include <string_view>

namespace solver {

struct DiagnosticFile {
  std::string path = "diagnostics.txt";  // in the working folder
  bool started = false;                  // the first line of this run has been written
};

DiagnosticFile& diagnostic_file();
// Back to "nothing written in this run" (tests start many runs in one process).
void reset_diagnostic_file();
// Appends one line (the text and a line end); the first line of a run empties the file.
void diagnostic_line(std::string_view text);

}  // namespace solver
