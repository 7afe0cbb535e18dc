// The scripted run of `boardwise c FILE`: without a script (no name, or an empty file) the
// fixed self-test; otherwise FILE holds one command a line ('#' starts a comment, paths may be
// quoted), each calling what the menus call. Every command, its result and each message's text
// go to "Kelvia.log"; the first failure ends the run, aborting a solver that still runs.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "modeller/app/app_obj.hpp"

namespace modeller {

// A "field" or "param" value refused where it was typed does not end the run; the run ends with
// kScriptValueRefused unless a command failed.
enum ScriptExit { kScriptPassed = 0, kScriptCommandFailed = 1, kScriptUnreadable = 2, kScriptValueRefused = 2 };

struct ScriptCommand {
  int line = 0;
  std::string name;               // lower case
  std::vector<std::string> args;  // unquoted
  std::string text;               // the line as written, for the log
};

// One line: nothing for a blank or comment line; `error` set (and nothing) when the line is no
// command or has the wrong arguments.
std::optional<ScriptCommand> ParseScriptLine(const std::string& line, int number, std::string& error);

// Runs the script (or the fixed self-test) and flushes the log into "Kelvia.log" in the
// current folder. `after_each` (when given) runs after every command, e.g. to follow the open
// project's folder.
// `terminal` (when given) also receives the run's own lines: each command, its result and every
// failure.
ScriptExit RunScriptedTest(CAppObj& app, const std::string& script_file,
                           const std::function<void()>& after_each = {}, std::ostream* terminal = nullptr);

}  // namespace modeller
