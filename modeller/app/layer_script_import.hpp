// The scripted run's board layer import: "import layers BOARD FILE [layer NAME]... [thickness T]
// [unit NAME] [turn 0-3] [inverted] [material 0-2]" reads a Gerber or DXF drawing and adds its
// layers (all, or those named, in the file's order) to the layered board at the node path BOARD,
// as the board dialog's "&Import..." does with its dialog answered; one undo step. T in metres,
// NAME a Length unit the drawing is in (a DXF file; Gerber is always in millimetres).
#pragma once

#include <string>
#include <vector>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/stl_script_import.hpp"

namespace modeller {

ScriptImportResult RunLayerScriptImport(CAppObj& app, const std::vector<std::string>& args);

}  // namespace modeller
