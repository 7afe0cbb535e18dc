// The precise board outline: the board description converted into "stltemp.stl" by the STEP
// and STL module, read into an imported body "Board outline" in metres whose origin is the
// body's lower corner. When it cannot be built, the board keeps its box and the user is told.
#pragma once

#include <functional>
#include <string>

#include "modeller/imports/idf-board/board_description.hpp"
#include "modeller/objects/parametric/imported_obj.hpp"

namespace modeller {


inline constexpr const char* kMsgPreciseOutlineNotBuilt =
    "The precise board outline could not be built: %s. The board keeps its box shape.";

// ConvertBoard's results.
enum BoardConversion : int { kBoardConverted = 0, kBoardNoDescription = -1, kBoardNoOutline = 1, kBoardStopped = 2,
                             kBoardNotMade = 3 };

// Runs the module's ConvertBoard (description path, STL path) and answers its result; empty
// when the module or its export is missing. The caller runs it under its wait dialog, whose
// Cancel answers kBoardStopped.
using BoardConverter = std::function<int(const std::string& description, const std::string& stl)>;

struct PreciseOutlineRequest {
  std::string folder;  // the program's private temporary folder
  BoardDescriptionOptions description;
  BoardConverter convert;
};

struct PreciseOutlineResult {
  Ref<CImportObj> body;  // the outline, when built
  bool cancelled = false;
  std::string failure;   // the message for the user when no body was built and not cancelled
};

PreciseOutlineResult BuildPreciseOutline(IIdfBoard& board, IIdfExtrusion& extrusion, double thickness,
                                         const PreciseOutlineRequest& request);

// An STL file read into the imported body "Board outline"; none when it cannot be read.
Ref<CImportObj> ReadBoardOutlineBody(const std::string& stlPath);

}  // namespace modeller
