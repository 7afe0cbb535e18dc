// The scripted run's HVAC import, what the dialog's Import and the command after it do:
// "import hvac BLOCKS INLETS EXHAUSTS THRESHOLD" reads the three tables (a failing file's
// message in the log), then asks whether the current model may be erased (answered from the
// script's queue) and replaces it by the new package.
#pragma once

#include <string>
#include <vector>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/stl_script_import.hpp"

namespace modeller {

// args[0] is "hvac".
ScriptImportResult RunHvacScriptImport(CAppObj& app, const std::vector<std::string>& args);

}  // namespace modeller
