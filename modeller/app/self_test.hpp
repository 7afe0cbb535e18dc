// The fixed self-test of `boardwise c` without a script: a small model built without windows,
// its solver input exported as "./a", the project saved as "tmp.hcc" and its JSON form as
// "tmp.json", all in the current folder, the steps logged to "Kelvia.log".
#pragma once

#include <string>

#include "modeller/app/app_obj.hpp"

namespace modeller {

inline constexpr const char* kScriptLogFile = "Kelvia.log";

// Builds the model into the application's open project (a new one) and writes the files; a
// step that fails leaves its file out. False when any file could not be written.
bool RunFixedSelfTest(CAppObj& app, const std::string& script_name);

}  // namespace modeller
