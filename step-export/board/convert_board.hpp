// Board to STL: the board outline extruded to the board thickness, less its cutouts and the
// drilled holes larger than the least hole diameter, meshed and written as binary STL.
#pragma once

#include <ostream>
#include <string>

namespace meshford {

// Called with 0.0 once the board body is made, once per cutout loop the description holds (in
// index order), and once per hole; and with kInsideCut every 20 ms while a cut runs longer, so
// that a cancel or a time limit ends a long cut too. A non-zero answer stops the conversion.
using BoardProgress = int (*)(double);
inline constexpr double kInsideCut = 1.0;

enum BoardResult : int {
  kBoardWritten = 0,         // the STL file was written
  kBoardMissing = -1,        // no description file at the path; nothing read or written
  kBoardNoOutline = 1,       // the outline (loop 0) is no closed wire; no STL written
  kBoardStopped = 2,         // the progress callback asked to stop; no STL written
  kBoardFailed = 3,          // the description is malformed, or the board or its STL could not be made
};

// Converts the description at `description_path` into an STL file at `stl_path`, writing its
// progress lines ("Outline size: ...", the wires done, "Holes: ..." with one line per hole) on
// `out`. An STL file is left at the path only with result 0; an older one stays otherwise.
int ConvertBoard(const std::string& description_path, const std::string& stl_path, BoardProgress progress,
                 std::ostream& out);

}  // namespace meshford
