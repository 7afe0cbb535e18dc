// boardwise: the modeller. `boardwise c [SCRIPT]` (also /c, -c, any case) runs without a
// display: the fixed self-test without a script, else the script's commands; the exit status
// is 0 when all passed, 1 when a command failed, 2 for an unreadable script or a bad line.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/command_line.hpp"
#include "modeller/app/script_run.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> parameters(argv + 1, argv + argc);
  const modeller::CommandLine line = modeller::ParseCommandLine(parameters);
  try {
    // Made before anything else: the programs beside it and the private run folder.
    modeller::CAppObj app(modeller::ProgramPaths::Find(modeller::RunningProgramFile(argv[0])));
    if (line.scripted) return modeller::RunScriptedTest(app, line.script);
    std::fprintf(stderr, "boardwise: this build has no main window yet; run \"boardwise c SCRIPT\"\n");
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "boardwise: %s\n", e.what());
    return 2;
  }
}
