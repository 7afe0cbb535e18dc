// The scripted run's import lines: "import stl PATH... [unit NAME] [kind N] [step METRES]"
// reads each file, recognises its body (the kind given overrides the guess; a step fixes the
// smallest block instead of deriving it from the body) and imports them as one "Assembly
// Object" group into the model; "import step PATH [unit NAME]" converts the file through the
// STEP and STL module and imports its parts the same way. A file that cannot be read is logged
// and fails the line.
#pragma once

#include <string>
#include <vector>

#include "modeller/app/app_obj.hpp"

namespace modeller {

struct ScriptImportResult {
  bool ok = true;
  std::string detail;  // what was imported, or why not
};

ScriptImportResult RunScriptImport(CAppObj& app, const std::vector<std::string>& args);

}  // namespace modeller
