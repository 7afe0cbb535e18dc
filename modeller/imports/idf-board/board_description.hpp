// The board description file the STEP and STL module's ConvertBoard reads: the holes
// precision, the thickness, then sections (a header "index<TAB>count" and its point lines): the
// outline as 0, each cutout as 1, 2, ... and the drilled holes as -1. Lengths in metres.
#pragma once

#include <string>

#include "modeller/imports/idf-board/idf_calls.hpp"

namespace modeller {

struct BoardDescriptionOptions {
  double holesPrecision = 0.001;  // m: the least diameter that is cut
  bool cutouts = false;
  bool holes = false;
};

struct BoardDescriptionResult {
  bool written = false;
  int sections = 0;  // sections and holes written: the steps the conversion reports
};

// The text for the board's outline `extrusion`. A circle in the outline (a round board) is two
// half-circle arcs; a cutout of one open segment is left out; a failing call ends the cutouts
// or the holes there, and each header counts the lines that follow it.
std::string BoardDescriptionText(IIdfBoard& board, IIdfExtrusion& extrusion, double thickness,
                                 const BoardDescriptionOptions& options, int& sections);

// Written under a temporary name and renamed over `path`, so a failed write leaves no file an
// older import made; false when it could not be written.
BoardDescriptionResult WriteBoardDescription(IIdfBoard& board, IIdfExtrusion& extrusion, double thickness,
                                             const BoardDescriptionOptions& options, const std::string& path);

}  // namespace modeller
