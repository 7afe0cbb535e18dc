// The multigrid settings file "amg.in": three blocks (pressure, temperature, velocity) of the
// solver library's settings; the settings keep list positions, the file carries the codes.
#pragma once

#include <string>

#include "modeller/document/settings/solver_settings.hpp"

namespace modeller {

// Empty when every value is one the solver accepts; otherwise a message naming the set and item.
std::string CheckAmgSettings(const CSolverSettings& ss);

// The file text; only for settings CheckAmgSettings accepts.
std::string AmgFileText(const CSolverSettings& ss);

// The path of "amg.in" beside `task_path` (after its last '/' or '\').
std::string AmgPathBeside(const std::string& task_path);

}  // namespace modeller
