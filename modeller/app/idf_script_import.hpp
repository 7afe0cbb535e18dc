// The scripted run's IDF import, what the wizard's Finish does:
// "import idf BOARD LIBRARY... [precise] [cutouts] [holes] [vias] [precision P] [holes-precision P]"
// loads the files through the IDF import module, selects every matched part and puts the
// layered board among the project objects. The load's log lines go to the program's log.
#pragma once

#include <string>
#include <vector>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/stl_script_import.hpp"

namespace modeller {

// args[0] is "idf".
ScriptImportResult RunIdfScriptImport(CAppObj& app, const std::vector<std::string>& args);

}  // namespace modeller
