// The modeller's command line, read before anything else: the switch c (also /c or -c, any
// letter case) asks for the scripted run, the last parameter after it names the script; the
// first other parameter that is no switch is the project to open.
#pragma once

#include <string>
#include <vector>

namespace modeller {

struct CommandLine {
  bool scripted = false;
  std::string script;       // empty: the fixed self-test
  std::string projectFile;  // the first non-switch parameter of a windowed start
};

CommandLine ParseCommandLine(const std::vector<std::string>& parameters);

}  // namespace modeller
