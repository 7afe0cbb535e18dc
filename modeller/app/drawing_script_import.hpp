// The scripted run's drawing import: "import dxf PATH layers|colours|entities [flat KIND]
// [solid KIND]" makes the group of boxes and plates of the drawing's outlines, as File > Import >
// DXF File... does with its two dialogs answered: the grouping method, and the kind of every
// flat and every solid outline (a kind's number or name; plates and blocks unless given).
#pragma once

#include <string>
#include <vector>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/stl_script_import.hpp"

namespace modeller {

ScriptImportResult RunDxfScriptImport(CAppObj& app, const std::vector<std::string>& args);

}  // namespace modeller
